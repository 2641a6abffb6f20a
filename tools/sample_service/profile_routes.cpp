/*
 * Serves the account pages of the sample service: profile, password and payout changes, the
 * profile photo and the notifications. registerProfileRoutes makes one ProfileData and shares it
 * among the photo and notification handlers, while profile fields and the password live on the
 * account in the store. The handlers that change something find the signed-in account first and
 * then choose the action. On the app pages path, a handler supplied by the caller gets its turn
 * before that.
 */
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include "sample_routes.h"

namespace kiru::sample {

namespace {

// The seeded list fills these fields by position, so a new or moved field means changing those
// rows too.
struct SampleNotification {
    int id = 0;
    QString type;
    QString title;
    QString message;
    // When empty, toJson leaves link_url out.
    QString link;
    QString createdAt;
    bool read = false;
};

// Each account's notifications and uploaded photo, kept while the service runs.
struct ProfileData {
    // An account has no entry until notificationsOf is first called for it.
    QHash<int, QList<SampleNotification>> notifications;
    QHash<int, QPair<QByteArray, QByteArray>> photos; // account -> (content type, bytes)
    // One counter serves all accounts, so ids do not repeat between them: the first account seeded
    // gets 1 to 3, the next 4 to 6.
    int nextNotificationId = 1;

    // Seeds the list on the first call for an account and returns the stored one afterwards, so
    // read marks last. The reference points into the hash and should not be kept across a call for
    // another account, whose insert may move entries.
    QList<SampleNotification> &notificationsOf(int accountId)
    {
        auto it = notifications.find(accountId);
        if (it != notifications.end())
            return it.value();
        // The clock is read once so that the three stamps keep exact distances: 12 minutes, 95
        // minutes and 60 * 26 = 1560 minutes, or 26 hours, ago.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto stamp = [&now](int minutesAgo) {
            return now.addSecs(-60 * minutesAgo).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        };
        // Written newest first, the order in which the list action returns them. Two are unread,
        // so a new account starts with a count of 2.
        QList<SampleNotification> seeded{
            {nextNotificationId++, "interest", "New interest in your listing",
             "Abebe is interested in \"Fikir Eske Mekabir\".", "/books/interests", stamp(12), false},
            {nextNotificationId++, "message", "New message", "Hana sent you a message.", "/messages", stamp(95), false},
            {nextNotificationId++, "system", "Welcome to Kiru Books", "Complete your profile to start selling.", "",
             stamp(60 * 26), true},
        };
        return notifications.insert(accountId, seeded).value();
    }
};

// is_read goes out as the number 1 or 0, not as a JSON boolean.
QJsonObject toJson(const SampleNotification &notification)
{
    QJsonObject json{
        {QStringLiteral("notification_id"), notification.id},   {QStringLiteral("type"), notification.type},
        {QStringLiteral("title"), notification.title},          {QStringLiteral("message"), notification.message},
        {QStringLiteral("created_at"), notification.createdAt}, {QStringLiteral("is_read"), notification.read ? 1 : 0}};
    if (!notification.link.isEmpty())
        json.insert(QStringLiteral("link_url"), notification.link);
    return json;
}

int unreadCount(const QList<SampleNotification> &list)
{
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto &item) { return !item.read; }));
}

// An action name from the query, else from the JSON body.
QString actionOf(const httpkit::HttpRequest &request)
{
    const QString query = request.queryValue(QStringLiteral("action"));
    return query.isEmpty() ? request.json().value(QLatin1String("action")).toString() : query;
}

// Edits the account through the reference, so changes reach the store's own record. Each branch
// does its checks before its first write.
httpkit::HttpReply accountAction(SampleStore::Account &account, const httpkit::HttpRequest &request)
{
    const QString action = actionOf(request);
    if (action == QLatin1String("update_profile")) {
        // Trimming serves the check alone; the name is saved as it was sent.
        if (field(request, "full_name").trimmed().isEmpty())
            return fail(QStringLiteral("Full name is required"));
        QJsonObject &user = account.user;
        user.insert(QStringLiteral("full_name"), field(request, "full_name"));
        // The request's names differ from the stored ones: city becomes location_city and address
        // becomes location_area.
        user.insert(QStringLiteral("location_city"), field(request, "city"));
        user.insert(QStringLiteral("location_area"), field(request, "address"));
        // A body without bio keeps the stored text, whereas the other fields are written on each
        // update.
        if (request.json().contains(QLatin1String("bio")))
            user.insert(QStringLiteral("bio"), field(request, "bio"));
        user.insert(QStringLiteral("phone"), field(request, "phone"));
        return ok({{QStringLiteral("message"), QStringLiteral("Profile updated")}});
    }
    if (action == QLatin1String("change_password")) {
        // Unlike the refusals that go through fail, this reply is built by hand with its text
        // under error.
        if (field(request, "current_password") != account.password)
            return httpkit::HttpReply::json(
                {{QStringLiteral("success"), false},
                 {QStringLiteral("error"), QStringLiteral("Current password is incorrect")}});
        // Seven characters are refused, eight pass. The old password is checked first, so a wrong
        // one is reported before a short new one.
        if (field(request, "new_password").size() < 8)
            return fail(QStringLiteral("Use at least 8 characters"));
        account.password = field(request, "new_password");
        return ok({{QStringLiteral("message"), QStringLiteral("Password updated")}});
    }
    if (action == QLatin1String("save_payout")) {
        account.user.insert(QStringLiteral("payout_method"), field(request, "payout_method"));
        account.user.insert(QStringLiteral("payout_details"), field(request, "payout_details"));
        return ok({{QStringLiteral("message"), QStringLiteral("Payout method saved")}});
    }
    return fail(QStringLiteral("Unknown action"));
}

} // namespace

