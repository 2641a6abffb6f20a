/*
 * Serves a signed-in account's messages and the public user profiles from data held in memory.
 * Registration builds the listings, seeds a few threads from them and hands both to the handlers
 * through shared pointers, so a sent message or a read mark is seen by later requests. Messages
 * sit in one flat list in time order, and conversations are worked out from it on each request.
 * Profiles combine the listings, the follower data shared with the caller and fixed posts and
 * reviews. Both sides find a person's name through the same lookup.
 */
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <memory>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

// Has a fixed name in sampleUserName, and its profile gets its own bio and no reviews.
constexpr int kSupportUserId = 900;

// The fields are filled by position in MessagesSample::add, so a change of order here must be
// repeated there.
struct SampleMessage {
    int id = 0;
    int senderId = 0;
    int receiverId = 0;
    QString text;
    // Empty when the message is not about a book. It can be set while bookTitle is empty, when the
    // id matches no listing.
    std::optional<int> bookId;
    QString bookTitle;
    QString sentAt;
    bool read = false;
};

// The list must stay oldest first, because conversationsOf takes the last entry as the newest
// without comparing times. Ids start at 1 and are not reused.
struct MessagesSample {
    QList<SampleMessage> messages;
    int nextId = 1;

    void add(int from, int to, const QString &text, const QString &sentAt, bool read, std::optional<int> bookId = {},
             const QString &bookTitle = {})
    {
        messages.append({nextId++, from, to, text, bookId, bookTitle, sentAt, read});
    }
};

// The people the sample service knows besides its accounts.
QString sampleUserName(SampleStore &store, int userId)
{
    // Support is tested first, then the accounts, then the marketplace sellers. profileReply takes
    // an empty result to mean that there is no such user.
    if (userId == kSupportUserId)
        return QStringLiteral("Kiru Books Support");
    if (const SampleStore::Account *account = store.accountById(userId))
        return account->user.value(QStringLiteral("full_name")).toString();
    return sampleSellerName(userId);
}

