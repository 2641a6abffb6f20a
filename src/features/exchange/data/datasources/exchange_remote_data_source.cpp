#include "features/exchange/data/datasources/exchange_remote_data_source.h"

#include <QFile>
#include <QJsonValue>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/platform/run_temp_folder.h"
#include "core/utils/json_parse.h"
#include "core/utils/key_values.h"
#include "features/exchange/data/models/exchange_models.h"

namespace kiru {

namespace {

const QString kExchangesPath = QStringLiteral("/api/exchanges.php");
const QString kExchangeOffersPath = QStringLiteral("/api/exchange-offers.php");

// The reply as a map when `success` is the JSON true; otherwise the failure
// with the reply's own text.
QJsonObject exchangeReply(const ApiResponse &response)
{
    QJsonObject reply = ApiClient::asMap(response);
    if (!isSuccessful(reply))
        throw AppException(replyMessageOrError(reply, requestFailedText()), response.statusCode);
    return reply;
}

// The photos are large: the body is written once, off the GUI thread, into
// a file of its own that the request is sent from, so the photos are never
// held whole as text; the params are let go as soon as it is written.
QCoro::Task<JsonBody> createBodyInFile(CreateExchangeParams params)
{
    // In the run's own folder, which a later start clears if this run
    // crashes with the photos still in it.
    const QString folder = runTempFolder();
    auto file = folder.isEmpty() ? std::make_shared<QTemporaryFile>()
                                 : std::make_shared<QTemporaryFile>(folder + QStringLiteral("/swap-photos-XXXXXX"));
    if (!file->open())
        throw AppException(QStringLiteral("Could not prepare the photos for sending."));
    // The worker writes through a file of its own: the one the request is
    // sent from stays on this thread, and a request given up meanwhile
    // leaves the worker nothing to touch.
    QFuture<std::optional<QString>> writing =
        QtConcurrent::run([params = std::move(params), name = file->fileName()]() -> std::optional<QString> {
            QFile out(name);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return QStringLiteral("Could not prepare the photos for sending.");
            std::optional<QString> failure = ExchangeModels::writeCreateBody(params, out);
            out.close();
            if (!failure && out.error() != QFileDevice::NoError)
                failure = QStringLiteral("Could not prepare the photos for sending.");
            return failure;
        });
    if (const std::optional<QString> failure = co_await writing)
        throw AppException(*failure);
    co_return JsonBody::fromFile(std::move(file));
}

} // namespace

ExchangeRemoteDataSourceImpl::ExchangeRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QList<ExchangeListItemEntity> ExchangeRemoteDataSourceImpl::listRows(const QJsonObject &reply)
{
    QJsonValue rows = reply.value(QLatin1String("data"));
    if (rows.isNull() || rows.isUndefined())
        rows = reply.value(QLatin1String("items"));
    return ExchangeModels::listFromJson(rows);
}

QCoro::Task<QList<ExchangeListItemEntity>> ExchangeRemoteDataSourceImpl::getExchanges()
{
    const ApiResponse response = co_await m_client->get(kExchangesPath);
    co_return listRows(exchangeReply(response));
}

QCoro::Task<QList<ExchangeListItemEntity>> ExchangeRemoteDataSourceImpl::getMyExchanges()
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("my_exchanges")}};
    const ApiResponse response = co_await m_client->get(kExchangesPath, query);
    co_return listRows(exchangeReply(response));
}

QCoro::Task<ExchangeDetailEntity> ExchangeRemoteDataSourceImpl::getExchangeDetail(int id)
{
    const KeyValues query{{QStringLiteral("id"), id}};
    const ApiResponse response = co_await m_client->get(kExchangesPath, query);
    const QJsonObject reply = exchangeReply(response);
    const QJsonValue data = reply.value(QLatin1String("data"));
    if (!data.isObject())
        throw AppException(QStringLiteral("Exchange not found"), response.statusCode);
    const QJsonValue owner = reply.value(QLatin1String("is_owner"));
    co_return ExchangeModels::detailFromJson(data.toObject(), owner.isBool() && owner.toBool());
}

QCoro::Task<CreateExchangeResult> ExchangeRemoteDataSourceImpl::createExchange(CreateExchangeParams params)
{
    JsonBody body;
    if (params.photos.isEmpty()) {
        body = JsonBody(ExchangeModels::createBody(params));
        params = CreateExchangeParams();
    } else {
        body = co_await createBodyInFile(std::move(params));
    }
    const ApiResponse response = co_await m_client->post(kExchangesPath, std::move(body));
    const QJsonObject reply = exchangeReply(response);
    CreateExchangeResult result;
    result.exchangeId = asInt(reply.value(QLatin1String("exchange_id")));
    const QJsonValue data = reply.value(QLatin1String("data"));
    if (!result.exchangeId && data.isObject())
        result.exchangeId = asInt(data.toObject().value(QLatin1String("exchange_id")));
    result.message = asTextOrNull(reply.value(QLatin1String("message")));
    co_return result;
}

QCoro::Task<QString> ExchangeRemoteDataSourceImpl::cancelExchange(int id)
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("cancel")}, {QStringLiteral("id"), id}};
    const ApiResponse response = co_await m_client->post(kExchangesPath, JsonBody(), query);
    co_return replyMessageOrError(exchangeReply(response), QStringLiteral("Cancelled"));
}

QCoro::Task<QString> ExchangeRemoteDataSourceImpl::makeOffer(MakeExchangeOfferParams params)
{
    const KeyValues body{{QStringLiteral("exchange_id"), params.exchangeId},
                         {QStringLiteral("offered_title"), params.offeredTitle}};
    const ApiResponse response = co_await m_client->post(kExchangeOffersPath, JsonBody(body));
    co_return replyMessageOrError(exchangeReply(response), QStringLiteral("Offer sent"));
}

} // namespace kiru
