/*
 * Runs the whole app against a fake service whose two catalogue paths share one table of answers,
 * keyed by the action in the request's query. The constructor installs the handlers and starts the
 * app; a test then fills the table before it opens the page that asks, and afterwards counts or
 * reads back the recorded requests.
 */
#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>

#include "support/whole_app_fixture.h"

namespace kiru::test {

inline const QString kCatalogAppPagesApi = QStringLiteral("/api/app-pages-api.php");
inline const QString kCatalogAppPresaleApi = QStringLiteral("/api/presale-api.php");

// The whole app as user 7 (or a guest) with the catalogue answers the test sets.
struct CatalogAppFixture : WholeAppFixture {
    explicit CatalogAppFixture(bool signedIn = true)
    {
        serveAccount(signedIn);
        for (const QString &path : {kCatalogAppPagesApi, kCatalogAppPresaleApi}) {
            // The table is read when a request arrives, so answers added after the start still
            // count. An action without an entry yields an empty function and gets the 400 reply.
            service.on(path, [this, path](const HttpRequest &request) {
                const auto answer = answers.value(request.queryValue(QStringLiteral("action")));
                return answer ? answer(request) : HttpReply::json({{"success", false}, {"message", "Unexpected"}}, 400);
            });
        }
        start(signedIn);
    }

    void rows(const QString &action, const QJsonArray &items)
    {
        answers.insert(action, [items](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"items", items}});
        });
    }

    int actionCount(const QString &action) const
    {
        int count = 0;
        for (const HttpRequest &request : service.requests()) {
            if (request.queryValue(QStringLiteral("action")) == action)
                ++count;
        }
        return count;
    }

    // A later match overwrites an earlier one; with no match the result is a default-constructed
    // request.
    HttpRequest lastOf(const QString &action) const
    {
        HttpRequest found;
        for (const HttpRequest &request : service.requests()) {
            if (request.queryValue(QStringLiteral("action")) == action)
                found = request;
        }
        return found;
    }

    QHash<QString, std::function<HttpReply(const HttpRequest &)>> answers;
};

} // namespace kiru::test
