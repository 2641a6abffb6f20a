/*
 * Reads and changes the user's delivery enquiries over one service path: the list by GET, the
 * three actions by POST. Each method awaits the client and passes the response through
 * deliveryReply(), which either returns the reply's map or throws an AppException with a text for
 * the user. The code after that call can therefore count on a successful reply. The actions return
 * a message to show, not the changed enquiry.
 */
#include "features/delivery/data/datasources/delivery_remote_data_source.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "features/delivery/data/models/delivery_enquiry_model.h"

namespace kiru {

namespace {

const QString kDeliveryPath = QStringLiteral("/api/delivery-enquiry.php");

// How a refused reply explains itself: the list reads only `error`, the
// actions `error`, then `message`.
enum class DeliveryRefusalText { errorOnly, errorThenMessage };

// The reply as a map when it succeeded. A body that is no JSON object, or
// whose `success` is not true, throws the reply's own text or `fallback`.
QJsonObject deliveryReply(const ApiResponse &response, const QString &fallback, DeliveryRefusalText texts)
{
    // The type is checked before the conversion because a QVariant of another type would turn into
    // an empty object without any sign of it. Both throws here pass on the HTTP status.
    if (response.body.metaType().id() != QMetaType::QJsonObject)
        throw AppException(fallback, response.statusCode);
    QJsonObject map = response.body.toJsonObject();
    if (isSuccessful(map))
        return map;
    // For a refused reply with only the message "Closed", an action throws "Closed" while the list
    // throws its fallback text.
    std::optional<QString> text = asTextOrNull(map.value(QLatin1String("error")));
    if (!text && texts == DeliveryRefusalText::errorThenMessage)
        text = asTextOrNull(map.value(QLatin1String("message")));
    throw AppException(text.value_or(fallback), response.statusCode);
}

} // namespace

DeliveryRemoteDataSource::DeliveryRemoteDataSource(std::shared_ptr<ApiClient> client) : m_client(std::move(client)) {}

QCoro::Task<DeliveryEnquiriesResult> DeliveryRemoteDataSource::getMyEnquiries()
{
    const ApiResponse response = co_await m_client->get(kDeliveryPath);
    const QJsonObject map =
        deliveryReply(response, QStringLiteral("Failed to load delivery enquiries"), DeliveryRefusalText::errorOnly);
    DeliveryEnquiriesResult result;
    const QJsonValue paymentInfo = map.value(QLatin1String("payment_info"));
    if (paymentInfo.isObject())
        result.paymentInfo = paymentInfo.toObject();
    const QJsonValue enquiries = map.value(QLatin1String("enquiries"));
    // A reply without an `enquiries` array gives an empty list, not an error. A single row that is
    // no object is treated more strictly: it ends the whole call, so a list is never returned with
    // rows silently left out.
    if (enquiries.isArray()) {
        const QJsonArray rows = enquiries.toArray();
        result.enquiries.reserve(rows.size());
        for (const auto &row : rows) {
            if (!row.isObject())
                throwUnexpectedReply();
            result.enquiries.append(DeliveryEnquiryModel::fromJson(row.toObject()));
        }
    }
    co_return result;
}

// The parameters come by value and the body is a named local, so both live in the coroutine frame
// while the request is awaited.
QCoro::Task<QString> DeliveryRemoteDataSource::submitEnquiry(SubmitDeliveryEnquiryParams params)
{
    const JsonBody body(DeliveryEnquiryModel::enquiryBody(params));
    const ApiResponse response = co_await m_client->post(kDeliveryPath, body);
    const QJsonObject map = deliveryReply(response, QStringLiteral("Failed to submit delivery enquiry"),
                                          DeliveryRefusalText::errorThenMessage);
    co_return replyMessage(map, QStringLiteral("Delivery enquiry submitted successfully."));
}

QCoro::Task<QString> DeliveryRemoteDataSource::submitPaymentProof(SubmitDeliveryPaymentProofParams params)
{
    MultipartFiles files;
    files.fileField = QStringLiteral("payment_screenshot");
    // Only the path of the screenshot is handed over, so the file has to be there when the request
    // is made.
    files.filePath = params.screenshotPath;
    const KeyValues fields = DeliveryEnquiryModel::paymentProofFields(params);
    const ApiResponse response = co_await m_client->postMultipart(kDeliveryPath, fields, files);
    const QJsonObject map = deliveryReply(response, QStringLiteral("Failed to submit payment proof"),
                                          DeliveryRefusalText::errorThenMessage);
    co_return replyMessage(map, QStringLiteral("Payment proof submitted for review."));
}

QCoro::Task<QString> DeliveryRemoteDataSource::rejectQuote(int enquiryId, std::optional<QString> reason)
{
    KeyValues fields{{QStringLiteral("action"), QStringLiteral("reject_quote")},
                     {QStringLiteral("enquiry_id"), enquiryId}};
    // An absent and an empty reason are treated alike: the field is left out. A reason of blanks
    // only is not empty and is sent as it is.
    if (reason && !reason->isEmpty())
        fields.append({QStringLiteral("reason"), *reason});
    const JsonBody body(fields);
    const ApiResponse response = co_await m_client->post(kDeliveryPath, body);
    const QJsonObject map =
        deliveryReply(response, QStringLiteral("Failed to decline quote"), DeliveryRefusalText::errorThenMessage);
    co_return replyMessage(map, QStringLiteral("Quote offer declined."));
}

} // namespace kiru
