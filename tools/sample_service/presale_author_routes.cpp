/*
 * Answers the author side of presales: terms, new campaigns, buyer orders, approval and payout
 * requests. makePresaleAuthorActions returns one function that picks the work by the action query
 * value and keeps its state in a shared pointer. The campaign rows belong to the caller and are
 * passed in as a list, which the function changes in place; a row's figures and flags record how
 * far its campaign has got. Seeding the figures comes first, then the status and terms actions,
 * the author check and creating a campaign; the remaining actions need an existing row.
 */
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <cmath>
#include <memory>

#include "sample_routes.h"

namespace kiru::sample {

namespace {

// The author's side of the presales: the accounts that accepted the author
// terms, the figures of the sample account's campaigns, their buyer orders
// and the next campaign number.
struct PresaleAuthorState {
    // Set once from the options; when true, terms_status reports acceptance even for accounts that
    // are not in termsAccepted.
    bool everyoneAccepted = false;
    QSet<int> termsAccepted;
    // Keyed by presale id. A campaign without an entry, such as a newly created one, yields an
    // empty list.
    QHash<int, QList<QJsonObject>> orders;
    // Well above the seeded ids 50 to 54, so a new campaign does not collide with them.
    int nextPresaleId = 900;
};

// The number of orders has to match orders_count in seedPresaleCampaignFigures: three for 50 and
// one for 53. Order 57 has no buyer_name key, so a client must cope with its absence.
void seedOrders(PresaleAuthorState &state)
{
    state.orders.insert(50, {{{QStringLiteral("order_id"), 57},
                              {QStringLiteral("quantity"), 1},
                              {QStringLiteral("total_amount"), 300},
                              {QStringLiteral("payment_status"), QStringLiteral("paid")}},
                             {{QStringLiteral("order_id"), 58},
                              {QStringLiteral("buyer_name"), QStringLiteral("Hanna Girma")},
                              {QStringLiteral("quantity"), 2},
                              {QStringLiteral("total_amount"), 600},
                              {QStringLiteral("payment_status"), QStringLiteral("paid")}},
                             {{QStringLiteral("order_id"), 59},
                              {QStringLiteral("buyer_name"), QStringLiteral("Dawit Mekonnen")},
                              {QStringLiteral("quantity"), 1},
                              {QStringLiteral("total_amount"), 300},
                              {QStringLiteral("payment_status"), QStringLiteral("pending")}}});
    state.orders.insert(53, {{{QStringLiteral("order_id"), 61},
                              {QStringLiteral("buyer_name"), QStringLiteral("Meron Alemu")},
                              {QStringLiteral("quantity"), 1},
                              {QStringLiteral("total_amount"), 450},
                              {QStringLiteral("payment_status"), QStringLiteral("paid")}}});
}

// Finds the row named by presale_id, taking the query value when the fields have no such key, and
// accepts 53 as well as "53". The pointer goes into mine and is valid until that list is changed;
// null means no match.
QJsonObject *campaign(QList<QJsonObject> &mine, const httpkit::HttpRequest &request)
{
    QJsonValue id = requestFields(request).value(QLatin1String("presale_id"));
    if (id.isUndefined())
        id = request.queryValue(QStringLiteral("presale_id"));
    const int presaleId = id.isString() ? id.toString().toInt() : id.toInt();
    for (QJsonObject &row : mine) {
        if (row.value(QLatin1String("presale_id")).toInt() == presaleId)
            return &row;
    }
    return nullptr;
}

// A missing key counts as 0, which requestPayout relies on: seeded rows have no payout amounts
// until one is requested.
double amountOf(const QJsonObject &row, const char *key)
{
    return row.value(QLatin1String(key)).toDouble();
}

httpkit::HttpReply createPresale(PresaleAuthorState &state, const SampleStore::Account &account,
                                 QList<QJsonObject> &mine, const httpkit::HttpRequest &request)
{
    const QJsonObject fields = requestFields(request);
    if (fields.value(QLatin1String("book_title")).toString().trimmed().isEmpty())
        return fail(QStringLiteral("Book title is required"));
    if (fields.value(QLatin1String("category")).toString().trimmed().isEmpty())
        return fail(QStringLiteral("Category is required"));
    const QJsonValue price = fields.value(QLatin1String("presale_price"));
    // The price may be a number or text. Text that is not a number converts to 0 and is refused
    // like a missing price.
    if ((price.isString() ? price.toString().toDouble() : price.toDouble()) <= 0)
        return fail(QStringLiteral("Presale price must be greater than 0"));
    // Taken after the checks, so a refused request uses up no number.
    const int id = state.nextPresaleId++;
    QJsonObject row{
        {QStringLiteral("presale_id"), id},
        {QStringLiteral("title"), fields.value(QLatin1String("book_title"))},
        {QStringLiteral("book_description"), fields.value(QLatin1String("book_description"))},
        {QStringLiteral("author_name"), account.user.value(QLatin1String("full_name"))},
        {QStringLiteral("category"), fields.value(QLatin1String("category"))},
        {QStringLiteral("language"), fields.value(QLatin1String("language"))},
        {QStringLiteral("expected_publication_date"), fields.value(QLatin1String("expected_publication_date"))},
        {QStringLiteral("presale_price"), price},
        {QStringLiteral("status"), QStringLiteral("pending")},
        {QStringLiteral("orders_count"), 0},
        {QStringLiteral("locked_funds"), 0}};
    // Left out when not sent, so the row has no key instead of a null value.
    for (const char *optional : {"regular_price", "max_orders"}) {
        if (fields.contains(QLatin1String(optional)))
            row.insert(QLatin1String(optional), fields.value(QLatin1String(optional)));
    }
    // Records that a cover came with the request; its bytes are not kept.
    for (const httpkit::MultipartPart &part : request.parts()) {
        if (part.name == QLatin1String("cover_image") && !part.content.isEmpty())
            row.insert(QStringLiteral("has_cover"), true);
    }
    mine.prepend(row);
    return ok({{QStringLiteral("message"), QStringLiteral("Presale created")}, {QStringLiteral("presale_id"), id}});
}

// Asks for a payout of at most `maximum`; the service, not the app, holds
// the limit.
httpkit::HttpReply requestPayout(QJsonObject &row, const httpkit::HttpRequest &request, bool full)
{
    const char *requested = full ? "full_payment_requested" : "advance_payment_requested";
    const char *amountKey = full ? "full_payment_amount" : "advance_payment_amount";
    // A flag missing from the row reads as false, so a newly created campaign is refused here.
    if (!(full ? row.value(QLatin1String("book_received_by_platform"))
               : row.value(QLatin1String("publication_started")))
             .toBool())
        return fail(full ? QStringLiteral("The platform has not received the book yet")
                         : QStringLiteral("Publication has not started yet"));
    if (row.value(QLatin1String(requested)).toBool())
        return fail(QStringLiteral("This payment was already requested"));
    const double total =
        amountOf(row, "locked_funds") + amountOf(row, "advance_payment_amount") + amountOf(row, "full_payment_amount");
    // With 1050 locked and nothing requested yet, an advance may reach 525 and a full payment
    // 1050. The refusal below shows the limit rounded down: 225.005 is told as 225.00, since
    // 225.01 would be refused as well. The tiny amount added before rounding keeps a value just
    // under a whole cent from losing that cent.
    const double maximum = full ? qMax(0.0, total - amountOf(row, "advance_payment_amount")) : total * 0.5;
    const QJsonValue value = requestFields(request).value(QLatin1String("requested_amount"));
    const double amount = value.isString() ? value.toString().toDouble() : value.toDouble();
    if (amount <= 0)
        return fail(QStringLiteral("Enter an amount above 0"));
    // The maximum is told in the cents one may ask for: rounded down.
    if (amount > maximum + 1e-9)
        return fail(QStringLiteral("The amount exceeds the maximum of ETB %1")
                        .arg(std::floor(maximum * 100 + 1e-6) / 100, 0, 'f', 2));
    row.insert(QLatin1String(requested), true);
    row.insert(QLatin1String(amountKey), amount);
    return ok({{QStringLiteral("message"), full ? QStringLiteral("Full payment request submitted for review")
                                                : QStringLiteral("Advance payment request submitted for review")}});
}

} // namespace

void seedPresaleCampaignFigures(QList<QJsonObject> &mine)
{
    // presale id, orders, locked funds, publication started, book received,
    // advance requested (and its amount)
    const struct {
        int id;
        int orders;
        double locked;
        bool started;
        bool received;
        double advance;
    } seeds[] = {{50, 3, 1050, true, true, 0},
                 {51, 0, 0, false, false, 0},
                 {52, 0, 0, false, false, 0},
                 {53, 1, 450, false, false, 0},
                 {54, 0, 0, false, false, 0}};
    for (const auto &seed : seeds) {
        for (QJsonObject &row : mine) {
            // A row that already has locked_funds is skipped, because this runs on every request
            // and would otherwise reset changes such as a started publication. Created campaigns
            // have the key from the start.
            if (row.value(QLatin1String("presale_id")).toInt() != seed.id ||
                row.contains(QLatin1String("locked_funds")))
                continue;
            row.insert(QStringLiteral("orders_count"), seed.orders);
            row.insert(QStringLiteral("locked_funds"), seed.locked);
            row.insert(QStringLiteral("publication_started"), seed.started);
            row.insert(QStringLiteral("book_received_by_platform"), seed.received);
            // Every seed has an advance of 0, so the flag starts false and no amount key is
            // written.
            row.insert(QStringLiteral("advance_payment_requested"), seed.advance > 0);
            if (seed.advance > 0)
                row.insert(QStringLiteral("advance_payment_amount"), seed.advance);
        }
    }
}

// Copies of the returned function share one state, so accepted terms and the next number carry
// over between requests. Every path returns a reply, so the optional is never empty.
PresaleAuthorActions makePresaleAuthorActions(const SampleOptions &options)
{
    auto state = std::make_shared<PresaleAuthorState>();
    state->everyoneAccepted = options.presaleTerms == QLatin1String("accepted");
    seedOrders(*state);
    return [state](const httpkit::HttpRequest &request, SampleStore::Account &account,
                   QList<QJsonObject> &mine) -> std::optional<httpkit::HttpReply> {
        // Must come first, because actions below read the figures.
        seedPresaleCampaignFigures(mine);
        const QString action = request.queryValue(QStringLiteral("action"));
        const bool isAuthor = account.user.value(QLatin1String("is_author")).toBool();
        // The status and terms actions come before the author check, so an account that is not an
        // author gets an answer too; its author_id is then null.
        if (action == QLatin1String("author_status"))
            return ok({{QStringLiteral("is_author"), isAuthor},
                       {QStringLiteral("author_id"), isAuthor ? QJsonValue(account.id) : QJsonValue()}});
        if (action == QLatin1String("terms_status"))
            return ok(
                {{QStringLiteral("accepted"), state->everyoneAccepted || state->termsAccepted.contains(account.id)}});
        if (action == QLatin1String("accept_terms")) {
            state->termsAccepted.insert(account.id);
            return ok({{QStringLiteral("message"), QStringLiteral("Author presale terms accepted")}});
        }
        if (!isAuthor)
            return httpkit::HttpReply::json(
                {{QStringLiteral("success"), false},
                 {QStringLiteral("code"), QStringLiteral("author_registration_required")},
                 {QStringLiteral("message"), QStringLiteral("Only approved authors can manage presales.")}},
                400);
        // Handled before the row lookup, since a new campaign has no presale_id yet.
        if (action == QLatin1String("create_presale"))
            return createPresale(*state, account, mine, request);
        QJsonObject *row = campaign(mine, request);
        if (!row)
            return fail(QStringLiteral("Presale not found"), 404);
        const int id = row->value(QLatin1String("presale_id")).toInt();
        if (action == QLatin1String("presale_orders_for_author"))
            return ok({{QStringLiteral("items"), QJsonArray::fromVariantList([&] {
                            QVariantList items;
                            for (const QJsonObject &order : state->orders.value(id))
                                items.append(order.toVariantMap());
                            return items;
                        }())}});
        // Moves a draft to pending. Rows from createPresale start as pending, so they are refused
        // here.
        if (action == QLatin1String("submit_approval")) {
            if (row->value(QLatin1String("status")).toString() != QLatin1String("draft"))
                return fail(QStringLiteral("Only drafts can be submitted"));
            row->insert(QStringLiteral("status"), QStringLiteral("pending"));
            return ok({{QStringLiteral("message"), QStringLiteral("Presale submitted for admin approval")}});
        }
        if (action == QLatin1String("mark_publication_started")) {
            if (row->value(QLatin1String("status")).toString() != QLatin1String("active"))
                return fail(QStringLiteral("Only active presales can start publication"));
            row->insert(QStringLiteral("publication_started"), true);
            return ok({{QStringLiteral("message"), QStringLiteral("Publication marked as started")}});
        }
        // Any author action not matched above arrives here and is treated as an advance unless it
        // is request_full_payment, so new actions must be handled before this line.
        return requestPayout(*row, request, action == QLatin1String("request_full_payment"));
    };
}

// Built on the first call and shared afterwards, so the returned reference stays valid between
// calls.
const QStringList &presaleAuthorActionNames()
{
    static const QStringList names{QStringLiteral("author_status"),
                                   QStringLiteral("create_presale"),
                                   QStringLiteral("presale_orders_for_author"),
                                   QStringLiteral("submit_approval"),
                                   QStringLiteral("mark_publication_started"),
                                   QStringLiteral("request_advance_payment"),
                                   QStringLiteral("request_full_payment")};
    return names;
}

} // namespace kiru::sample
