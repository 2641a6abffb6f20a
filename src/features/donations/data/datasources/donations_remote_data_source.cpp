#include "features/donations/data/datasources/donations_remote_data_source.h"

#include "core/network/api_client.h"
#include "core/network/reply_envelope.h"
#include "features/community/data/datasources/community_reply.h"

namespace kiru {

namespace {

const QString kDonateBooksPath = QStringLiteral("/api/donate-books-api.php");

} // namespace

DonationsRemoteDataSourceImpl::DonationsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<> DonationsRemoteDataSourceImpl::submitDonateBooks(DonateBookParams params)
{
    // Every member goes, empty texts included, in the order the service lists them.
    const JsonBody body(KeyValues{{QStringLiteral("donor_name"), params.donorName},
                                  {QStringLiteral("donor_email"), params.donorEmail},
                                  {QStringLiteral("donor_phone"), params.donorPhone},
                                  {QStringLiteral("donor_city"), params.donorCity},
                                  {QStringLiteral("donor_address"), params.donorAddress},
                                  {QStringLiteral("number_of_books"), params.numberOfBooks},
                                  {QStringLiteral("book_details"), params.bookDetails},
                                  {QStringLiteral("book_condition"), params.bookCondition},
                                  {QStringLiteral("preferred_pickup_date"), params.preferredPickupDate},
                                  {QStringLiteral("notes"), params.notes}});
    const ApiResponse response = co_await m_client->post(kDonateBooksPath, body);
    communityReply(response, QStringLiteral("Failed to submit donation"));
}

} // namespace kiru
