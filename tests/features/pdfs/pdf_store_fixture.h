/*
 * Puts the whole app on a fake PDF service for the store tests. A test builds the fixture, sets
 * the answers it needs, calls start() and then opens pages. The handlers look the answers up at
 * each request, so they can also be swapped while the app runs. Afterwards requestsOf and countOf
 * show what was asked.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>
#include <memory>

#include "features/auth/presentation/states/auth_bloc.h"
#include "features/pdfs/presentation/pages/pdfs_catalog_page.h"
#include "support/fake_pickers.h"
#include "support/whole_app_fixture.h"

namespace kiru::test {

inline const QString kPdfStoreApi = QStringLiteral("/api/pdf-api.php");
inline const QString kAppPagesApi = QStringLiteral("/api/app-pages-api.php");

// A row of the PDF service.
inline QJsonObject pdfRow(int id, const QString &title, bool premium, QJsonObject extra = {})
{
    // `extra` is laid over the three basic keys, so it can add to them or replace them: {{"owned",
    // false}} gives a row with four keys.
    QJsonObject row{{"resource_id", id}, {"title", title}, {"is_premium", premium}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// The whole app on a fake PDF service whose answers the test sets per
// action before it asks, with fake pickers; the account can sign in later.
struct PdfStoreFixture : WholeAppFixture {
    explicit PdfStoreFixture(bool signedIn = true) : signedIn(std::make_shared<bool>(signedIn))
    {
        // The handler holds its own share of the flag, not a copy of its value, so setting
        // *signedIn later turns the answer from 401 into 200. `this->` is needed because the
        // constructor's parameter hides the member.
        service.on(QStringLiteral("/api/me.php"), [flag = this->signedIn](const HttpRequest &) {
            return HttpReply::json({{"success", *flag},
                                    {"user", QJsonObject{{"user_id", 7},
                                                         {"email", "reader@kirubooks.test"},
                                                         {"full_name", "Sample Reader"},
                                                         {"phone", "0911223344"},
                                                         {"needs_profile", false}}}},
                                   *flag ? 200 : 401);
        });
        service.reply(QStringLiteral("/api/notifications.php"), {{"success", true}, {"notifications", QJsonArray()}});
        service.on(kPdfStoreApi, [this](const HttpRequest &request) {
            const QString action = request.queryValue(QStringLiteral("action"));
            // "catalog" and "library" get empty lists from the constructor; other actions, such as
            // "status" or "upload", meet this 404 until the test sets an answer.
            return replies.value(action, HttpReply::json({{"success", false}, {"message", "No answer"}}, 404));
        });
        service.on(kAppPagesApi, [this](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"items", uploads}});
        });
        setCatalog({});
        setLibrary({}, {});
    }

    // Separate from the constructor, so that answers can be set before the app makes its first
    // request. The callback puts the fake pickers into the app's configuration; the fixture shares
    // them, so a test can still tell them what to answer.
    void start()
    {
        WholeAppFixture::start(*signedIn, [this](ContainerConfig &config) {
            config.filePicker = filePicker;
            config.imagePicker = imagePicker;
        });
    }

    void setCatalog(const QJsonArray &rows)
    {
        replies.insert(QStringLiteral("catalog"), HttpReply::json({{"success", true}, {"resources", rows}}));
    }
    void setLibrary(const QJsonArray &purchased, const QJsonArray &free)
    {
        replies.insert(QStringLiteral("library"),
                       HttpReply::json({{"success", true}, {"purchased", purchased}, {"free", free}}));
    }
    void setStatus(const QJsonObject &resource, QJsonObject extra = {})
    {
        // Here `extra` goes beside "resource", not into it, which is how a test gives the reply an
        // "owned" of its own.
        QJsonObject reply{{"success", true}, {"resource", resource}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            reply.insert(it.key(), it.value());
        replies.insert(QStringLiteral("status"), HttpReply::json(reply));
    }

    // The requests of one action, in order.
    QList<HttpRequest> requestsOf(const QString &action) const
    {
        QList<HttpRequest> found;
        for (const HttpRequest &request : service.requestsTo(kPdfStoreApi)) {
            if (request.queryValue(QStringLiteral("action")) == action)
                found.append(request);
        }
        return found;
    }
    int countOf(const QString &action) const { return int(requestsOf(action).size()); }

    PdfsCatalogPage *openStore() { return open<PdfsCatalogPage>(QStringLiteral("/pdfs")); }

    std::shared_ptr<bool> signedIn;
    QHash<QString, HttpReply> replies;
    QJsonArray uploads;
    std::shared_ptr<FakeFilePicker> filePicker = std::make_shared<FakeFilePicker>();
    std::shared_ptr<FakeImagePicker> imagePicker = std::make_shared<FakeImagePicker>();
};

} // namespace kiru::test
