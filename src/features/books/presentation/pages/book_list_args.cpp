/*
 * Picks a list's label from its opening criteria by testing them in a fixed order, where the first
 * match wins, and builds the title around it.
 */
#include "features/books/presentation/pages/book_list_args.h"

namespace kiru {

QString bookListFilterLabel(const BookListArgs &args)
{
    // The id decides, not the name: id 7 without a name gives "Seller #7".
    if (args.sellerId > 0)
        return args.sellerName.isEmpty() ? QStringLiteral("Seller #") + QString::number(args.sellerId)
                                         : args.sellerName;
    if (args.rareOnly)
        return QStringLiteral("Rare books");
    // Any edition but 1 falls through to the next tests.
    if (args.edition == 1)
        return QStringLiteral("First editions");
    if (!args.category.isEmpty())
        return args.category;
    if (!args.author.isEmpty())
        return args.author;
    if (args.featuredOnly)
        return QStringLiteral("Featured");
    if (!args.search.isEmpty())
        return QStringLiteral("\u201C") + args.search + QStringLiteral("\u201D");
    return {};
}

QString bookListTitle(const BookListArgs &args)
{
    const QString label = bookListFilterLabel(args);
    return label.isEmpty() ? QStringLiteral("Books") : QStringLiteral("Books \u00B7 ") + label;
}

} // namespace kiru