QString sampleMessageTime(int minutesAgo)
{
    // The 60LL makes the product 64-bit, so a large minute count cannot overflow an int. 10080
    // minutes is seven days back, and 0 gives the current time.
    return QDateTime::currentDateTime().addSecs(-60LL * minutesAgo).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Threads of the reader account (1), oldest first: one already read, one
// with support and one about a listing.
void seedMessages(MessagesSample &sample, const BooksSampleData &books)
{
    int listingId = 0;
    QString listingTitle;
    // Takes the first listing of seller 102, so that the thread with that seller below names a
    // real book and its title.
    for (const BooksSampleData::Listing &listing : books.listings()) {
        if (listing.json.value(QStringLiteral("seller_id")).toInt() == 102) {
            listingId = listing.json.value(QStringLiteral("book_id")).toInt();
            listingTitle = listing.json.value(QStringLiteral("title")).toString();
            break;
        }
    }
    // Each call must be no older than the one before, as the list order stands for time. For
    // account 1 this gives three conversations, newest first: 102 with two unread messages,
    // support with one and 103 with none.
    sample.add(103, 1, QStringLiteral("Thanks for the swap, the book arrived in great shape."),
               sampleMessageTime(10080), true);
    sample.add(1, kSupportUserId, QStringLiteral("How long does a wallet deposit take to be approved?"),
               sampleMessageTime(2880), true);
    sample.add(kSupportUserId, 1,
               QStringLiteral("Deposits are usually checked within a day. We will let you know once yours is "
                              "approved."),
               sampleMessageTime(2800), false);
    sample.add(1, 102, QStringLiteral("Hello! Is this book still available?"), sampleMessageTime(180), true, listingId,
               listingTitle);
    sample.add(102, 1, QStringLiteral("Yes, it is. I can meet you in Bole this week."), sampleMessageTime(150), false,
               listingId, listingTitle);
    sample.add(102, 1, QStringLiteral("Would Thursday afternoon work for you?"), sampleMessageTime(148), false,
               listingId, listingTitle);
}

// Sends is_read as 1 or 0, not as a JSON boolean, and leaves out the book keys that have no value.
QJsonObject messageJson(const SampleMessage &message)
{
    QJsonObject json{
        {QStringLiteral("message_id"), message.id},          {QStringLiteral("sender_id"), message.senderId},
        {QStringLiteral("receiver_id"), message.receiverId}, {QStringLiteral("message_text"), message.text},
        {QStringLiteral("sent_at"), message.sentAt},         {QStringLiteral("is_read"), message.read ? 1 : 0}};
    if (message.bookId)
        json.insert(QStringLiteral("book_id"), *message.bookId);
    if (!message.bookTitle.isEmpty())
        json.insert(QStringLiteral("book_title"), message.bookTitle);
    return json;
}

// Gives the other person in a message as seen from accountId, or 0 when that account neither sent
// nor received it. conversationsOf skips messages on that 0.
int otherSide(const SampleMessage &message, int accountId)
{
    if (message.senderId == accountId)
        return message.receiverId;
    return message.receiverId == accountId ? message.senderId : 0;
}

QJsonArray conversationsOf(SampleStore &store, const MessagesSample &sample, int accountId)
{
    // The newest message first, one row per other user.
    QList<int> order;
    // These pointers lead into sample.messages, which is const here and does not change during the
    // call.
    QMap<int, const SampleMessage *> last;
    QMap<int, int> unread;
    // Runs from newest to oldest, so the first message met for a person is the latest one, and
    // order collects people by latest activity. The loop cannot stop there, because older messages
    // still add to the unread count.
    for (auto it = sample.messages.crbegin(); it != sample.messages.crend(); ++it) {
        const int other = otherSide(*it, accountId);
        if (other == 0)
            continue;
        if (!last.contains(other)) {
            last.insert(other, &*it);
            order.append(other);
        }
        // Only messages received by the account count as unread; its own unread messages are
        // waiting for the other person.
        if (it->receiverId == accountId && !it->read)
            unread[other] += 1;
    }
    QJsonArray rows;
    // The map would give the rows by user id, so order decides the sequence. The unread count goes
    // out as a string, and value() makes it "0" for a person with nothing unread.
    for (const int other : order) {
        rows.append(QJsonObject{{QStringLiteral("other_user_id"), other},
                                {QStringLiteral("other_user_name"), sampleUserName(store, other)},
                                {QStringLiteral("other_user_image"), QString()},
                                {QStringLiteral("last_message_text"), last.value(other)->text},
                                {QStringLiteral("last_message_time"), last.value(other)->sentAt},
                                {QStringLiteral("unread_count"), QString::number(unread.value(other))}});
    }
    return rows;
}

// Handles every messages request, all of which need a signed-in account. GET takes its action from
// the query and lists conversations unless the action is "conversation"; any other method takes it
// from the JSON body. The account id comes from the session and not from the request, so a caller
// cannot name another sender.
httpkit::HttpReply messagesReply(SampleStore &store, MessagesSample &sample, const BooksSampleData &books,
                                 const httpkit::HttpRequest &request)
{
    const SampleStore::Account *account = store.signedIn(request);
    if (!account)
        return fail(QStringLiteral("Please sign in to read your messages."), 401);
    const int me = account->id;
    if (request.method == "GET") {
        if (request.queryValue(QStringLiteral("action")) != QLatin1String("conversation"))
            return ok({{QStringLiteral("conversations"), conversationsOf(store, sample, me)}});
        const int other = request.queryValue(QStringLiteral("with_user_id")).toInt();
        QJsonArray thread;
        for (const SampleMessage &message : std::as_const(sample.messages)) {
            if (otherSide(message, me) == other)
                thread.append(messageJson(message));
        }
        return ok({{QStringLiteral("messages"), thread}});
    }
    const QJsonObject body = request.json();
    const QString action = body.value(QStringLiteral("action")).toString();
    if (action == QLatin1String("mark_read")) {
        const int other = body.value(QStringLiteral("with_user_id")).toInt();
        // Marks only what the other person sent to this account; messages in the other direction
        // keep their state until their receiver marks them. If account 1 does this for 102, the
        // two unread replies are marked and that count drops to 0.
        for (SampleMessage &message : sample.messages) {
            if (message.receiverId == me && message.senderId == other)
                message.read = true;
        }
        return ok();
    }
    if (action == QLatin1String("send")) {
        const int receiver = body.value(QStringLiteral("receiver_id")).toInt();
        // Trimmed before the check, so a text of nothing but spaces is refused as empty.
        const QString text = body.value(QStringLiteral("message")).toString().trimmed();
        // A missing receiver_id reads as 0 and is refused. Writing to oneself is refused too, as
        // it would open a conversation with one's own id.
        if (receiver <= 0 || receiver == me)
            return fail(QStringLiteral("Choose someone to write to"));
        if (text.isEmpty())
            return fail(QStringLiteral("Write a message first"));
        std::optional<int> bookId;
        QString bookTitle;
        if (body.contains(QStringLiteral("book_id"))) {
            bookId = body.value(QStringLiteral("book_id")).toInt();
            // An id that matches no listing still goes with the message, but without a title, and
            // messageJson then leaves book_title out.
            if (const BooksSampleData::Listing *listing = books.listing(*bookId))
                bookTitle = listing->json.value(QStringLiteral("title")).toString();
        }
        // Stamped with the current time and put at the end, which keeps the list in time order. It
        // starts unread for the receiver.
        sample.add(me, receiver, text, sampleMessageTime(0), false, bookId, bookTitle);
        return ok({{QStringLiteral("message"), QStringLiteral("Message sent")}});
    }
    return fail(QStringLiteral("Unknown action"));
}

// Copies a chosen set of keys from each listing of this seller, in listing order. The values keep
// their JSON type, and a key the listing lacks is missing from the row as well.
QJsonArray profileBooks(const BooksSampleData &books, int userId)
{
    QJsonArray rows;
    for (const BooksSampleData::Listing &listing : books.listings()) {
        const QJsonObject &json = listing.json;
        if (json.value(QStringLiteral("seller_id")).toInt() != userId)
            continue;
        rows.append(QJsonObject{{QStringLiteral("book_id"), json.value(QStringLiteral("book_id"))},
                                {QStringLiteral("title"), json.value(QStringLiteral("title"))},
                                {QStringLiteral("author_name"), json.value(QStringLiteral("author_name"))},
                                {QStringLiteral("primary_image"), json.value(QStringLiteral("primary_image"))},
                                {QStringLiteral("price"), json.value(QStringLiteral("price"))},
                                {QStringLiteral("is_negotiable"), json.value(QStringLiteral("is_negotiable"))},
                                {QStringLiteral("category"), json.value(QStringLiteral("category"))},
                                {QStringLiteral("location_city"), json.value(QStringLiteral("location_city"))}});
    }
    return rows;
}

// "author", "bookstore" or empty, as the seller's listings name it.
QString sellerBadge(const BooksSampleData &books, int userId)
{
    // The first listing found decides for the seller, and later ones are not compared. Someone
    // without listings gets an empty badge and so neither verified mark in the profile.
    for (const BooksSampleData::Listing &listing : books.listings()) {
        if (listing.json.value(QStringLiteral("seller_id")).toInt() == userId)
            return listing.json.value(QStringLiteral("author_badge")).toString();
    }
    return {};
}

// The two posts differ in shape: comments_count is a string in the first and a number in the
// second, and only the first has created_at. Code that reads them has to cope with both.
QJsonArray profilePosts(const QString &name)
{
    return {QJsonObject{{QStringLiteral("post_id"), 1},
                        {QStringLiteral("title"), QStringLiteral("What I am reading this month")},
                        {QStringLiteral("content"),
                         QStringLiteral("%1 shares a stack of Amharic classics and a few new translations.\n\n"
                                        "Fikir Eske Mekabir is still the one I recommend to everyone who asks "
                                        "where to start, and I finally found a first edition of it at a market "
                                        "stall in Piassa.")
                             .arg(name)},
                        {QStringLiteral("likes_count"), 14},
                        {QStringLiteral("comments_count"), "3"},
                        {QStringLiteral("created_at"), QStringLiteral("2026-11-02 09:30:00")}},
            QJsonObject{{QStringLiteral("post_id"), 2},
                        {QStringLiteral("title"), QStringLiteral("Looking for a copy of Oromay")},
                        {QStringLiteral("content"), QStringLiteral("Any edition is fine. Message me!")},
                        {QStringLiteral("likes_count"), 5},
                        {QStringLiteral("comments_count"), 1}}};
}

// The second review differs from the first: its rating is a string, it names no book, the reviewer
// id is 0 and the name is null. The ratings 5 and 4 average 4.5, the figure written out by hand in
// profileReply, so change them together.
QJsonArray profileDealReviews()
{
    return {
        QJsonObject{{QStringLiteral("review_id"), 11},
                    {QStringLiteral("rating"), 5},
                    {QStringLiteral("review_text"), QStringLiteral("Quick to answer and the book was as described.")},
                    {QStringLiteral("book_title"), QStringLiteral("Oromay")},
                    {QStringLiteral("reviewer_id"), 102},
                    {QStringLiteral("reviewer_name"), QStringLiteral("Hanna Girma")}},
        QJsonObject{{QStringLiteral("review_id"), 12},
                    {QStringLiteral("rating"), "4"},
                    {QStringLiteral("review_text"), QStringLiteral("Friendly meeting, fair price.")},
                    {QStringLiteral("reviewer_id"), 0},
                    {QStringLiteral("reviewer_name"), QJsonValue(QJsonValue::Null)}}};
}

QJsonArray profileBookReviews()
{
    return {QJsonObject{
        {QStringLiteral("review_id"), 1},
        {QStringLiteral("book_title"), QStringLiteral("Fikir Eske Mekabir")},
        {QStringLiteral("author_name"), QStringLiteral("Haddis Alemayehu")},
        {QStringLiteral("excerpt"), QStringLiteral("A love story that is also a portrait of a whole society. Slow at "
                                                   "first, then impossible to put down.")},
        {QStringLiteral("rating"), 5}}};
}

// Builds a profile that can be read without signing in. An id that is missing, not positive or
// without a name gets a 404. The counts are taken from the same arrays that are sent, so they
// agree with them: an ordinary user has two deal reviews and one book review, which makes
// reviews_count 3, and support has 0.
httpkit::HttpReply profileReply(SampleStore &store, const SampleFollows &follows, const BooksSampleData &books,
                                const httpkit::HttpRequest &request)
{
    const int userId = request.queryValue(QStringLiteral("id")).toInt();
    const QString name = sampleUserName(store, userId);
    if (userId <= 0 || name.isEmpty())
        return fail(QStringLiteral("User not found"), 404);
    const SampleStore::Account *visitor = store.signedIn(request);
    // 0 stands for a visitor who is not signed in. As userId is above 0 by now, is_own_profile is
    // false for such a visitor.
    const int visitorId = visitor ? visitor->id : 0;
    const QJsonArray listings = profileBooks(books, userId);
    // One badge text sets both verified flags below, so at most one of them is true.
    const QString badge = sellerBadge(books, userId);
    const QJsonArray posts = profilePosts(name);
    const QJsonArray deals = userId == kSupportUserId ? QJsonArray() : profileDealReviews();
    const QJsonArray reviews = userId == kSupportUserId ? QJsonArray() : profileBookReviews();
    QJsonObject user{{QStringLiteral("user_id"), userId},
                     {QStringLiteral("full_name"), name},
                     {QStringLiteral("bio"), userId == kSupportUserId
                                                 ? QStringLiteral("The Kiru Books team answers your questions here.")
                                                 : QStringLiteral("Reader and collector of Ethiopian literature. Happy "
                                                                  "to swap or sell duplicates.")},
                     {QStringLiteral("location_city"), QStringLiteral("Addis Ababa")},
                     {QStringLiteral("joined_at"), QStringLiteral("2023-05-14 10:00:00")},
                     {QStringLiteral("followers_count"), follows.followersOf(userId)},
                     {QStringLiteral("books_count"), listings.size()},
                     {QStringLiteral("posts_count"), posts.size()},
                     {QStringLiteral("reviews_count"), deals.size() + reviews.size()},
                     {QStringLiteral("is_following"), follows.follows(visitorId, userId)},
                     {QStringLiteral("is_own_profile"), visitorId == userId},
                     {QStringLiteral("is_verified_author"), badge == QLatin1String("author")},
                     {QStringLiteral("is_verified_bookstore"), badge == QLatin1String("bookstore")}};
    // Without deal reviews there is nothing to average, so the key is left out instead of being
    // sent as 0.
    if (!deals.isEmpty())
        user.insert(QStringLiteral("avg_rating"), 4.5);
    return ok({{QStringLiteral("user"), user},
               {QStringLiteral("books"), listings},
               {QStringLiteral("posts"), posts},
               {QStringLiteral("deal_reviews"), deals},
               {QStringLiteral("book_reviews"), reviews}});
}

} // namespace

