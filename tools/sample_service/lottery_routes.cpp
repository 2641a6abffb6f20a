// The lottery, the community lists (bulk sellers, donation records) and the
// book donation requests of the sample web service.

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>
#include <optional>

#include "sample_routes.h"

namespace kiru::sample {

namespace {

// ---- lottery

struct SampleDraw {
    // Unique key of the draw: tickets, the date tables and the cover paths refer to it.
    int id;
    const char *name;
    const char *prize;
    const char *author;
    // Sent in the draw list exactly as written, spaces and capitals included, as in " Completed "
    // of draw 707. Booking needs the exact text "active"; any other spelling closes the draw.
    const char *status;
    // Negative once the draw is over: -10 * 86400 puts the end ten days before the service
    // started.
    qint64 endsIn;     // seconds from the start of the service
    qint64 createdAgo; // seconds before it
    // Tickets counted before any booking made here; drawJson adds the live bookings on top.
    int baseTickets;
    // Must be an empty string, not null, when there is no winner, because drawJson reads its first
    // character.
    const char *winner;
    const char *winningTicket;
};

// State shared by the lottery handlers. The draws and dates stay fixed after seedLottery;
// bookReply alone changes tickets and nextTicket. It is held in memory, so a restart drops the
// bookings and works out new dates.
struct LotterySample {
    QList<SampleDraw> draws;
    QHash<int, QString> endDates;
    QHash<int, QString> createdDates;
    // With the draw as inner key, an account can hold at most one ticket per draw.
    QHash<int, QHash<int, int>> tickets; // account -> draw -> ticket number
    // One sequence runs across all draws. drawJson subtracts 1000 to get the ticket id, so the
    // first ticket, 1042, has id 42.
    int nextTicket = 1042;

    // Gives null for an unknown id. The pointer leads into draws, so it is valid only as long as
    // that list is not changed.
    const SampleDraw *find(int id) const
    {
        for (const SampleDraw &draw : draws) {
            if (draw.id == id)
                return &draw;
        }
        return nullptr;
    }

