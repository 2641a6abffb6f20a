/*
 * Tells the filter sheet's state and the search hint from the plain state values.
 */
#include "features/books/presentation/states/books_state.h"

#include "core/utils/text_format.h"

namespace kiru {

namespace {
bool isSet(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}
} // namespace

bool BooksState::hasActiveFilters() const
{
    const BooksCriteria &c = criteria;
    // The prices are tested for presence, so a minimum of 0 still counts as a filter.
    return !c.category.isEmpty() || c.rare || c.minPrice || c.maxPrice || !c.city.isEmpty() || isSet(c.language) ||
           isSet(c.condition) || c.isNegotiable || !c.sort.isEmpty();
}

QString BooksState::searchHint() const
{
    return marketplaceSearchHint(totalAvailable);
}

} // namespace kiru
