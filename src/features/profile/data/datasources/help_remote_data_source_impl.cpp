#include "features/profile/data/datasources/help_remote_data_source.h"

#include <QJsonArray>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/network/request_error.h"

namespace kiru {

namespace {

const QString kFaqPath = QStringLiteral("/api/help-faq.php");
const QString kSupportContactPath = QStringLiteral("/api/support-contact.php");

// A text field of an article: null or missing reads as "", any other type
// makes the whole reply unusable.
QString articleText(const QJsonObject &article, QLatin1String key)
{
    const QJsonValue value = article.value(key);
    if (value.isString())
        return value.toString();
    if (value.isUndefined() || value.isNull())
        return QString();
    throw FormatError(QStringLiteral("Unexpected help article"));
}

HelpFaqItem articleOf(const QJsonObject &article)
{
    articleText(article, QLatin1String("id")); // an id must be text too, though it is not kept
    return {articleText(article, QLatin1String("category")), articleText(article, QLatin1String("question")),
            articleText(article, QLatin1String("answer"))};
}

} // namespace

HelpRemoteDataSource::HelpRemoteDataSource(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

QList<HelpFaqItem> HelpRemoteDataSource::itemsOf(const QJsonObject &reply)
{
    QList<HelpFaqItem> items;
    const QJsonValue list = reply.value(QLatin1String("items"));
    if (!list.isArray())
        return items;
    for (const QJsonValue &entry : list.toArray()) {
        if (entry.isObject())
            items.append(articleOf(entry.toObject()));
    }
    return items;
}

QCoro::Task<QList<HelpFaqItem>> HelpRemoteDataSource::searchFaq(QString text)
{
    const QString query = text.trimmed();
    KeyValues parameters;
    if (!query.isEmpty())
        parameters.append({QStringLiteral("search"), query});
    const ApiResponse response = co_await m_api->get(kFaqPath, parameters);
    const QJsonObject reply = ApiClient::asMap(response);
    if (!isSuccessful(reply))
        throw AppException(QStringLiteral("Help search failed"));
    co_return itemsOf(reply);
}

QCoro::Task<QJsonObject> HelpRemoteDataSource::supportContact()
{
    const ApiResponse response = co_await m_api->get(kSupportContactPath);
    co_return ApiClient::asMap(response);
}

} // namespace kiru
