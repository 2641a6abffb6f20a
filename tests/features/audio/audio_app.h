/*
 * Starts the app against one fake audio address and lets tests change its replies, count its
 * requests, wait for a page and read the message a status body shows. The constructor registers
 * the address before it starts the app, so the first requests already find a handler.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/status_body.h"
#include "support/fake_pickers.h"
#include "support/whole_app_fixture.h"

namespace kiru::test {

inline const QString kAudioPagesApi = QStringLiteral("/api/audio-api.php");

// The whole app on an audio service whose answers the test sets: the list,
// the detail (any id) and the user's submissions; a submission answers
// `createReply`.
struct AudioAppFixture : WholeAppFixture {
    explicit AudioAppFixture(bool signedIn = true)
    {
        serveAccount(signedIn);
        // The reply is picked from the members at the time of each request, so a test can assign a
        // new one while the app runs. An action is looked at before an id.
        service.on(kAudioPagesApi, [this](const HttpRequest &request) {
            const QString action = request.queryValue("action");
            if (action == QLatin1String("create"))
                return createReply;
            if (action == QLatin1String("my"))
                return mine;
            return request.hasQuery("id") ? detail : list;
        });
        start(signedIn, [this](ContainerConfig &config) { config.imagePicker = picker; });
    }

    // Requests of one kind: "list", "detail", "my" or "create".
    int requestsWith(const QString &kind) const
    {
        int count = 0;
        for (const HttpRequest &request : service.requestsTo(kAudioPagesApi)) {
            const QString action = request.queryValue("action");
            // Sorts requests by the same rule as the handler, except that any action other than
            // "my" or "create" counts under its own name.
            const QString shown = !action.isEmpty()        ? action
                                  : request.hasQuery("id") ? QStringLiteral("detail")
                                                           : QStringLiteral("list");
            count += shown == kind ? 1 : 0;
        }
        return count;
    }

    template <typename Page> Page *waitForPage()
    {
        Page *shown = nullptr;
        // On failure QTRY_VERIFY leaves with a plain return, which a function returning a pointer
        // cannot compile. The lambda takes that return; the caller may then get null or a page
        // that is still hidden.
        [&] { QTRY_VERIFY((shown = page<Page>()) != nullptr && shown->isVisible()); }();
        return shown;
    }

    HttpReply list = HttpReply::json({{"success", true}, {"books", QJsonArray()}});
    // Details fail by default, so a test that needs a book must assign this first.
    HttpReply detail = HttpReply::json({{"success", false}, {"message", "Audio book not found"}});
    HttpReply mine = HttpReply::json({{"success", true}, {"books", QJsonArray()}});
    HttpReply createReply = HttpReply::json({{"success", true}, {"audio_book_id", 77}});
    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
    Fixtures fixtures;
};

inline QString audioEmptyText(StatusBody *body)
{
    auto *view = qobject_cast<EmptyView *>(body->view());
    return view ? view->message() : QStringLiteral("<no empty view>");
}

inline QString audioErrorText(StatusBody *body)
{
    auto *view = qobject_cast<ErrorView *>(body->view());
    return view ? view->message() : QStringLiteral("<no error view>");
}

} // namespace kiru::test