    int bookedIn(int drawId) const
    {
        int count = 0;
        // contains() adds 0 or 1 per account, so the sum is the number of accounts holding a
        // ticket for this draw.
        for (const QHash<int, int> &own : tickets)
            count += own.contains(drawId);
        return count;
    }
};

// Fills in the draws, then turns their offsets into date texts once, against a single "now". Later
// requests read the stored text, so the dates do not drift while the service runs. A draw's status
// is plain data and does not change when its end date passes.
std::shared_ptr<LotterySample> seedLottery()
{
    auto sample = std::make_shared<LotterySample>();
    sample->draws = {
        {701, "December giveaway", "Fikir Eske Mekabir", "ሀዲስ ዓለማየሁ", "active", 9 * 86400, 2 * 86400, 37, "", ""},
        {702, "Readers' week draw", "Oromay", "በዓሉ ግርማ", "active", 3 * 86400, 5 * 86400, 18, "", ""},
        {703, "Children's corner", "Tales of Abba Gada", "Traditional", "active", 14 * 86400, 3600, 4, "", ""},
        {704, "New year draw", "Derto Gada", "ይስማዕከ ወርቁ", "upcoming", 30 * 86400, 86400, 0, "", ""},
        {705, "Poetry month", "Collected poems", "Tsegaye Gabre-Medhin", "upcoming", 45 * 86400, 7200, 0, "", ""},
        {706, "Autumn draw", "Things Fall Apart", "Chinua Achebe", "drawn", -10 * 86400, 40 * 86400, 122, "Hanna Girma",
         "1007"},
        {707, "Summer draw", "Kebra Nagast", "Traditional", " Completed ", -40 * 86400, 70 * 86400, 96,
         "Dawit Mekonnen", "0981"},
        {708, "Campus draw", "Yelmi Ewnetoch", "Mulugeta Tesfaye", "closed", -2 * 86400, 20 * 86400, 15, "", ""},
    };
    const QDateTime now = QDateTime::currentDateTime();
    for (const SampleDraw &draw : sample->draws) {
        sample->endDates.insert(draw.id, now.addSecs(draw.endsIn).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        sample->createdDates.insert(draw.id,
                                    now.addSecs(-draw.createdAgo).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    return sample;
}

// Builds one row of the draw list. A null account means a signed-out visitor, who gets the row
// without the user_ticket keys. Draw 701 starts with 37 tickets and shows 38 after one account
// books it.
QJsonObject drawJson(const LotterySample &sample, const SampleDraw &draw, const SampleStore::Account *account)
{
    QJsonObject json{{QStringLiteral("draw_id"), draw.id},
                     {QStringLiteral("draw_name"), QString::fromUtf8(draw.name)},
                     {QStringLiteral("prize_book_title"), QString::fromUtf8(draw.prize)},
                     {QStringLiteral("author_name"), QString::fromUtf8(draw.author)},
                     {QStringLiteral("cover_image"), QStringLiteral("/sample-media/lottery-cover/%1.jpg").arg(draw.id)},
                     {QStringLiteral("ticket_price"), 0},
                     {QStringLiteral("is_free"), 1},
                     {QStringLiteral("status"), QString::fromUtf8(draw.status)},
                     {QStringLiteral("draw_date"), sample.endDates.value(draw.id)},
                     {QStringLiteral("created_at"), sample.createdDates.value(draw.id)},
                     {QStringLiteral("total_tickets"), draw.baseTickets + sample.bookedIn(draw.id)}};
    // Draws without a winner leave both winner keys out instead of sending empty texts.
    if (*draw.winner) {
        json.insert(QStringLiteral("winner_name"), QString::fromUtf8(draw.winner));
        json.insert(QStringLiteral("winner_ticket_number"), QString::fromUtf8(draw.winningTicket));
    }
    // value() returns an empty map for an account that has no tickets and, unlike operator[], adds
    // no entry, which is what lets sample stay const.
    if (account && sample.tickets.value(account->id).contains(draw.id)) {
        const int number = sample.tickets.value(account->id).value(draw.id);
        json.insert(QStringLiteral("user_ticket_id"), number - 1000);
        json.insert(QStringLiteral("user_ticket_number"), QString::number(number));
    }
    return json;
}

httpkit::HttpReply myTicketsReply(const LotterySample &sample, const SampleStore::Account *account)
{
    if (!account)
        return fail(QStringLiteral("Please login to see your tickets."), 401);
    QJsonArray items;
    const QHash<int, int> own = sample.tickets.value(account->id);
    // Walks the draws and not the account's hash, which has no defined order, so the tickets come
    // out in the order of the draw list.
    for (const SampleDraw &draw : sample.draws) {
        if (!own.contains(draw.id))
            continue;
        // The status is trimmed here, though the draw list sends it raw. The ticket number goes
        // out as a string, while bookReply sends it as a number.
        items.append(QJsonObject{{QStringLiteral("ticket_number"), QString::number(own.value(draw.id))},
                                 {QStringLiteral("draw_name"), QString::fromUtf8(draw.name)},
                                 {QStringLiteral("prize_book_title"), QString::fromUtf8(draw.prize)},
                                 {QStringLiteral("amount_paid"), 0},
                                 {QStringLiteral("draw_status"), QString::fromUtf8(draw.status).trimmed()}});
    }
    return ok({{QStringLiteral("tickets"), items}});
}

// Checks sign-in, then the draw, its status and a ticket already held, and changes state only
// after all four pass. A refused booking therefore uses up no ticket number. A body without
// draw_id reads as 0, which matches no draw and ends in the 404.
httpkit::HttpReply bookReply(LotterySample &sample, const SampleStore::Account *account, const QJsonObject &body)
{
    if (!account)
        return fail(QStringLiteral("Please login to book a ticket."), 401);
    const SampleDraw *draw = sample.find(body.value(QStringLiteral("draw_id")).toInt());
    if (!draw)
        return fail(QStringLiteral("Draw not found"), 404);
    if (QLatin1String(draw->status) != QLatin1String("active"))
        return fail(QStringLiteral("This draw is not open for entries."));
    if (sample.tickets.value(account->id).contains(draw->id))
        return fail(QStringLiteral("You already hold a ticket for this draw."));
    const int number = sample.nextTicket++;
    // operator[] creates the account's map on its first booking.
    sample.tickets[account->id].insert(draw->id, number);
    return ok({{QStringLiteral("ticket_number"), number}, {QStringLiteral("message"), "Ticket booked"}});
}

// Both handlers hold the same LotterySample through the shared pointer, so it lives as long as
// they do. The store is captured by reference and must outlive the serving of requests.
void registerLotteryRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    auto sample = seedLottery();
    context.server.on(QStringLiteral("/api/lottery-api.php"), [&store, sample](const httpkit::HttpRequest &request) {
        const SampleStore::Account *account = store.signedIn(request);
        // Every POST is treated as a booking, whatever action it names; my_tickets is looked at
        // only for other methods.
        if (request.method == "POST")
            return bookReply(*sample, account, request.json());
        if (request.queryValue(QStringLiteral("action")) == QLatin1String("my_tickets"))
            return myTicketsReply(*sample, account);
        QJsonArray draws;
        for (const SampleDraw &draw : sample->draws)
            draws.append(drawJson(*sample, draw, account));
        return ok({{QStringLiteral("draws"), draws}});
    });
    // Supplies the title and author for a cover by draw id, and nullopt for an unknown id. The
    // name "lottery-cover" also appears in the cover_image path built by drawJson, so change the
    // two together.
    serveProgrammeCovers(context, QStringLiteral("lottery-cover"), [sample](int id) {
        const SampleDraw *draw = sample->find(id);
        // The optional type is spelled out because a braced pair and nullopt have no common type
        // for the conditional operator.
        return draw ? std::optional<QPair<QString, QString>>(
                          {QString::fromUtf8(draw->prize), QString::fromUtf8(draw->author)})
                    : std::nullopt;
    });
}

// ---- community lists and donations

struct SampleBulkSeller {
    int userId;
    bool sendsId; // the service sends `id` for some rows and only `user_id` for others
    const char *name;
    const char *city;
    int books;
    // A price of 0 means none is known, and the reply then omits that key. Seller 104 has 0 and
    // 450, so only max_price is sent.
    double minPrice;
    double maxPrice;
    const char *badge;
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Keep the rows sorted by book count, largest first: bulkSellersReply takes the rank from the
// position and sorts nothing.
const QList<SampleBulkSeller> &sampleBulkSellers()
{
    static const QList<SampleBulkSeller> sellers = {
        {101, true, "Abebe Books & Stationery", "Addis Ababa", 1250, 80, 2400, "bookstore"},
        {105, true, "Jafar Bookshop", "Dire Dawa", 640, 120, 950, "bookstore"},
        {1, false, "Selam Tesfaye", "Addis Ababa", 212, 150, 300, "author"},
        {102, true, "Hanna Girma", "Addis Ababa", 96, 150, 150, ""},
        {104, false, "Mekdes Alemu", "Hawassa", 74, 0, 450, ""},
        {103, true, "Dawit Mekonnen", "Bahir Dar", 58, 60, 380.5, ""},
        {106, true, "Yonas Tadesse", "Mekelle", 41, 90, 600, ""},
        {107, false, "Gondar Heritage Books", "Gondar", 33, 200, 1800, ""},
        {108, true, "Adama Readers' Corner", "Adama", 21, 50, 250, ""},
        {109, false, "Tigist Haile", "", 12, 0, 0, ""},
        {110, true, "Jimma Campus Books", "Jimma", 9, 40, 120, ""},
        {111, false, "Bekele Worku", "Dessie", 5, 100, 100, ""},
    };
    return sellers;
}

// Makes the rows and the totals in one pass over the list. With the present data the totals are 12
// sellers and 2451 books. The "five or more" in the message is not enforced here; the list itself
// has to keep to it.
QJsonObject bulkSellersReply()
{
    QJsonArray items;
    int rank = 0;
    int books = 0;
    for (const SampleBulkSeller &seller : sampleBulkSellers()) {
        QJsonObject row{{QStringLiteral("user_id"), seller.userId},
                        {QStringLiteral("title"), QString::fromUtf8(seller.name)},
                        {QStringLiteral("book_count"), seller.books},
                        {QStringLiteral("city"), QString::fromUtf8(seller.city)},
                        {QStringLiteral("rank"), ++rank}};
        if (seller.sendsId)
            row.insert(QStringLiteral("id"), seller.userId);
        if (seller.minPrice > 0)
            row.insert(QStringLiteral("min_price"), seller.minPrice);
        if (seller.maxPrice > 0)
            row.insert(QStringLiteral("max_price"), seller.maxPrice);
        // The badge must not be null, since its first character is read; an empty one leaves the
        // key out.
        if (*seller.badge)
            row.insert(QStringLiteral("author_badge"), QString::fromUtf8(seller.badge));
        items.append(row);
        books += seller.books;
    }
    return {{QStringLiteral("items"), items},
            {QStringLiteral("message"),
             QStringLiteral("Sellers with five or more books listed — ideal for libraries, schools and collectors.")},
            {QStringLiteral("totals"),
             QJsonObject{{QStringLiteral("sellers"), items.size()}, {QStringLiteral("books"), books}}}};
}

// Starting records, in the order they are listed. They use the same keys as the records the
// donation handler adds, so the list handler can send both without telling them apart.
QList<QJsonObject> seedDonations()
{
    const auto record = [](const char *title, int books, const char *city, const char *status, const char *details) {
        return QJsonObject{{QStringLiteral("title"), QString::fromUtf8(title)},
                           {QStringLiteral("number_of_books"), books},
                           {QStringLiteral("donor_city"), QString::fromUtf8(city)},
                           {QStringLiteral("status"), QString::fromUtf8(status)},
                           {QStringLiteral("book_details"), QString::fromUtf8(details)}};
    };
    return {
        record("School library shelf", 40, "Addis Ababa", "completed",
               "Grade 5–8 readers, an Amharic dictionary and two atlases."),
        record("Novels for Adama youth centre", 4, "Adama", "completed",
               "Oromay, Fikir Eske Mekabir, Derto Gada and Things Fall Apart."),
        record("University textbooks", 12, "Bahir Dar", "pending", "Engineering and mathematics, first-year courses."),
        record("Children's picture books", 25, "Hawassa", "completed", "Illustrated tales in Amharic and English."),
        record("Poetry collection", 6, "", "pending", "Tsegaye Gabre-Medhin and Kebede Michael."),
        record("Mixed fiction", 9, "Mekelle", "pending", ""),
    };
}

// Returns the message to show when a request is refused, and nullopt when it is accepted, so a
// filled optional means failure.
std::optional<QString> refusedDonation(const QJsonObject &body)
{
    for (const char *key : {"donor_name", "donor_email", "donor_phone", "donor_city"}) {
        // toString() gives an empty string for a missing key or a value that is not a string, so a
        // phone sent as a number is refused just like a blank one.
        if (body.value(QLatin1String(key)).toString().trimmed().isEmpty())
            return QStringLiteral("Please fill in your name, e-mail, phone and city.");
    }
    // toInt() gives 0 unless the value is a whole JSON number, so "5" sent as text and 3.5 are
    // both refused here.
    if (body.value(QStringLiteral("number_of_books")).toInt() < 3)
        return QStringLiteral("Please donate at least 3 books.");
    return std::nullopt;
}

// The list and the donation handler share one list through the pointer, so a donation accepted by
// POST shows up in the next donate_books reply. The records last only as long as the process.
void registerCommunityListRoutes(SampleContext &context)
{
    auto donations = std::make_shared<QList<QJsonObject>>(seedDonations());
    context.server.on(QStringLiteral("/api/community-lists.php"), [donations](const httpkit::HttpRequest &request) {
        const QString type = request.queryValue(QStringLiteral("type"));
        if (type == QLatin1String("bulk_sellers"))
            return ok(bulkSellersReply());
        if (type != QLatin1String("donate_books"))
            return fail(QStringLiteral("Unknown list type"));
        QJsonArray items;
        // as_const keeps the loop from detaching, that is deep-copying, the list if its data is
        // shared.
        for (const QJsonObject &record : std::as_const(*donations))
            items.append(record);
        return ok({{QStringLiteral("items"), items}});
    });
    context.server.on(QStringLiteral("/api/donate-books-api.php"), [donations](const httpkit::HttpRequest &request) {
        if (request.method != "POST")
            return fail(QStringLiteral("Method not allowed"), 405);
        const QJsonObject body = request.json();
        if (const std::optional<QString> refusal = refusedDonation(body))
            return fail(*refusal);
        // The body has passed refusedDonation, so the count is at least 3 and the city is not
        // blank. Name, e-mail and phone are required but not kept in the record. If book_details
        // is missing, its undefined value leaves the key out of the record.
        const int books = body.value(QStringLiteral("number_of_books")).toInt();
        const QString city = body.value(QStringLiteral("donor_city")).toString().trimmed();
        // New requests are listed first, as the service publishes them.
        donations->prepend(QJsonObject{{QStringLiteral("title"), QStringLiteral("Donation from %1").arg(city)},
                                       {QStringLiteral("number_of_books"), books},
                                       {QStringLiteral("donor_city"), city},
                                       {QStringLiteral("status"), QStringLiteral("pending")},
                                       {QStringLiteral("book_details"), body.value(QStringLiteral("book_details"))}});
        return ok({{QStringLiteral("message"), QStringLiteral("Thank you! We will contact you soon.")}});
    });
}

} // namespace

// The two groups share no state, so their order does not matter. Each call seeds fresh draws and
// donations.
void registerLotteryAndListsRoutes(SampleContext &context)
{
    registerLotteryRoutes(context);
    registerCommunityListRoutes(context);
}

} // namespace kiru::sample
