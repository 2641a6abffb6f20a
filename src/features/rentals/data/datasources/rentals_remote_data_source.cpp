#include "features/rentals/data/datasources/rentals_remote_data_source.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "features/rentals/data/models/rental_models.h"

namespace kiru {

namespace {

const QString kRentalsPath = QStringLiteral("/api/rentals-api.php");

// The reply as a map when its `success` is the JSON true; otherwise throws
// its `message`, else its `error`, else `fallback`.
QJsonObject rentalsReply(const ApiResponse &response, const QString &fallback)
{
    QJsonObject map = ApiClient::asMap(response);
    if (!isSuccessful(map))
        throw AppException(replyMessageOrError(map, fallback), response.statusCode);
    return map;
}

// The value of the first of the keys that is present and not null.
QJsonValue firstPresentRentalsKey(const QJsonObject &map, std::initializer_list<QLatin1String> keys)
{
    for (const QLatin1String key : keys) {
        QJsonValue value = map.value(key);
        if (!value.isUndefined() && !value.isNull())
            return value;
    }
    return QJsonValue();
}

// The objects of a list value, in order; anything that is no list is none.
QList<QJsonObject> rentalsItemList(const QJsonValue &value)
{
    QList<QJsonObject> rows;
    if (!value.isArray())
        return rows;
    const QJsonArray list = value.toArray();
    for (const QJsonValue row : list) {
        if (row.isObject())
            rows.append(row.toObject());
    }
    return rows;
}

QList<RentalTransactionEntity> rentalTransactions(const QJsonValue &value)
{
    QList<RentalTransactionEntity> transactions;
    for (const QJsonObject &row : rentalsItemList(value))
        transactions.append(RentalTransactionModel::fromJson(row));
    return transactions;
}

KeyValues rentalsAction(const QString &action)
{
    return {{QStringLiteral("action"), action}};
}

} // namespace

RentalsRemoteDataSourceImpl::RentalsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<QList<RentalListItemEntity>> RentalsRemoteDataSourceImpl::getRentals()
{
    const ApiResponse response = co_await m_client->get(kRentalsPath);
    const QJsonObject map = rentalsReply(response, QStringLiteral("Failed to load rentals"));
    QList<RentalListItemEntity> items;
    const QJsonValue rows =
        firstPresentRentalsKey(map, {QLatin1String("items"), QLatin1String("data"), QLatin1String("books")});
    for (const QJsonObject &row : rentalsItemList(rows))
        items.append(RentalListItemModel::fromJson(row));
    co_return items;
}

QCoro::Task<RentalDetailEntity> RentalsRemoteDataSourceImpl::getRentalDetail(int rentalBookId)
{
    const KeyValues query{{QStringLiteral("id"), rentalBookId}};
    const ApiResponse response = co_await m_client->get(kRentalsPath, query);
    const QJsonObject map = rentalsReply(response, QStringLiteral("Failed to load"));
    const QJsonValue item = firstPresentRentalsKey(map, {QLatin1String("item"), QLatin1String("book")});
    if (!item.isObject())
        throw AppException(QStringLiteral("Rental not found"), response.statusCode);
    co_return RentalDetailModel::fromJson(item.toObject(), map.value(QLatin1String("is_owner")),
                                          map.value(QLatin1String("my_rental")),
                                          map.value(QLatin1String("payment_info")));
}

QCoro::Task<QString> RentalsRemoteDataSourceImpl::requestRental(RentalRequestParams params)
{
    MultipartFiles files;
    files.fileField = QStringLiteral("payment_screenshot");
    files.filePath = params.screenshotPath;
    const KeyValues fields = RentalRequestModel::toFields(params);
    const KeyValues query = rentalsAction(QStringLiteral("request"));
    const ApiResponse response = co_await m_client->postMultipart(kRentalsPath, fields, files, query);
    const QJsonObject map = rentalsReply(response, QStringLiteral("Failed to send request"));
    co_return replyMessage(map, QStringLiteral("Request sent"));
}

QCoro::Task<MyRentalsHub> RentalsRemoteDataSourceImpl::getMyRentalsHub()
{
    const KeyValues query = rentalsAction(QStringLiteral("mine"));
    const ApiResponse response = co_await m_client->get(kRentalsPath, query);
    const QJsonObject map = rentalsReply(response, requestFailedText());
    MyRentalsHub hub;
    const QJsonValue listings =
        firstPresentRentalsKey(map, {QLatin1String("books"), QLatin1String("items"), QLatin1String("data")});
    for (const QJsonObject &row : rentalsItemList(listings))
        hub.listings.append(MyRentalModel::fromJson(row));
    hub.incoming = rentalTransactions(map.value(QLatin1String("incoming")));
    hub.renting = rentalTransactions(map.value(QLatin1String("requests")));
    co_return hub;
}

QCoro::Task<> RentalsRemoteDataSourceImpl::toggleRentalStatus(int rentalBookId, QString status)
{
    const JsonBody body(
        KeyValues{{QStringLiteral("rental_book_id"), rentalBookId}, {QStringLiteral("status"), status}});
    const KeyValues query = rentalsAction(QStringLiteral("update_status"));
    const ApiResponse response = co_await m_client->post(kRentalsPath, body, query);
    rentalsReply(response, QStringLiteral("Failed to update status"));
}

QCoro::Task<int> RentalsRemoteDataSourceImpl::createOrUpdateRental(RentalFormParams params)
{
    const bool create = params.isCreate();
    const KeyValues query = rentalsAction(create ? QStringLiteral("create") : QStringLiteral("update"));
    const QString coverPath = params.coverPath.value_or(QString());
    ApiResponse response;
    // Only a create uploads a cover; an update sends JSON whatever it holds.
    if (create && !coverPath.isEmpty()) {
        MultipartFiles files;
        files.fileField = QStringLiteral("cover_image");
        files.filePath = coverPath;
        const KeyValues fields = RentalFormModel::toMultipartFields(params);
        response = co_await m_client->postMultipart(kRentalsPath, fields, files, query);
    } else {
        const JsonBody body(RentalFormModel::toJsonBody(params));
        response = co_await m_client->post(kRentalsPath, body, query);
    }
    const QJsonObject map = rentalsReply(response, QStringLiteral("Failed to save rental"));
    std::optional<int> id = asInt(map.value(QLatin1String("rental_book_id")));
    if (!id)
        id = params.rentalBookId;
    if (!id || *id <= 0)
        throw AppException(replyMessageOrError(map, QStringLiteral("Missing rental_book_id in response")),
                           response.statusCode);
    co_return *id;
}

QCoro::Task<QString> RentalsRemoteDataSourceImpl::approveRequest(int transactionId)
{
    return postTransactionAction(QStringLiteral("approve_request"), transactionId, QString());
}

QCoro::Task<QString> RentalsRemoteDataSourceImpl::rejectRequest(int transactionId, QString reason)
{
    return postTransactionAction(QStringLiteral("reject_request"), transactionId, std::move(reason));
}

QCoro::Task<QString> RentalsRemoteDataSourceImpl::returnRental(int transactionId)
{
    return postTransactionAction(QStringLiteral("return_rental"), transactionId, QString());
}

QCoro::Task<QString> RentalsRemoteDataSourceImpl::postTransactionAction(QString action, int transactionId,
                                                                        QString reason)
{
    KeyValues fields{{QStringLiteral("transaction_id"), transactionId}};
    const QString trimmedReason = reason.trimmed();
    if (!trimmedReason.isEmpty())
        fields.append({QStringLiteral("reason"), trimmedReason});
    const JsonBody body(fields);
    const KeyValues query = rentalsAction(action);
    const ApiResponse response = co_await m_client->post(kRentalsPath, body, query);
    const QJsonObject map = rentalsReply(response, requestFailedText());
    co_return replyMessage(map, QStringLiteral("Done"));
}

} // namespace kiru
