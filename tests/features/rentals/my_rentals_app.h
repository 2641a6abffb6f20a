/*
 * Runs the whole app against a scripted rentals service, so a test can drive the hub page with
 * real clicks and check what was sent. The builder functions make JSON rows, the fixture serves
 * them from public fields, and its route handler reads those fields at each request, so a test can
 * change them after construction and before the page loads. The service's record of requests is
 * the evidence: the helpers filter it by action and count loads of the hub. The dialog helpers
 * find top-level windows by object name, because a dialog is not a child found through the page.
 */
#pragma once

#include <QApplication>
#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QtTest>

#include "core/constants/app_config.h"
#include "support/fake_pickers.h"
#include "support/whole_app_fixture.h"

namespace kiru::test {

inline const QString kOwnerRentalsApi = QStringLiteral("/api/rentals-api.php");
inline const QString kOwnerShotPath = QStringLiteral("/media/shot-1.png");

// The status and rate are JSON values, not strings or numbers, so a test can pass a null status,
// as offer 13 does. The cover path is built from the id: offer 11 gets /media/c11.png.
inline QJsonObject ownerOffer(int id, const QString &title, const QJsonValue &status, const QJsonValue &rate = 15)
{
    return {{"rental_book_id", id},         {"title", title},
            {"author_name", "Bealu Girma"}, {"status", status},
            {"daily_rental_rate", rate},    {"cover_url", QStringLiteral("/media/c%1.png").arg(id)}};
}

// Keys in `extra` are inserted last, so they add to the row or replace a default of the same name.
inline QJsonObject ownerRequest(int id, int bookId, const QString &status, const QJsonObject &extra = {})
{
    QJsonObject row{
        {"transaction_id", id}, {"rental_book_id", bookId}, {"title", QStringLiteral("Book %1").arg(bookId)},
        {"status", status},     {"renter_name", "Hana"},    {"owner_name", "Abebe"},
        {"stake_amount", 500},  {"daily_rental_rate", 15}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// Encodes a real 60 by 90 picture in memory, so image widgets can decode it and reach their loaded
// state without a file on disk.
inline QByteArray ownerPng()
{
    QImage image(60, 90, QImage::Format_RGB32);
    image.fill(QColor(0x00, 0x3B, 0x64));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The whole app signed in on a rentals service that holds the owner's hub.
// Actions answer `actionReplies` per action (success by default), after
// `actionDelays` per id; a saved form answers `saveReply`.
struct MyRentalsApp : WholeAppFixture {
    MyRentalsApp()
    {
        // Media paths resolve against the service, so pictures come here.
        AppConfig::overrideApiBaseUrl(service.baseUrl());
        serveAccount(true);
        // The order of the branches matters: the hub is answered first, then any POST as an
        // action, then a GET with an id as the detail. Whatever is left gets an empty list.
        service.on(kOwnerRentalsApi, [this](const HttpRequest &request) {
            const QString action = request.queryValue(QStringLiteral("action"));
            if (action == QLatin1String("mine"))
                return HttpReply::json(hub);
            if (request.method == "POST") {
                const QJsonObject body = request.json();
                // A transaction id wins over a book id, and the result only picks the delay.
                // Approving request 71 looks up 71, while switching offer 12 looks up 12.
                const int id = body.contains("transaction_id") ? body.value("transaction_id").toInt()
                                                               : body.value("rental_book_id").toInt();
                HttpReply reply = HttpReply::json(
                    actionReplies.value(action, QJsonObject{{"success", true}, {"message", "Done: " + action}}));
                // The two form actions ignore `actionReplies`, because the app needs the saved
                // book's id from `saveReply`.
                if (action == QLatin1String("create") || action == QLatin1String("update"))
                    reply = HttpReply::json(saveReply);
                // An id without an entry gives 0, so the reply goes out at once.
                reply.delayMs = actionDelays.value(id);
                return reply;
            }
            if (request.hasQuery(QStringLiteral("id")))
                return HttpReply::json({{"success", true}, {"item", detail}, {"is_owner", true}});
            return HttpReply::json({{"success", true}, {"items", QJsonArray()}});
        });
        service.onPrefix(QStringLiteral("/media/"),
                         [](const HttpRequest &) { return HttpReply::text(ownerPng(), 200, "image/png"); });
        // Starting comes last: the address, account and routes must be in place before the app
        // sends its first request. `picker` is already built here, since default member
        // initializers run before the constructor's body.
        start(true, [this](ContainerConfig &config) { config.imagePicker = picker; });
    }

    // Copies the matching requests in the order the service returns them, both GET and POST, so
    // `first()` is the earliest.
    QList<HttpRequest> requests(const QString &action) const
    {
        QList<HttpRequest> found;
        for (const HttpRequest &request : service.requestsTo(kOwnerRentalsApi)) {
            if (request.queryValue(QStringLiteral("action")) == action)
                found.append(request);
        }
        return found;
    }

    // Opening the hub counts as one load, so a test that expects one reload compares with 2.
    int hubLoads() const { return int(requests(QStringLiteral("mine")).size()); }

    // A dialog over the window, by name, once it is shown.
    static QWidget *shownDialog(const QString &name)
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name && widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // Waits for a dialog and presses one of its buttons.
    static void answerDialog(const QString &name, const QString &button)
    {
        // A failed check returns from this helper only; the calling test goes on with the failure
        // recorded. The last wait makes sure the dialog is gone, so the same name can be awaited
        // again for the next one.
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = shownDialog(name)) != nullptr);
        auto *press = dialog->findChild<QPushButton *>(button);
        QVERIFY(press);
        QTest::mouseClick(press, Qt::LeftButton);
        QTRY_VERIFY(!shownDialog(name));
    }

    // Each row stands for one case: 11 is on offer, 12 is not, 13 has no status; request 71 is
    // pending with a screenshot, 72 pending without, 73 active and 74 returned. Tests refer to
    // these ids directly, so changing a row changes what they check.
    QJsonObject hub{
        {"success", true},
        {"books", QJsonArray{ownerOffer(11, "Oromay", "available"), ownerOffer(12, "Emegua", "unavailable"),
                             ownerOffer(13, "Kadmas", QJsonValue())}},
        {"incoming", QJsonArray{ownerRequest(71, 11, "pending_approval", {{"payment_screenshot_url", kOwnerShotPath}}),
                                ownerRequest(72, 12, "pending"), ownerRequest(73, 11, "active"),
                                ownerRequest(74, 13, "returned",
                                             {{"refund_amount", 440}, {"rental_cost", 60}, {"days_rented", 4}})}},
        {"requests",
         QJsonArray{ownerRequest(81, 40, "pending_approval", {{"payment_screenshot_url", kOwnerShotPath}})}}};
    QHash<QString, QJsonObject> actionReplies;
    QHash<int, int> actionDelays;
    // The id 55 differs from every book in the hub, so a page opened from this reply can be told
    // from one opened with the edited book's id.
    QJsonObject saveReply{{"success", true}, {"message", "Saved"}, {"rental_book_id", 55}};
    QJsonObject detail{
        {"rental_book_id", 12}, {"title", "Emegua"},      {"author_name", "Sebhat"},      {"category", "Fiction"},
        {"condition", "good"},  {"language", "Amharic"},  {"book_value", 500.5},          {"daily_rental_rate", 12.5},
        {"stock_quantity", 2},  {"pickup_city", "Adama"}, {"pickup_address", "Posta Bet"}};
    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
};

} // namespace kiru::test
