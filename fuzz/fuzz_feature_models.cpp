// The features' reply models: every reader that turns a reply object into an
// entity, given the decoded body and every object inside it down to three
// levels (a list's rows, a row's nested author). Besides not crashing, each
// reader gives the same entity twice for the same object, and a post's link
// only ever opens a page of this app.

#include <QJsonArray>
#include <QJsonDocument>
#include <concepts>
#include <optional>

#include "core/network/api_client.h"
#include "core/network/request_error.h"
#include "features/auth/data/models/user_model.h"
#include "features/author_books/data/models/author_book_model.h"
#include "features/author_registration/data/models/author_registration_model.h"
#include "features/books/data/models/book_model.h"
#include "features/catalog/domain/entities/catalog_entities.h"
#include "features/delivery/data/models/delivery_enquiry_model.h"
#include "features/home/data/mappers/home_feed_mapper.h"
#include "features/moderation/data/models/blocked_user_model.h"
#include "features/pdfs/data/models/pdf_resource_model.h"
#include "features/posts/data/models/post_model.h"
#include "features/posts/domain/entities/content_link.h"
#include "features/presales/domain/entities/presale_entities.h"
#include "features/profile/data/models/help_faq_model.h"
#include "features/profile/data/models/notification_model.h"
#include "features/profile/data/models/support_contacts_model.h"
#include "features/public_resources/domain/public_resource.h"
#include "features/rentals/data/models/rental_models.h"
#include "features/wallet/domain/entities/wallet_entities.h"
#include "fuzz_support.h"

using namespace kiru;
using namespace kiru::fuzz;

namespace {

// Appends an object before the objects inside it, so the list starts with the outermost one.
// Values that are neither object nor array add nothing.
void collectObjects(const QJsonValue &value, int depth, QList<QJsonObject> &objects)
{
    // Arrays use up a level too. In {"data":[{"author":{}}]} the root is at depth 0, the array at
    // 1, the row at 2 and the author at 3, which is the last depth still collected.
    if (depth > 3)
        return;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        objects.append(object);
        for (auto it = object.begin(); it != object.end(); ++it)
            collectObjects(it.value(), depth + 1, objects);
    } else if (value.isArray()) {
        for (const QJsonValue &item : value.toArray())
            collectObjects(item, depth + 1, objects);
    }
}

// Reads the object twice: the same answer both times. A reader may refuse
// an object it cannot make sense of (a FormatError, which its caller turns
// into a failure); then it refuses it again.
template <typename Read> void readTwice(const QJsonObject &object, Read read, const char *what)
{
    // Wraps the entity in an optional so that a refusal can be compared like a result. Where a
    // reader itself returns an optional, std::optional(...) copies it instead of nesting it, so
    // its empty result counts the same as a refusal. Exceptions other than FormatError pass
    // through and end the run.
    const auto attempt = [&] {
        try {
            return std::optional(read(object));
        } catch (const FormatError &) {
            // Both returns of the lambda must have one type, which std::nullopt would not give.
            // The operand of decltype is not evaluated, so the reader is not run again here.
            return decltype(std::optional(read(object)))();
        }
    };
    const auto first = attempt();
    const auto second = attempt();
    const QString shown = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    // Comes before the comparison of entities: a reader that accepts once and refuses once would
    // otherwise slip past the test for two values below.
    require(first.has_value() == second.has_value(), what, shown);
    // An entity type without operator== is checked only for accepting or refusing alike; if
    // constexpr keeps the comparison from being compiled for it.
    if constexpr (std::equality_comparable<typename decltype(first)::value_type>) {
        if (first && second)
            require(*first == *second, what, shown);
    }
}

// An empty location passes, as a link that leads nowhere. A leading "//" is refused because URL
// rules read what follows it as a host, and "://" is refused anywhere in the text, even inside a
// query.
void checkLink(const ContentLink &link)
{
    // An app path: one leading "/", never an address of another site.
    require(link.location.isEmpty() ||
                (link.location.startsWith(QLatin1Char('/')) && !link.location.startsWith(QLatin1String("//")) &&
                 !link.location.contains(QLatin1String("://"))),
            "a post's link opens only a page of this app", link.location);
}

} // namespace

// libFuzzer calls this once per input. The body is decoded to one root object, the objects inside
// are gathered, and each of them goes through every reader below.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QJsonObject root;
    try {
        root = ApiClient::decodeJsonMap(QVariant(body));
    } catch (const FormatError &) {
        // A refused body holds no object to read. Returning 0 marks it as an ordinary input, not a
        // finding.
        return 0;
    }
    QList<QJsonObject> objects;
    // The root is collected at depth 0, so the list is never empty.
    collectObjects(QJsonValue(root), 0, objects);
    for (const QJsonObject &object : objects) {
        // Each reader gets each object, whatever it describes, so most fields it looks for are
        // absent or of another type. The name given here is what the report prints when the two
        // readings differ.
        readTwice(object, &UserModel::fromJson, "user");
        readTwice(object, &AuthorBookModel::fromJson, "author book");
        readTwice(object, &AuthorRegistrationModel::fromJson, "author registration");
        readTwice(object, &BookModel::fromJson, "book");
        readTwice(object, &AuthorListItemEntity::fromJson, "author list item");
        readTwice(object, &DealEntity::fromJson, "deal");
        readTwice(object, &NewReleasedEntity::fromJson, "new release");
        readTwice(object, &DeliveryEnquiryModel::fromJson, "delivery enquiry");
        readTwice(
            object, [](const QJsonObject &o) { return HomeFeedMapper::fromJson(o); }, "home feed");
        readTwice(object, &BlockedUserModel::fromJson, "blocked user");
        readTwice(object, &PdfResourceModel::fromJson, "PDF resource");
        readTwice(object, &PostCommentModel::fromJson, "post comment");
        readTwice(object, &PresaleEntity::fromJson, "presale");
        readTwice(object, &PresaleOrderEntity::fromJson, "presale order");
        readTwice(object, &HelpFaqModel::fromJson, "help article");
        readTwice(object, &NotificationModel::fromJson, "notification");
        readTwice(object, &SupportContactsModel::fromJson, "support contacts");
        readTwice(object, &PublicResource::fromJson, "public resource");
        readTwice(object, &RentalListItemModel::fromJson, "rental list item");
        readTwice(object, &MyRentalModel::fromJson, "my rental");
        readTwice(object, &RentalTransactionModel::fromJson, "rental transaction");
        readTwice(object, &WalletDeposit::fromJson, "wallet deposit");
        readTwice(object, &WalletTransaction::fromJson, "wallet transaction");
        readTwice(object, &WalletPaymentInfo::fromJson, "wallet payment info");
        readTwice(object, &WalletSummary::fromJson, "wallet summary");

        // Read once more outside readTwice, because the links need the entity itself. No
        // FormatError is caught here, so a refusal would end the run.
        const PostModel post = PostModel::fromJson(object);
        for (const ContentLink &link : post.post.related)
            checkLink(link);
        // The object is also read as a link directly, which tries link fields that do not sit in a
        // post's related list.
        checkLink(ContentLink::fromJson(object));
    }
    return 0;
}
