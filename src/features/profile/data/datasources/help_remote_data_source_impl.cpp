/*
 * Asks the web service for help articles and support contacts and turns the JSON replies into
 * entities through the models. Both operations are coroutines that take the same path: await the
 * GET, read the reply as an object, check its success, then parse. A failed check throws, and the
 * exception reaches whoever awaits the task.
 */
#include "features/profile/data/datasources/help_remote_data_source_impl.h"

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "features/profile/data/models/help_faq_model.h"
#include "features/profile/data/models/support_contacts_model.h"

namespace kiru {

namespace {

const QString kFaqPath = QStringLiteral("/api/help-faq.php");
const QString kSupportContactPath = QStringLiteral("/api/support-contact.php");

} // namespace

HelpRemoteDataSourceImpl::HelpRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

QCoro::Task<QList<HelpFaqItem>> HelpRemoteDataSourceImpl::searchFaq(QString text)
{
    const QString query = text.trimmed();
    KeyValues parameters;
    // A text of spaces trims to nothing and sends no "search" parameter at all, which asks for
    // every article.
    if (!query.isEmpty())
        parameters.append({QStringLiteral("search"), query});
    const ApiResponse response = co_await m_api->get(kFaqPath, parameters);
    const QJsonObject reply = ApiClient::asMap(response);
    if (!isSuccessful(reply))
        throw AppException(QStringLiteral("Help search failed"));
    co_return HelpFaqModel::listFromReply(reply);
}

// The comparison is with the JSON boolean, so a missing `success`, a 1 or the string "true" throws
// as well.
QCoro::Task<SupportContactsUpdate> HelpRemoteDataSourceImpl::getSupportContacts()
{
    const ApiResponse response = co_await m_api->get(kSupportContactPath);
    const QJsonObject reply = ApiClient::asMap(response);
    // Only an answer that says it is valid names contacts.
    if (reply.value(QLatin1String("success")) != QJsonValue(true))
        throw AppException(QStringLiteral("No support contacts"));
    co_return SupportContactsModel::fromJson(reply);
}

} // namespace kiru