// follows must not be null, as it is used at once. It is shared with the caller, so follows
// changed elsewhere through that object show in the profiles. The store is captured by reference
// and has to outlive the handlers' use.
void registerMessagesRoutes(SampleContext &context, std::shared_ptr<SampleFollows> follows)
{
    SampleStore &store = context.store;
    auto books = std::make_shared<BooksSampleData>(context.options.listings, context.options.coverSize);
    auto sample = std::make_shared<MessagesSample>();
    // Needs the listings built above, because the seeded thread with seller 102 quotes one of
    // them.
    seedMessages(*sample, *books);
    for (const auto &[userId, base] : {std::pair{2, 12}, std::pair{102, 48}, std::pair{kSupportUserId, 230}}) {
        // Adds a starting follower count only where none is set, so numbers the caller has already
        // put in are kept.
        if (!follows->baseFollowers.contains(userId))
            follows->baseFollowers.insert(userId, base);
    }
    context.server.on(QStringLiteral("/api/messages.php"),
                      [&store, sample, books](const httpkit::HttpRequest &request) {
                          return messagesReply(store, *sample, *books, request);
                      });
    context.server.on(QStringLiteral("/api/user-profile.php"),
                      [&store, follows, books](const httpkit::HttpRequest &request) {
                          return profileReply(store, *follows, *books, request);
                      });
}

} // namespace kiru::sample
