/*
 * Talks to the single seller endpoint, where an `action` in the query picks the operation. Reads
 * go through sellerAction and then a row reader, simple changes go through sellerPost, and saving
 * a listing builds its own request because its body may carry images. Replies are checked by
 * successfulMap before any field is read, and errors leave as exceptions through the awaited
 * tasks.
 */
#include "features/selling/data/datasources/selling_remote_data_source.h"

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/network/request_error.h"
#include "core/utils/json_parse.h"
#include "core/utils/key_values.h"
#include "core/utils/optional_values.h"
#include "features/selling/data/models/seller_records_json.h"

namespace kiru {

namespace {

const QString kSellerPath = QStringLiteral("/api/seller-books-api.php");

// Gives a value even when the optional is absent, so the members built from it are present in both
// body forms.
QString trimmedOrEmpty(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString(QLatin1String(""));
}

QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The members of a saved listing, in the order the web service documents
// them. A JSON body keeps numbers, flags and nulls; a multipart body sends
// every value as text and leaves out what a JSON body would send as null.
KeyValues listingMembers(const SellBookParams &params, bool asJson)
{
    // An edition of 2 becomes the number 2 in a JSON body and the text "2" in a multipart one.
    const auto number = [asJson](int value) { return asJson ? QVariant(value) : QVariant(QString::number(value)); };
    KeyValues members;
    // Follows the same rule as SellBookParams::isUpdate(): a bookId of 0 is left out here and also
    // selects the create action, so body and query agree.
    if (isPositive(params.bookId))
        members.append({QStringLiteral("book_id"), number(*params.bookId)});
    members.append({QStringLiteral("title"), params.title.trimmed()});
    // Only presence is tested, with no range check as for book_id, so an authorId of 0 would be
    // sent.
    if (params.authorId)
        members.append({QStringLiteral("author_id"), number(*params.authorId)});
    members.append({QStringLiteral("author_name"), params.authorName.trimmed()});
    members.append({QStringLiteral("category"), params.category.trimmed()});
    members.append({QStringLiteral("condition"), params.condition});
    // Unlike language below, price is a member of both bodies even when absent: a null in JSON, a
    // string in multipart.
    if (asJson)
        members.append({QStringLiteral("price"), params.price ? QVariant(*params.price) : QVariant()});
    else
        members.append(
            {QStringLiteral("price"), params.price ? QVariant(*params.price) : QVariant(QString(QLatin1String("")))});
    members.append({QStringLiteral("is_negotiable"),
                    asJson ? QVariant(params.isNegotiable) : QVariant(flagText(params.isNegotiable))});
    members.append({QStringLiteral("location_city"), params.locationCity});
    members.append({QStringLiteral("location_area"), trimmedOrEmpty(params.locationArea)});
    // An absent language is sent as a null in JSON but is left out of a multipart body.
    if (params.language || asJson)
        members.append({QStringLiteral("language"), params.language ? QVariant(*params.language) : QVariant()});
    members.append({QStringLiteral("description"), trimmedOrEmpty(params.description)});
    // Edition and publication year are left out of both body forms when absent; neither is sent as
    // a null.
    if (params.edition)
        members.append({QStringLiteral("edition"), number(*params.edition)});
    if (params.publicationYear)
        members.append({QStringLiteral("publication_year"), number(*params.publicationYear)});
    members.append({QStringLiteral("author_is_translator"),
                    asJson ? QVariant(params.authorIsTranslator) : QVariant(flagText(params.authorIsTranslator))});
    return members;
}

// T is deduced from the reader passed in, so a caller names only the function. Rows keep the order
// of the array that objectList returns.
template <typename T> QList<T> readRows(const QJsonObject &map, T (*read)(const QJsonObject &))
{
    const QJsonArray rows = objectList(map, QLatin1String("items"));
    QList<T> out;
    out.reserve(rows.size());
    for (const QJsonValue row : rows)
        out.append(read(row.toObject()));
    return out;
}

} // namespace

SellingRemoteDataSourceImpl::SellingRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

// Both QLatin1String arguments are views that do not own their text, and defaultError is used
// after the await. Pass string literals, as the callers here do, or text that outlives the task.
QCoro::Task<QJsonObject> SellingRemoteDataSourceImpl::sellerAction(QLatin1String action, QLatin1String defaultError,
                                                                   std::optional<int> bookId)
{
    KeyValues query{{QStringLiteral("action"), QString(action)}};
    if (isPositive(bookId))
        query.append({QStringLiteral("book_id"), *bookId});
    const ApiResponse response = co_await m_client->get(kSellerPath, query);
    co_return successfulMap(response, QString(defaultError));
}

// The action travels in the query and the id in the JSON body, unlike sellerAction, which puts
// both in the query.
QCoro::Task<> SellingRemoteDataSourceImpl::sellerPost(QLatin1String action, int bookId, QLatin1String defaultError)
{
    const JsonBody body(KeyValues{{QStringLiteral("book_id"), bookId}});
    const KeyValues query{{QStringLiteral("action"), QString(action)}};
    const ApiResponse response = co_await m_client->post(kSellerPath, body, query);
    // The returned map is dropped on purpose: the call is made for its check, which throws when
    // the reply reports a failure.
    successfulMap(response, QString(defaultError));
}

QCoro::Task<QList<SellerListingEntity>> SellingRemoteDataSourceImpl::getMyListings()
{
    const QJsonObject map = co_await sellerAction(QLatin1String("my"), QLatin1String("Failed to load listings"));
    co_return readRows(map, &sellerListingFromJson);
}

QCoro::Task<> SellingRemoteDataSourceImpl::markSold(int bookId)
{
    // Awaiting makes this task finish only after the reply is checked, and passes an exception on
    // to the caller.
    co_await sellerPost(QLatin1String("mark_sold"), bookId, QLatin1String("Failed to mark as sold"));
}

QCoro::Task<QList<BuyerInterestEntity>> SellingRemoteDataSourceImpl::getMyInterests()
{
    const QJsonObject map =
        co_await sellerAction(QLatin1String("interests"), QLatin1String("Failed to load interests"));
    co_return readRows(map, &buyerInterestFromJson);
}

QCoro::Task<> SellingRemoteDataSourceImpl::removeInterest(int bookId)
{
    co_await sellerPost(QLatin1String("remove_interest"), bookId, QLatin1String("Failed to remove interest"));
}

// An absent, zero or negative bookId puts no book_id in the query, which asks for the buyers of
// all the seller's listings.
QCoro::Task<QList<InterestedBuyerEntity>> SellingRemoteDataSourceImpl::getInterestedBuyers(std::optional<int> bookId)
{
    const QJsonObject map = co_await sellerAction(QLatin1String("interested_buyers"),
                                                  QLatin1String("Failed to load interested buyers"), bookId);
    co_return readRows(map, &interestedBuyerFromJson);
}

QCoro::Task<SellerDashboardCounts> SellingRemoteDataSourceImpl::getDashboardCounts()
{
    const QJsonObject map =
        co_await sellerAction(QLatin1String("dashboard"), QLatin1String("Failed to load dashboard"));
    const QJsonValue counts = map.value(QLatin1String("counts"));
    // Missing or null counts mean zeros, while another non-object, such as an array, is an error.
    // This test must come first, since null also fails isObject(); without the second test,
    // toObject() would turn a malformed value into an empty object and show it as zeros.
    if (counts.isUndefined() || counts.isNull())
        co_return SellerDashboardCounts{};
    if (!counts.isObject())
        throwUnexpectedReply();
    co_return dashboardCountsFromJson(counts.toObject());
}

// Takes the parameters by value so the coroutine frame owns them while the request is under way.
// Creating and updating share this path and differ in the action and in whether book_id is sent.
QCoro::Task<int> SellingRemoteDataSourceImpl::createOrUpdateListing(SellBookParams params)
{
    const KeyValues query{
        {QStringLiteral("action"), params.isUpdate() ? QStringLiteral("update") : QStringLiteral("create")}};
    ApiResponse response;
    // Without images the listing goes as JSON with typed values; a single image path switches the
    // whole request to multipart, where the fields are built in their text form.
    if (params.images.isEmpty()) {
        const JsonBody body(listingMembers(params, true));
        response = co_await m_client->post(kSellerPath, body, query);
    } else {
        const KeyValues fields = listingMembers(params, false);
        MultipartFiles files;
        files.multiFilePaths = params.images;
        response = co_await m_client->postMultipart(kSellerPath, fields, files, query);
    }
    const QJsonObject map = successfulMap(response, QStringLiteral("Failed to save listing"));
    // A missing book_id reads as 0 and is rejected below, so a returned id is at least 1. This
    // holds for updates too: the reply must name the id even though the caller already knows it.
    const int id = asIntOr(map.value(QLatin1String("book_id")));
    if (id <= 0)
        throw AppException(replyMessage(map, QStringLiteral("Missing book_id in response")));
    co_return id;
}

} // namespace kiru
