/*
 * Answers the presale actions of the sample service: showing a campaign, accepting the buyer
 * terms, placing an order, paying for it from the wallet and asking for a refund.
 * registerPresaleRoutes sets up one shared state and returns a handler that picks a function by
 * the action in the query, or returns nullopt for an action it does not know. A buyer moves
 * through fixed stages: terms before an order, a pending order before payment, a paid order before
 * a refund request. Campaigns and orders come in as the caller's lists, while details, accepted
 * terms and the next order number stay in the state.
 */
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <memory>

#include "sample_routes.h"

namespace kiru::sample {

namespace {

// The refusal text in orderProblem spells this number out, so change both together.
constexpr int kMaxOrderQuantity = 10;
constexpr int kMinPhoneDigits = 9;

// What the presale actions add to the catalogue's rows: descriptions and
// limits of the listed campaigns, two campaigns no list shows (one full,
// one still a draft), the accounts that accepted the buyer terms and the
// next order number.
struct PresaleSampleState {
    // Keyed by presale id. presaleWithId lays these values over the listed row, so a key present
    // in both takes its value from here; placeOrder relies on that to keep the running
    // current_orders.
    QHash<int, QJsonObject> details;
    QSet<int> buyerTermsAccepted;
    // The first order placed gets 800, the next 801.
    int nextOrderId = 800;
};

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Only row 11 carries presale_id, the mark by which presaleWithId finds a campaign that the list
// lacks; the other rows add to a listed campaign and are not found on their own.
void seedPresaleDetails(PresaleSampleState &state)
{
    state.details.insert(1, {{QStringLiteral("book_description"),
                              QStringLiteral("A new novel by the author of Fikir Eske Mekabir, pre-sold in a signed "
                                             "first printing. Copies ship as soon as the book leaves the press.")},
                             {QStringLiteral("regular_price"), 550},
                             {QStringLiteral("author_id"), 21},
                             {QStringLiteral("max_orders"), 200},
                             {QStringLiteral("current_orders"), 37}});
    state.details.insert(2, {{QStringLiteral("book_description"),
                              QStringLiteral("The battle of Adwa told through the letters of those who marched.")},
                             {QStringLiteral("author_id"), 22}});
    // With 20 of 20 taken, the limit test in placeOrder refuses an order whatever status the
    // listed row has.
    state.details.insert(9, {{QStringLiteral("book_description"), QStringLiteral("Every signed copy is spoken for.")},
                             {QStringLiteral("author_id"), 23},
                             {QStringLiteral("max_orders"), 20},
                             {QStringLiteral("current_orders"), 20}});
    // As a draft it can be shown by presale_detail but not ordered, since placeOrder wants the
    // status active.
    state.details.insert(11, {{QStringLiteral("presale_id"), 11},
                              {QStringLiteral("title"), QStringLiteral("The Unfinished Map")},
                              {QStringLiteral("author_name"), QStringLiteral("Yonas Abebe")},
                              {QStringLiteral("author_id"), 24},
                              {QStringLiteral("status"), QStringLiteral("draft")},
                              {QStringLiteral("presale_price"), 480},
                              {QStringLiteral("expected_publication_date"), QStringLiteral("2027-09-01")}});
}

// Returns a pointer into the caller's list, so an edit through it changes the stored row. It must
// not be kept once the list gains or loses a row; nullptr means no row has that id.
QJsonObject *rowWithId(QList<QJsonObject> &rows, const char *key, int id)
{
    for (QJsonObject &row : rows) {
        if (row.value(QLatin1String(key)).toInt() == id)
            return &row;
    }
    return nullptr;
}

// A listed campaign with its details, or one only the details hold.
std::optional<QJsonObject> presaleWithId(const PresaleSampleState &state, QList<QJsonObject> &presales, int id)
{
    QJsonObject *listed = rowWithId(presales, "presale_id", id);
    // value() gives an empty object for an unknown id, so without a listed row the presale_id key
    // is what tells a whole campaign from mere extras. After an order, an entry may hold just
    // current_orders, and that must not count as a campaign.
    if (!listed && !state.details.value(id).contains(QLatin1String("presale_id")))
        return std::nullopt;
    // This is a copy, so the merge leaves the listed row as it was.
    QJsonObject presale = listed ? *listed : QJsonObject();
    const QJsonObject extra = state.details.value(id);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        presale.insert(it.key(), it.value());
    return presale;
}

// A refusal that names its reason in `code`, with any figures it carries.
httpkit::HttpReply refuse(const QString &code, const QString &message, QJsonObject extra = {})
{
    // These three are set after the extras, so a figure under the same name cannot replace them.
    extra.insert(QStringLiteral("success"), false);
    extra.insert(QStringLiteral("code"), code);
    extra.insert(QStringLiteral("message"), message);
    return httpkit::HttpReply::json(extra, 400);
}

int digitsIn(const QString &text)
{
    int digits = 0;
    for (const QChar c : text)
        digits += c.isDigit() ? 1 : 0;
    return digits;
}

// Returns the first problem found as text for the buyer, or nullopt when the body is fit to order.
std::optional<QString> orderProblem(const QJsonObject &body)
{
    const QJsonValue quantity = body.value(QLatin1String("quantity"));
    // The quantity must be a JSON number, so the string "3" is refused. toInt gives 0 for a number
    // with a fraction, so 2.5 fails when compared with 0; 1 and 10 both pass.
    if (!quantity.isDouble() || quantity.toDouble() != quantity.toInt() || quantity.toInt() < 1 ||
        quantity.toInt() > kMaxOrderQuantity)
        return QStringLiteral("Quantity must be between 1 and 10");
    for (const char *key : {"shipping_name", "shipping_phone", "shipping_address"}) {
        if (body.value(QLatin1String(key)).toString().trimmed().isEmpty())
            return QStringLiteral("Shipping details are required");
    }
    // Only digits count: "12-34 567 89" has nine and passes, one digit fewer is refused.
    if (digitsIn(body.value(QLatin1String("shipping_phone")).toString()) < kMinPhoneDigits)
        return QStringLiteral("Enter a valid phone number");
    return std::nullopt;
}

// Runs its checks before it takes a number or touches a list, so a refused order changes nothing.
// The caller must have signed the account in.
httpkit::HttpReply placeOrder(PresaleSampleState &state, const SampleStore::Account &account,
                              QList<QJsonObject> &presales, QList<QJsonObject> &orders,
                              const httpkit::HttpRequest &request)
{
    const QJsonObject body = request.json();
    if (!state.buyerTermsAccepted.contains(account.id))
        return refuse(QStringLiteral("terms_required"), QStringLiteral("Please accept the presale terms first"));
    const int presaleId = body.value(QLatin1String("presale_id")).toInt();
    const std::optional<QJsonObject> presale = presaleWithId(state, presales, presaleId);
    if (!presale)
        return fail(QStringLiteral("Presale not found"), 404);
    const int current = presale->value(QLatin1String("current_orders")).toInt();
    // Without a numeric max_orders the campaign has no limit; with one, 200 of 200 closes it.
    const QJsonValue limit = presale->value(QLatin1String("max_orders"));
    if (presale->value(QLatin1String("status")).toString() != QLatin1String("active") ||
        (limit.isDouble() && current >= limit.toInt()))
        return fail(QStringLiteral("This presale is not open for orders"));
    if (const std::optional<QString> problem = orderProblem(body))
        return fail(*problem);
    const int quantity = body.value(QLatin1String("quantity")).toInt();
    const QJsonValue price = presale->value(QLatin1String("presale_price")).isUndefined()
                                 ? presale->value(QLatin1String("price"))
                                 : presale->value(QLatin1String("presale_price"));
    // The price may be a number or text such as "480.50"; both end as a double.
    const double unit = price.isString() ? price.toString().toDouble() : price.toDouble();
    const int orderId = state.nextOrderId++;
    // Title, author and price are copied in, so the order does not follow later changes to the
    // campaign. Both price and total_amount hold the line total: 3 copies at 480 give 1440, with
    // 480 as unit_price. Prepending puts the newest order first.
    orders.prepend(
        {{QStringLiteral("order_id"), orderId},
         {QStringLiteral("presale_id"), presaleId},
         {QStringLiteral("book_title"), presale->value(QLatin1String("title"))},
         {QStringLiteral("author_name"), presale->value(QLatin1String("author_name"))},
         {QStringLiteral("primary_image"), presale->value(QLatin1String("primary_image"))},
         {QStringLiteral("quantity"), quantity},
         {QStringLiteral("unit_price"), unit},
         {QStringLiteral("price"), unit * quantity},
         {QStringLiteral("total_amount"), unit * quantity},
         {QStringLiteral("payment_status"), QStringLiteral("pending")},
         {QStringLiteral("status"), QStringLiteral("pending")},
         {QStringLiteral("shipping_name"), body.value(QLatin1String("shipping_name"))},
         {QStringLiteral("shipping_phone"), body.value(QLatin1String("shipping_phone"))},
         {QStringLiteral("shipping_address"), body.value(QLatin1String("shipping_address"))},
         {QStringLiteral("expected_publication_date"), presale->value(QLatin1String("expected_publication_date"))},
         {QStringLiteral("category"), presale->value(QLatin1String("category"))},
         {QStringLiteral("created_at"), now()}});
    // Counts copies, not orders: with 37 taken, an order for 3 makes 40. It goes to the details
    // because they win over the listed row in presaleWithId, and operator[] makes the entry for a
    // campaign that had none.
    state.details[presaleId].insert(QStringLiteral("current_orders"), current + quantity);
    return ok({{QStringLiteral("order_id"), orderId}, {QStringLiteral("message"), QStringLiteral("Order placed")}});
}

// Pays a pending order from the account's wallet, once.
httpkit::HttpReply processPayment(SampleStore &store, const SampleStore::Account &account, QList<QJsonObject> &orders,
                                  const httpkit::HttpRequest &request)
{
    QJsonObject *order = rowWithId(orders, "order_id", request.json().value(QLatin1String("order_id")).toInt());
    if (!order)
        return fail(QStringLiteral("Order not found"), 404);
    // A payment_status other than pending ends here, which is what stops a second debit for the
    // same order.
    if (order->value(QLatin1String("payment_status")).toString() != QLatin1String("pending"))
        return refuse(QStringLiteral("already_paid"), QStringLiteral("This order is already paid"));
    const double total = order->value(QLatin1String("total_amount")).toDouble();
    SampleStore::Wallet &wallet = store.walletOf(account.id);
    // A balance equal to the total is enough and leaves 0.
    if (wallet.balance < total)
        return refuse(QStringLiteral("insufficient_balance"), QStringLiteral("Insufficient wallet balance"),
                      {{QStringLiteral("balance"), wallet.balance}, {QStringLiteral("required"), total}});
    // Nothing below can refuse, so the debit, its transaction and the paid marks are made
    // together.
    wallet.balance -= total;
    wallet.transactions.prepend(
        {{QStringLiteral("type"), QStringLiteral("purchase")},
         {QStringLiteral("amount"), -total},
         {QStringLiteral("description"),
          QStringLiteral("Presale order #") + QString::number(order->value(QLatin1String("order_id")).toInt())},
         {QStringLiteral("created_at"), now()}});
    order->insert(QStringLiteral("payment_status"), QStringLiteral("paid"));
    order->insert(QStringLiteral("status"), QStringLiteral("paid"));
    order->insert(QStringLiteral("is_locked"), true);
    return ok({{QStringLiteral("message"), QStringLiteral("Payment successful")}});
}

// Marks the order and no more: the wallet and payment_status stay as they were.
httpkit::HttpReply requestRefund(QList<QJsonObject> &orders, const httpkit::HttpRequest &request)
{
    const QJsonObject body = request.json();
    QJsonObject *order = rowWithId(orders, "order_id", body.value(QLatin1String("order_id")).toInt());
    if (!order)
        return fail(QStringLiteral("Order not found"), 404);
    // The flag set below makes a second request for the same order fail here.
    if (order->value(QLatin1String("payment_status")).toString() != QLatin1String("paid") ||
        order->value(QLatin1String("refund_requested")).toBool())
        return fail(QStringLiteral("A refund cannot be requested for this order"));
    static const QStringList reasons{QStringLiteral("delayed_publication"), QStringLiteral("author_failed"),
                                     QStringLiteral("quality_issue"), QStringLiteral("other")};
    if (!reasons.contains(body.value(QLatin1String("refund_type")).toString()))
        return fail(QStringLiteral("Choose a refund reason"));
    order->insert(QStringLiteral("refund_requested"), true);
    return ok({{QStringLiteral("message"), QStringLiteral("Refund request submitted. We will review it shortly.")}});
}

} // namespace

// Adds no route itself; the caller runs the returned handler and passes in the lists. The handler
// keeps the state alive through its shared pointer but holds the store by reference, so the store
// must outlive it.
PresaleSampleActions registerPresaleRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    auto state = std::make_shared<PresaleSampleState>();
    seedPresaleDetails(*state);
    PresaleAuthorActions author = makePresaleAuthorActions(context.options);
    return [&store, state, author](const httpkit::HttpRequest &request, QList<QJsonObject> &presales,
                                   QList<QJsonObject> &orders,
                                   QList<QJsonObject> &mine) -> std::optional<httpkit::HttpReply> {
        const QString action = request.queryValue(QStringLiteral("action"));
        // Handled ahead of the sign-in check, so a campaign can be opened without an account.
        if (action == QLatin1String("presale_detail")) {
            const int id = request.queryValue(QStringLiteral("id")).toInt();
            std::optional<QJsonObject> presale = presaleWithId(*state, presales, id);
            // The mine list is searched last, after seedPresaleCampaignFigures has been given it.
            if (!presale) {
                seedPresaleCampaignFigures(mine);
                if (QJsonObject *campaign = rowWithId(mine, "presale_id", id))
                    presale = *campaign;
            }
            if (!presale)
                return fail(QStringLiteral("Presale not found"), 404);
            return ok({{QStringLiteral("item"), *presale}});
        }
        // The handler's last line sends whatever remains to requestRefund, so a name added to this
        // list needs its own branch above that line.
        static const QStringList own{QStringLiteral("terms_status"), QStringLiteral("accept_terms"),
                                     QStringLiteral("place_order"), QStringLiteral("process_payment"),
                                     QStringLiteral("request_refund")};
        // Both sides use the terms actions and the type decides: author goes to the author
        // handler, other types stay here. terms_status takes the type from the query, accept_terms
        // takes it through field.
        const bool authorTerms = (action == QLatin1String("terms_status") &&
                                  request.queryValue(QStringLiteral("type")) == QLatin1String("author")) ||
                                 (action == QLatin1String("accept_terms") && field(request, "type") == "author");
        const bool forAuthor = authorTerms || presaleAuthorActionNames().contains(action);
        // This comes before the sign-in check, so an unknown action goes back to the caller
        // instead of getting a 401.
        if (!forAuthor && !own.contains(action))
            return std::nullopt;
        SampleStore::Account *account = store.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Unauthorized"), 401);
        if (forAuthor)
            return author(request, *account, mine);
        // A type other than buyer gets accepted false here, not an error.
        if (action == QLatin1String("terms_status"))
            return ok(
                {{QStringLiteral("accepted"), request.queryValue(QStringLiteral("type")) == QLatin1String("buyer") &&
                                                  state->buyerTermsAccepted.contains(account->id)}});
        if (action == QLatin1String("accept_terms")) {
            if (field(request, "type") != QLatin1String("buyer"))
                return fail(QStringLiteral("Unknown terms type"));
            state->buyerTermsAccepted.insert(account->id);
            return ok({{QStringLiteral("message"), QStringLiteral("Presale terms accepted")}});
        }
        if (action == QLatin1String("place_order"))
            return placeOrder(*state, *account, presales, orders, request);
        if (action == QLatin1String("process_payment"))
            return processPayment(store, *account, orders, request);
        return requestRefund(orders, request);
    };
}

} // namespace kiru::sample
