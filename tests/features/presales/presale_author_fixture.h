/*
 * Starts the app for presale tests from the author's side and answers the presale service from a
 * table of handlers keyed by the request's action. Most handlers read the fixture's fields when
 * they run, so a test can change a field, or replace a handler with reply(), after the app has
 * started. Accepting the terms changes what later status requests report. The counting and lookup
 * methods read the service's record of requests.
 */
#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>

#include "support/fake_pickers.h"
#include "support/whole_app_fixture.h"

namespace kiru::test {

inline const QString kAuthorPresaleApi = QStringLiteral("/api/presale-api.php");

// The whole app as user 7, an approved author who has not accepted the
// author terms, on a presale service whose answers the test sets: campaign
// 50 ("Market Day", a draft with locked funds 100 and an advance of 40) with
// no orders, every author step answered with "Done", and an image picker the
// test fills.
struct AuthorPresaleFixture : WholeAppFixture {
    // The table and the service handler are in place before start(), so the app's first requests
    // are answered.
    AuthorPresaleFixture()
    {
        serveAccount(true);
        presale = QJsonObject{
            {"presale_id", 50},  {"title", "Market Day"}, {"status", "draft"},           {"presale_price", 300},
            {"orders_count", 2}, {"locked_funds", 100},   {"advance_payment_amount", 40}};
        reply("author_status", {{"success", true}, {"is_author", true}, {"author_id", 21}});
        answers.insert(QStringLiteral("terms_status"), [this](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"accepted", termsAccepted}});
        });
        answers.insert(QStringLiteral("accept_terms"), [this](const HttpRequest &) {
            HttpReply answer = acceptReply;
            // Only the HTTP status decides: a test that gives acceptReply another status leaves
            // the terms unaccepted for the next terms_status.
            if (acceptReply.status == 200)
                termsAccepted = true;
            return answer;
        });
        answers.insert(QStringLiteral("create_presale"), [this](const HttpRequest &) { return createReply; });
        answers.insert(QStringLiteral("presale_detail"), [this](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"item", presale}});
        });
        answers.insert(QStringLiteral("presale_orders_for_author"),
                       [this](const HttpRequest &) { return ordersReply; });
        // The four steps share stepReply; use reply() to give one of them a different answer.
        for (const char *step :
             {"submit_approval", "mark_publication_started", "request_advance_payment", "request_full_payment"})
            answers.insert(QLatin1String(step), [this](const HttpRequest &) { return stepReply; });
        // One item has id 0 and the other gives its id as the string "50", while presale_detail
        // sends the number 50.
        reply("my_presales", {{"success", true},
                              {"items", QJsonArray{QJsonObject{{"presale_id", 0}, {"title", "No id"}},
                                                   QJsonObject{{"presale_id", "50"}, {"title", "Market Day"}}}}});
        service.on(kAuthorPresaleApi, [this](const HttpRequest &request) {
            // An action missing from the table yields an empty function, which is answered with a
            // 400 instead of being called.
            const auto answer = answers.value(request.queryValue(QStringLiteral("action")));
            return answer ? answer(request) : HttpReply::json({{"success", false}, {"message", "Unexpected"}}, 400);
        });
        start(true, [this](ContainerConfig &config) { config.imagePicker = picker; });
    }

    // Replaces any handler already set for the action. The body is copied, so later changes to the
    // caller's object have no effect.
    void reply(const QString &action, const QJsonObject &body, int status = 200)
    {
        answers.insert(action, [body, status](const HttpRequest &) { return HttpReply::json(body, status); });
    }

    int actionCount(const QString &action) const
    {
        int count = 0;
        for (const HttpRequest &request : service.requestsTo(kAuthorPresaleApi))
            count += request.queryValue(QStringLiteral("action")) == action ? 1 : 0;
        return count;
    }

    // Later matches overwrite earlier ones; with no match the result is a default-constructed
    // request.
    HttpRequest lastOf(const QString &action) const
    {
        HttpRequest found;
        for (const HttpRequest &request : service.requestsTo(kAuthorPresaleApi)) {
            if (request.queryValue(QStringLiteral("action")) == action)
                found = request;
        }
        return found;
    }

    QHash<QString, std::function<HttpReply(const HttpRequest &)>> answers;
    QJsonObject presale;
    bool termsAccepted = false;
    HttpReply acceptReply = HttpReply::json({{"success", true}, {"message", "Accepted"}});
    HttpReply createReply = HttpReply::json({{"success", true}, {"presale_id", 901}});
    HttpReply ordersReply = HttpReply::json({{"success", true}, {"items", QJsonArray()}});
    HttpReply stepReply = HttpReply::json({{"success", true}, {"message", "Done"}});
    // Created before the constructor body runs, so the configure callback in start() can hand it
    // to the app.
    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
    Fixtures fixtures;
};

} // namespace kiru::test
