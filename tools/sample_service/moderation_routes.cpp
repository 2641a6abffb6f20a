/*
 * Answers the moderation requests of the sample service, all on one path where the `action` query
 * value says what to do. A request first needs a signed-in account; then action and method pick a
 * helper that works on one ModerationSample shared by all requests. That state lives in memory, so
 * blocks and the report count start afresh when the routes are registered again. Successes go out
 * through ok(), and refusals carry a text and an HTTP status.
 */
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

// What each account has blocked, seeded on first use with two sellers.
struct ModerationSample {
    QHash<int, QList<QJsonObject>> blocked;
    int reports = 0;

    QList<QJsonObject> &blockedBy(int accountId)
    {
        // The entry is made on the first lookup and then stays, so an account that unblocks both
        // sellers keeps an empty list and is not seeded again. The returned reference points into
        // the hash: finish with it before looking up another account, whose insert may move the
        // entries.
        auto it = blocked.find(accountId);
        if (it == blocked.end())
            it = blocked.insert(accountId, {blockedUserJson(102, QStringLiteral("Hanna Girma")),
                                            blockedUserJson(106, QStringLiteral("Yonas Tadesse"))});
        return it.value();
    }

    static QJsonObject blockedUserJson(int userId, const QString &name)
    {
        return {{QStringLiteral("user_id"), userId},
                {QStringLiteral("full_name"), name},
                {QStringLiteral("profile_image"), QJsonValue(QJsonValue::Null)}};
    }
};

// Moderation explains its refusals in `error`.
httpkit::HttpReply moderationRefusal(const QString &error, int status = 400)
{
    return httpkit::HttpReply::json({{QStringLiteral("success"), false}, {QStringLiteral("error"), error}}, status);
}

QString blockedName(SampleStore &store, int userId)
{
    if (const SampleStore::Account *account = store.accountById(userId))
        return account->user.value(QStringLiteral("full_name")).toString();
    return sampleSellerName(userId);
}

httpkit::HttpReply moderationBlock(SampleStore &store, ModerationSample &sample, int accountId, int userId)
{
    // A missing or non-numeric user_id arrives here as 0, so this also catches a body without one.
    if (userId <= 0)
        return moderationRefusal(QStringLiteral("Choose a user to block"));
    if (userId == accountId)
        return moderationRefusal(QStringLiteral("You cannot block yourself"));
    QList<QJsonObject> &list = sample.blockedBy(accountId);
    for (const QJsonObject &user : list) {
        // Blocking somebody twice succeeds and leaves the list as it was, so a user stands in it
        // only once.
        if (user.value(QStringLiteral("user_id")).toInt() == userId)
            return ok({{QStringLiteral("message"), QStringLiteral("User already blocked")}});
    }
    list.append(ModerationSample::blockedUserJson(userId, blockedName(store, userId)));
    return ok({{QStringLiteral("message"), QStringLiteral("User blocked")}});
}

httpkit::HttpReply moderationUnblock(ModerationSample &sample, int accountId, int userId)
{
    QList<QJsonObject> &list = sample.blockedBy(accountId);
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].value(QStringLiteral("user_id")).toInt() == userId) {
            list.removeAt(i);
            return ok({{QStringLiteral("message"), QStringLiteral("User unblocked")}});
        }
    }
    return moderationRefusal(QStringLiteral("This user is not blocked"), 404);
}

// A report needs what it is about and a reason; the reply names no text of
// its own, so the app shows its usual confirmation.
httpkit::HttpReply moderationReport(ModerationSample &sample, const httpkit::HttpRequest &request)
{
    const QJsonObject body = request.json();
    if (body.value(QStringLiteral("reason")).toString().trimmed().isEmpty())
        return moderationRefusal(QStringLiteral("Choose a reason for the report"));
    // toString() and toInt() do not convert between JSON types, so a content_id sent as the string
    // "12" reads as 0 and is refused.
    if (body.value(QStringLiteral("content_type")).toString().trimmed().isEmpty() ||
        body.value(QStringLiteral("content_id")).toInt() <= 0)
        return moderationRefusal(QStringLiteral("Say what you are reporting"));
    ++sample.reports;
    return ok();
}

} // namespace

void registerModerationRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    // The handler's copy of this pointer keeps the state alive after the function returns. The
    // store is captured by reference and must outlive the handler.
    auto sample = std::make_shared<ModerationSample>();
    context.server.on(QStringLiteral("/api/moderation-api.php"), [&store, sample](const httpkit::HttpRequest &request) {
        const SampleStore::Account *account = store.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Please sign in first."), 401);
        const QString action = request.queryValue(QStringLiteral("action"));
        const int userId = request.json().value(QStringLiteral("user_id")).toInt();
        // Only the list is read with GET. A POST of blocked_list passes this point and ends at the
        // last refusal, while a GET of another action stops at the method check below.
        if (action == QLatin1String("blocked_list") && request.method == "GET") {
            QJsonArray items;
            for (const QJsonObject &user : sample->blockedBy(account->id))
                items.append(user);
            return ok({{QStringLiteral("items"), items}});
        }
        if (request.method != "POST")
            return moderationRefusal(QStringLiteral("Unknown action"));
        if (action == QLatin1String("block"))
            return moderationBlock(store, *sample, account->id, userId);
        if (action == QLatin1String("unblock"))
            return moderationUnblock(*sample, account->id, userId);
        if (action == QLatin1String("report"))
            return moderationReport(*sample, request);
        return moderationRefusal(QStringLiteral("Unknown action"));
    });
}

} // namespace kiru::sample
