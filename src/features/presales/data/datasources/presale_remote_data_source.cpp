/*
 * Talks to the presale service over one path, where the `action` query parameter names the
 * operation. Reads go out as GET and changes as POST, in coroutines that continue once the
 * client's reply is there. Except in `processPayment`, replies pass through `checkedPresaleReply`,
 * which turns a refusal into an exception, so the code after it deals only with success. Actions
 * that just need an acknowledgement end in `confirm`, which returns a message. The one piece of
 * state is the shared client.
 */
#include "features/presales/data/datasources/presale_remote_data_source.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"

namespace kiru {

namespace {

const QString kPresalePath = QStringLiteral("/api/presale-api.php");

// The start of each query: the GET requests append their own parameters to it, while the POST
// requests send it alone and put the rest in the body.
KeyValues presaleAction(const QString &action)
{
    return {{QStringLiteral("action"), action}};
}

// The reply as a map when its `success` is the JSON true; otherwise throws
// PresaleActionException when it names a `code`, else AppException, both
// with the reply's `message`, else `error`, else `fallback`.
QJsonObject checkedPresaleReply(const ApiResponse &response, const QString &fallback)
{
    QJsonObject map = ApiClient::asMap(response);
    if (isSuccessful(map))
        return map;
    const QString message = replyMessageOrError(map, fallback);
    // An empty `code` counts as none, so a PresaleActionException carries a code with text in it.
    // For example, a refusal with the code "closed" throws that type, while one with an empty code
    // throws AppException with the HTTP status.
    const std::optional<QString> code = asTextOrNull(map.value(QLatin1String("code")));
    if (code && !code->isEmpty())
        throw PresaleActionException(*code, message);
    throw AppException(message, response.statusCode);
}

// The objects of a list value, in order; anything that is no list is none.
QList<QJsonObject> presaleItemList(const QJsonValue &value)
{
    QList<QJsonObject> rows;
    if (!value.isArray())
        return rows;
    const QJsonArray list = value.toArray();
    for (const QJsonValue row : list) {
        // Other entries are dropped without an error, so a list of one object, a null and a number
        // yields one row.
        if (row.isObject())
            rows.append(row.toObject());
    }
    return rows;
}

// A new id the reply must carry above 0.
int newIdOf(const QJsonObject &map, QLatin1String key, const QString &missing)
{
    // A reply that reports success still fails here without a usable id: an absent value, 0 and -1
    // all throw, while 12 is returned as 12.
    const std::optional<int> id = asInt(map.value(key));
    if (!id || *id <= 0)
        throw AppException(replyMessageOrError(map, missing));
    return *id;
}

// Absent and empty notes are treated alike: the field is left out rather than sent empty. Payout
// and refund requests share this rule.
void addNotes(KeyValues &body, const std::optional<QString> &notes)
{
    if (notes && !notes->isEmpty())
        body.append({QStringLiteral("request_notes"), *notes});
}

// The fields of a new presale in the service's order; absent optional values
// are left out.
KeyValues createPresaleFields(const CreatePresaleParams &params)
{
    // The cover image is not among the fields, since it is a file; `createPresale` attaches it
    // separately.
    KeyValues fields{{QStringLiteral("book_title"), params.bookTitle},
                     {QStringLiteral("book_description"), params.bookDescription},
                     {QStringLiteral("category"), params.category},
                     {QStringLiteral("language"), params.language},
                     {QStringLiteral("expected_publication_date"), params.expectedPublicationDate},
                     {QStringLiteral("presale_price"), params.presalePrice}};
    // Tests whether a value is present, not what it is, so a regular price of 0 would still be
    // sent.
    if (params.regularPrice)
        fields.append({QStringLiteral("regular_price"), *params.regularPrice});
    if (params.maxOrders)
        fields.append({QStringLiteral("max_orders"), *params.maxOrders});
    return fields;
}

} // namespace

PresaleRemoteDataSourceImpl::PresaleRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<PresaleEntity> PresaleRemoteDataSourceImpl::getPresaleDetail(int presaleId)
{
    KeyValues query = presaleAction(QStringLiteral("presale_detail"));
    query.append({QStringLiteral("id"), presaleId});
    const ApiResponse response = co_await m_client->get(kPresalePath, query);
    // One text serves two cases: a refusal that brings no message of its own, and a success
    // without an `item`.
    const QString notFound = QStringLiteral("Presale not found");
    const QJsonObject map = checkedPresaleReply(response, notFound);
    const QJsonValue item = map.value(QLatin1String("item"));
    // Success alone is not enough, as there is nothing to build the entity from unless `item` is
    // an object.
    if (!item.isObject())
        throw AppException(notFound);
    co_return PresaleEntity::fromJson(item.toObject());
}

QCoro::Task<QList<PresaleOrderEntity>> PresaleRemoteDataSourceImpl::getPresaleOrdersForAuthor(int presaleId)
{
    KeyValues query = presaleAction(QStringLiteral("presale_orders_for_author"));
    query.append({QStringLiteral("presale_id"), presaleId});
    const ApiResponse response = co_await m_client->get(kPresalePath, query);
    const QJsonObject map = checkedPresaleReply(response, QStringLiteral("Failed to load orders"));
    QList<PresaleOrderEntity> orders;
    // A missing `items`, or one that is no list, gives an empty result rather than an error.
    for (const QJsonObject &row : presaleItemList(map.value(QLatin1String("items"))))
        orders.append(PresaleOrderEntity::fromJson(row));
    co_return orders;
}

QCoro::Task<AuthorStatusEntity> PresaleRemoteDataSourceImpl::getAuthorStatus()
{
    const ApiResponse response = co_await m_client->get(kPresalePath, presaleAction(QStringLiteral("author_status")));
    const QJsonObject map = checkedPresaleReply(response, QStringLiteral("Failed to check author status"));
    const QJsonValue isAuthor = map.value(QLatin1String("is_author"));
    // Only the JSON true makes an author; a 1 or the text "true" reads as false. The id is read
    // whatever the flag says and may be absent.
    co_return AuthorStatusEntity{isAuthor.isBool() && isAuthor.toBool(), asInt(map.value(QLatin1String("author_id")))};
}

// `type` is taken by value so that the coroutine holds its own copy; a reference could outlive the
// caller's string once the coroutine is suspended.
QCoro::Task<bool> PresaleRemoteDataSourceImpl::getTermsStatus(QString type)
{
    KeyValues query = presaleAction(QStringLiteral("terms_status"));
    query.append({QStringLiteral("type"), type});
    const ApiResponse response = co_await m_client->get(kPresalePath, query);
    const QJsonObject map = checkedPresaleReply(response, QStringLiteral("Failed to check terms status"));
    const QJsonValue accepted = map.value(QLatin1String("accepted"));
    // As strict as the author flag: anything but the JSON true, a missing field included, means
    // not accepted.
    co_return accepted.isBool() && accepted.toBool();
}

// Not a coroutine itself: it hands on the task of `confirm`, so a refusal surfaces where the
// caller awaits that task.
QCoro::Task<QString> PresaleRemoteDataSourceImpl::acceptTerms(QString type)
{
    return confirm(QStringLiteral("accept_terms"), {{QStringLiteral("type"), type}},
                   QStringLiteral("Failed to accept terms"), QStringLiteral("Terms accepted"));
}

QCoro::Task<int> PresaleRemoteDataSourceImpl::createPresale(CreatePresaleParams params)
{
    const KeyValues query = presaleAction(QStringLiteral("create_presale"));
    const KeyValues fields = createPresaleFields(params);
    // Declared ahead of the branches so that both ways of sending share the check and the id
    // reading below.
    ApiResponse response;
    // A file needs a multipart request; without one the same fields go out as JSON. An empty path
    // counts as no cover.
    if (params.coverImagePath && !params.coverImagePath->isEmpty()) {
        MultipartFiles files;
        files.fileField = QStringLiteral("cover_image");
        files.filePath = *params.coverImagePath;
        response = co_await m_client->postMultipart(kPresalePath, fields, files, query);
    } else {
        response = co_await m_client->post(kPresalePath, JsonBody(fields), query);
    }
    const QJsonObject map = checkedPresaleReply(response, QStringLiteral("Failed to create presale"));
    // The caller gets the new presale's id, which the other presale calls here take as
    // `presaleId`.
    co_return newIdOf(map, QLatin1String("presale_id"), QStringLiteral("Missing presale_id in response"));
}

QCoro::Task<QString> PresaleRemoteDataSourceImpl::submitApproval(int presaleId)
{
    return confirm(QStringLiteral("submit_approval"), {{QStringLiteral("presale_id"), presaleId}},
                   QStringLiteral("Failed to submit presale for approval"), QStringLiteral("Submitted for approval"));
}

QCoro::Task<QString> PresaleRemoteDataSourceImpl::markPublicationStarted(int presaleId)
{
    return confirm(QStringLiteral("mark_publication_started"), {{QStringLiteral("presale_id"), presaleId}},
                   QStringLiteral("Failed to update publication status"),
                   QStringLiteral("Publication marked as started"));
}

QCoro::Task<QString> PresaleRemoteDataSourceImpl::requestAdvancePayment(int presaleId, double amount,
                                                                        std::optional<QString> notes)
{
    // The same path as `requestFullPayment`; the two differ only in the action and in the texts
    // for failure and success.
    return requestPayout(QStringLiteral("request_advance_payment"), presaleId, amount, std::move(notes),
                         QStringLiteral("Failed to request advance payment"),
                         QStringLiteral("Advance payment requested"));
}

QCoro::Task<QString> PresaleRemoteDataSourceImpl::requestFullPayment(int presaleId, double amount,
                                                                     std::optional<QString> notes)
{
    return requestPayout(QStringLiteral("request_full_payment"), presaleId, amount, std::move(notes),
                         QStringLiteral("Failed to request full payment"), QStringLiteral("Full payment requested"));
}

// Builds the body both payout requests share and leaves sending and checking to `confirm`. The
// notes have to be added before the body is moved away; nothing here is read after the moves.
QCoro::Task<QString> PresaleRemoteDataSourceImpl::requestPayout(QString action, int presaleId, double amount,
                                                                std::optional<QString> notes, QString fallback,
                                                                QString successText)
{
    KeyValues body{{QStringLiteral("presale_id"), presaleId}, {QStringLiteral("requested_amount"), amount}};
    addNotes(body, notes);
    return confirm(std::move(action), std::move(body), std::move(fallback), std::move(successText));
}

QCoro::Task<int> PresaleRemoteDataSourceImpl::placeOrder(PlaceOrderParams params)
{
    const KeyValues body{{QStringLiteral("presale_id"), params.presaleId},
                         {QStringLiteral("quantity"), params.quantity},
                         {QStringLiteral("shipping_name"), params.shippingName},
                         {QStringLiteral("shipping_phone"), params.shippingPhone},
                         {QStringLiteral("shipping_address"), params.shippingAddress}};
    const KeyValues query = presaleAction(QStringLiteral("place_order"));
    // The action travels in the query and the order itself in the JSON body.
    const ApiResponse response = co_await m_client->post(kPresalePath, JsonBody(body), query);
    const QJsonObject map = checkedPresaleReply(response, QStringLiteral("Failed to place order"));
    // Placing an order does not pay for it: the id returned here is what `processPayment` takes.
    co_return newIdOf(map, QLatin1String("order_id"), QStringLiteral("Missing order_id in response"));
}

// Reports a refused payment in the outcome instead of throwing. `checkedPresaleReply` would turn a
// short balance into an exception and lose the two amounts that come with it. Exceptions from the
// client itself are not caught and reach the caller.
QCoro::Task<PresalePaymentOutcome> PresaleRemoteDataSourceImpl::processPayment(int orderId)
{
    const KeyValues body{{QStringLiteral("order_id"), orderId}};
    const KeyValues query = presaleAction(QStringLiteral("process_payment"));
    const ApiResponse response = co_await m_client->post(kPresalePath, JsonBody(body), query);
    const QJsonObject map = ApiClient::asMap(response);
    PresalePaymentOutcome outcome;
    if (isSuccessful(map)) {
        outcome.success = true;
        outcome.message = replyMessageOrError(map, QStringLiteral("Payment successful"));
    } else if (asTextOrNull(map.value(QLatin1String("code"))) == QStringLiteral("insufficient_balance")) {
        outcome.insufficientBalance = true;
        outcome.message = replyMessageOrError(map, QStringLiteral("Insufficient wallet balance"));
        // Both amounts are passed on as read, and the difference is left to the caller: a balance
        // of 5 against a required 12.5 means 7.5 is missing.
        outcome.balance = asDouble(map.value(QLatin1String("balance")));
        outcome.required = asDouble(map.value(QLatin1String("required")));
    } else {
        // Any other refusal sets just the message and leaves the remaining fields at their
        // defaults, whatever code it carries.
        outcome.message = replyMessageOrError(map, QStringLiteral("Payment failed"));
    }
    co_return outcome;
}

QCoro::Task<QString> PresaleRemoteDataSourceImpl::requestRefund(int orderId, QString refundType,
                                                                std::optional<QString> notes)
{
    KeyValues body{{QStringLiteral("order_id"), orderId}, {QStringLiteral("refund_type"), refundType}};
    // Has to come before the body is moved into `confirm` below.
    addNotes(body, notes);
    return confirm(QStringLiteral("request_refund"), std::move(body), QStringLiteral("Failed to request refund"),
                   QStringLiteral("Refund requested"));
}

// The last step of the acknowledged actions. `fallback` and `successText` are read after the wait
// for the reply, so they are taken by value to live as long as the coroutine does.
QCoro::Task<QString> PresaleRemoteDataSourceImpl::confirm(QString action, KeyValues body, QString fallback,
                                                          QString successText)
{
    const KeyValues query = presaleAction(action);
    const ApiResponse response = co_await m_client->post(kPresalePath, JsonBody(body), query);
    // Throws on a refusal, with `fallback` as the text when the reply brings none, so the next
    // line runs only after success.
    const QJsonObject map = checkedPresaleReply(response, fallback);
    // The service's own words come first: a bare success after `accept_terms` returns "Terms
    // accepted", while one with the message "Done" returns "Done".
    co_return replyMessageOrError(map, successText);
}

} // namespace kiru
