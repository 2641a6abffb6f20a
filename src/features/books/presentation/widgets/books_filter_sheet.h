#pragma once

#include <functional>
#include <optional>

#include "core/widgets/filters/filter_sheet_frame.h"
#include "features/books/presentation/states/books_state.h"

namespace kiru {

class CategoryDropdown;
class KiruCheckboxField;
class KiruTextField;
class ListingDropdown;
class ListingOptionDropdown;
class ToggleSwitch;

// The book list's filter sheet: category, language, condition, price range,
// city, rare, negotiable and the sort order, edited on a working copy.
// Nothing reaches the list until "Apply filters"; "Clear all" empties every
// criterion and keeps the sheet open. The search text, author, featured,
// edition and seller are not the sheet's: they pass through unchanged.
class BooksFilterSheet : public FilterSheetFrame {
    Q_OBJECT
public:
    // `hasSearch` picks the sort's hint: relevance orders a search, chance
    // orders a plain list.
    BooksFilterSheet(const BooksCriteria &initial, bool hasSearch, QWidget *parent = nullptr);

    // What "Apply filters" would give now.
    BooksCriteria currentCriteria() const;
    void clearAll() override;

    // The sort keys with their labels, in the order the sheet offers them.
    static const QList<QPair<QString, QString>> &sortOptions();

Q_SIGNALS:
    void applied(const kiru::BooksCriteria &criteria);

private:
    void build(bool hasSearch);

    BooksCriteria m_initial;
    CategoryDropdown *m_category = nullptr;
    ListingDropdown *m_language = nullptr;
    ListingOptionDropdown *m_condition = nullptr;
    ListingDropdown *m_city = nullptr;
    ListingOptionDropdown *m_sort = nullptr;
    KiruTextField *m_minPrice = nullptr;
    KiruTextField *m_maxPrice = nullptr;
    KiruCheckboxField *m_rare = nullptr;
    ToggleSwitch *m_negotiable = nullptr;
};

// Opens the sheet over the window of `context`. `done` runs once: with the
// applied criteria after "Apply filters", with nothing when the sheet is
// dismissed any other way.
void showBooksFilterSheet(QWidget *context, const BooksCriteria &initial, bool hasSearch,
                          std::function<void(std::optional<BooksCriteria>)> done);

} // namespace kiru