// The handlers hold the store by reference, so it must outlive the server's use of them;
// ProfileData lives on through the shared pointers they capture.
void registerProfileRoutes(SampleContext &context, SharedPathActions pageActions)
{
    SampleStore &store = context.store;
    auto data = std::make_shared<ProfileData>();

    context.server.on(QStringLiteral("/api/app-pages-api.php"),
                      [&store, pageActions](const httpkit::HttpRequest &request) {
                          // pageActions may be empty. When set it runs before the sign-in check,
                          // so it decides for itself whether an action needs an account; nullopt
                          // passes the request on to accountAction.
                          if (pageActions) {
                              if (std::optional<httpkit::HttpReply> reply = pageActions(request))
                                  return *reply;
                          }
                          SampleStore::Account *account = store.signedIn(request);
                          if (!account)
                              return fail(QStringLiteral("Unauthorized"), 401);
                          return accountAction(*account, request);
                      });

    context.server.on(QStringLiteral("/api/upload-profile-photo.php"),
                      [&store, data](const httpkit::HttpRequest &request) {
                          SampleStore::Account *account = store.signedIn(request);
                          if (!account)
                              return fail(QStringLiteral("Unauthorized"), 401);
                          // The first part named profile_photo that has a file name settles the
                          // request; other parts are skipped.
                          for (const httpkit::MultipartPart &part : request.parts()) {
                              if (part.name != QLatin1String("profile_photo") || part.filename.isEmpty())
                                  continue;
                              // The limit is 2097152 bytes, and a photo of exactly that size
                              // passes.
                              if (part.content.size() > 2 * 1024 * 1024)
                                  return fail(QStringLiteral("Photo must be under 2MB"));
                              // Replaces the account's earlier photo.
                              data->photos.insert(account->id, {part.contentType, part.content});
                              // The photo handler reads user and ignores v. The time in v gives a
                              // later upload a new address, so a client that caches by address
                              // fetches the new picture.
                              account->user.insert(QStringLiteral("profile_image"),
                                                   QStringLiteral("/sample-media/profile-photo?user=%1&v=%2")
                                                       .arg(account->id)
                                                       .arg(QDateTime::currentMSecsSinceEpoch()));
                              return ok({{QStringLiteral("message"), QStringLiteral("Profile photo updated")}});
                          }
                          return fail(QStringLiteral("Choose a photo to upload"));
                      });

    context.server.on(QStringLiteral("/sample-media/profile-photo"), [data](const httpkit::HttpRequest &request) {
        const auto photo = data->photos.constFind(request.queryValue(QStringLiteral("user")).toInt());
        if (photo == data->photos.constEnd())
            return httpkit::HttpReply::text("Not found", 404);
        // The pair holds the content type first and the bytes second, the reverse of the order
        // text() takes them in.
        return httpkit::HttpReply::text(photo->second, 200, photo->first);
    });

    context.server.on(QStringLiteral("/api/notifications.php"), [&store, data](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = store.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Unauthorized"), 401);
        // Runs before the action is known, so even a count request seeds the list.
        QList<SampleNotification> &list = data->notificationsOf(account->id);
        const QString action = actionOf(request);
        if (action == QLatin1String("list")) {
            // A missing or non-numeric limit reads as 0, which means the whole list; limit=2
            // returns the first two.
            const int limit = request.queryValue(QStringLiteral("limit")).toInt();
            QJsonArray items;
            for (const SampleNotification &notification : list) {
                if (limit > 0 && items.size() >= limit)
                    break;
                items.append(toJson(notification));
            }
            return ok({{QStringLiteral("notifications"), items}});
        }
        // message_count is a constant and does not follow the list.
        if (action == QLatin1String("count"))
            return ok({{QStringLiteral("count"), unreadCount(list)}, {QStringLiteral("message_count"), 2}});
        if (action == QLatin1String("mark_read")) {
            const int id = request.json().value(QLatin1String("notification_id")).toInt();
            // An id that is not in this account's list changes nothing and still gets ok.
            for (SampleNotification &notification : list) {
                if (notification.id == id)
                    notification.read = true;
            }
            return ok();
        }
        if (action == QLatin1String("mark_all_read")) {
            for (SampleNotification &notification : list)
                notification.read = true;
            return ok();
        }
        return fail(QStringLiteral("Unknown action"));
    });
}

} // namespace kiru::sample
