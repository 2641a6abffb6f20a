/*
 * Answers help searches from a fixed article table and gives out one fixed set of support
 * contacts. A search request walks the table in order, keeps the articles that contain the text
 * and turns them into JSON. The handlers capture nothing and keep no state, so the same request
 * gets the same reply.
 */
#include <QJsonArray>
#include <QJsonObject>

#include "sample_routes.h"

namespace kiru::sample {

namespace {

// One article as UTF-8 text. Its place in the table determines its id, so inserting or moving an
// article changes the ids of those after it.
struct SampleArticle {
    const char *category;
    const char *question;
    const char *answer;
};

// The help articles the sample service searches.
const SampleArticle kArticles[] = {
    {"Buying", "How do I contact a seller?",
     "Open the book's page and use Call, SMS or Message seller. Contact details show once you are signed in."},
    {"Buying", "How does shipping work?",
     "Most sellers meet in person. For other cities ask about delivery on the book's page; the delivery fee is "
     "paid before the book ships."},
    {"Buying", "Can I ask for a refund?",
     "Refunds for presale orders are requested from Presale Orders. For books bought from a seller, agree on a "
     "refund with the seller directly."},
    {"Selling", "How do I list a book for sale?",
     "Choose Sell a book from your profile, add clear photos, the price and the condition, then publish."},
    {"Selling", "Why is my listing not visible?",
     "New listings are checked before they appear. This usually takes a few hours."},
    {"Selling", "How do I mark a book as sold?", "Open My Listings, choose the book and tap Mark as sold."},
    {"Rentals", "How do rentals work?",
     "The owner sets a rental price and a deposit. The deposit is returned when the book comes back in the "
     "same condition."},
    {"Rentals", "Where are my rental earnings paid?",
     "Rental earnings and refunds go to the payout method saved under Payout methods."},
    {"Account", "How do I change my password?", "Open Account security from your profile and enter a new password."},
    {"Account", "How do I delete my account?",
     "Open Delete account from your profile, type DELETE and confirm. This cannot be undone."},
    {"Wallet", "How do I add money to my wallet?",
     "Open My Wallet, choose Deposit and upload the payment screenshot. Deposits are checked within a day."},
    {"Exchanges", "How do book swaps work?",
     "List the book you offer and the one you want. When someone matches, agree on the swap in Messages."},
};

// The whole search text must occur in one field, in any letter case; its words are not looked up
// separately. "BUYING" finds articles by category, though no question or answer contains it.
bool matches(const SampleArticle &article, const QString &search)
{
    for (const char *text : {article.category, article.question, article.answer}) {
        if (QString::fromUtf8(text).contains(search, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The index is the place in the full table, not among the results, so an article keeps its id
// whatever was searched. Ids start at 1 and are sent as text.
QJsonObject toJson(const SampleArticle &article, int index)
{
    return {{QStringLiteral("id"), QString::number(index + 1)},
            {QStringLiteral("category"), QString::fromUtf8(article.category)},
            {QStringLiteral("question"), QString::fromUtf8(article.question)},
            {QStringLiteral("answer"), QString::fromUtf8(article.answer)}};
}

} // namespace

void registerHelpRoutes(SampleContext &context)
{
    context.server.on(QStringLiteral("/api/help-faq.php"), [](const httpkit::HttpRequest &request) {
        // Trimming makes a search of blanks the same as none, which lists all the articles.
        const QString search = request.queryValue(QStringLiteral("search")).trimmed();
        QJsonArray items;
        for (int i = 0; i < int(std::size(kArticles)); ++i) {
            // Searching for "refund" keeps the entries at index 2 and 7, sent with ids "3" and
            // "8". When nothing matches, items is an empty array and the reply is still a success.
            if (search.isEmpty() || matches(kArticles[i], search))
                items.append(toJson(kArticles[i], i));
        }
        return ok({{QStringLiteral("items"), items}});
    });

    // The request is ignored and no sign-in is needed. The user id is sent as text, like the
    // article ids.
    context.server.on(QStringLiteral("/api/support-contact.php"), [](const httpkit::HttpRequest &) {
        return ok({{QStringLiteral("email"), QStringLiteral("help@kirubooks.test")},
                   {QStringLiteral("phone"), QStringLiteral("+251 911 000 111")},
                   {QStringLiteral("telegram_url"), QStringLiteral("https://t.me/kirubooks_support")},
                   {QStringLiteral("support_user_id"), QStringLiteral("900")}});
    });
}

} // namespace kiru::sample
