/*
 * Builds a sheet of controls from a set of book criteria and turns the controls back into criteria
 * when the apply button is pressed. The controls are created in build, emptied in clearAll and
 * read in currentCriteria, so a new filter needs its step in all three. Category, city and sort
 * use an empty string for no choice where their dropdowns use an empty optional, and the code
 * converts between the two on the way in and out.
 */
#include "features/books/presentation/widgets/books_filter_sheet.h"

#include <QComboBox>

#include "core/constants/listing_options.h"
#include "core/utils/text_format.h"
#include "core/widgets/filters/filter_sheet_parts.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "core/widgets/toggle_switch.h"

namespace kiru {

namespace {

namespace Parts = FilterSheetParts;

std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QList<ListingOption> sortListingOptions()
{
    QList<ListingOption> options;
    for (const auto &[key, label] : BooksFilterSheet::sortOptions())
        options.append({key, label});
    return options;
}

// A sort key the sheet does not offer is not shown as chosen.
std::optional<QString> offeredSort(const QString &key)
{
    for (const auto &[offered, label] : BooksFilterSheet::sortOptions()) {
        if (offered == key)
            return key;
    }
    // The dropdown then starts without a choice, so applying without picking one replaces the
    // unknown key with an empty sort.
    return std::nullopt;
}

} // namespace

// The keys go into the criteria and the labels are for display. The list is built on the first
// call and kept until the program ends, so the returned reference stays valid.
const QList<QPair<QString, QString>> &BooksFilterSheet::sortOptions()
{
    static const QList<QPair<QString, QString>> options{
        {QStringLiteral("newest"), QStringLiteral("Newest first")},
        {QStringLiteral("oldest"), QStringLiteral("Oldest first")},
        {QStringLiteral("price_low"), QStringLiteral("Price: low to high")},
        {QStringLiteral("price_high"), QStringLiteral("Price: high to low")},
        {QStringLiteral("views"), QStringLiteral("Most viewed")},
    };
    return options;
}

BooksFilterSheet::BooksFilterSheet(const BooksCriteria &initial, bool hasSearch, QWidget *parent)
    : FilterSheetFrame(QStringLiteral("booksFilterSheet"), QStringLiteral("Filter books"),
                       QStringLiteral("booksFilterTitle"), QStringLiteral("booksFilterClearAll"), parent),
      m_initial(initial)
{
    // Must come after m_initial is set, since build takes the starting values from it.
    build(hasSearch);
}

void BooksFilterSheet::build(bool hasSearch)
{
    const BooksCriteria &initial = m_initial;
    m_category = new CategoryDropdown(nonEmpty(initial.category), false);
    m_category->setObjectName(QStringLiteral("booksFilterCategory"));
    addSection(m_category);
    // The language goes in as it is, with no nonEmpty, because the criteria already hold it as an
    // optional.
    m_language = Parts::dropdown(QStringLiteral("booksFilterLanguage"), QStringLiteral("Language"), listingLanguages(),
                                 initial.language);
    addSection(m_language);
    m_condition =
        new ListingOptionDropdown(QStringLiteral("Condition"), initial.condition, bookConditionOptions(), false);
    m_condition->setObjectName(QStringLiteral("booksFilterCondition"));
    addSection(m_condition);

    // A price shown again is rounded to a whole number, and applied that way
    // unless the user changes it.
    m_minPrice =
        Parts::priceField(QStringLiteral("booksFilterMinPrice"), QStringLiteral("Min price"), initial.minPrice);
    m_maxPrice =
        Parts::priceField(QStringLiteral("booksFilterMaxPrice"), QStringLiteral("Max price"), initial.maxPrice);
    addSection(Parts::sideBySide(m_minPrice, m_maxPrice));

    m_city = Parts::dropdown(QStringLiteral("booksFilterCity"), QStringLiteral("City"), ethiopianCities(),
                             nonEmpty(initial.city));
    addSection(m_city);
    m_rare = new KiruCheckboxField(QStringLiteral("Rare / collectible only"), std::nullopt, initial.rare);
    m_rare->setObjectName(QStringLiteral("booksFilterRare"));
    addSection(m_rare);
    // The row hands its switch back through the address of m_negotiable, which clearAll and
    // currentCriteria then use.
    addSection(Parts::switchRow(QStringLiteral("booksFilterNegotiable"), QStringLiteral("Negotiable price only"),
                                initial.isNegotiable, &m_negotiable));

    m_sort =
        new ListingOptionDropdown(QStringLiteral("Sort by"), offeredSort(initial.sort), sortListingOptions(), false);
    m_sort->setObjectName(QStringLiteral("booksFilterSort"));
    // Seen while no sort is chosen, which is applied as an empty key; the wording tells what order
    // to expect with and without a search.
    m_sort->comboBox()->setPlaceholderText(hasSearch ? QStringLiteral("Relevance (default)")
                                                     : QStringLiteral("Random (default)"));
    addSection(m_sort);

    // The criteria are collected at the press, so edits made since the sheet was built count.
    addApplyButton(QStringLiteral("booksFilterApply"), [this] { Q_EMIT applied(currentCriteria()); });
}

// Sets the controls to no choice, not back to m_initial. Nothing is applied here; that still takes
// the apply button.
void BooksFilterSheet::clearAll()
{
    m_category->setValue(std::nullopt);
    m_language->setValue(std::nullopt);
    m_condition->setValue(std::nullopt);
    m_city->setValue(std::nullopt);
    m_sort->setValue(std::nullopt);
    m_minPrice->setText(QString());
    m_maxPrice->setText(QString());
    m_rare->setValue(false);
    m_negotiable->setChecked(false);
}

BooksCriteria BooksFilterSheet::currentCriteria() const
{
    // Starting from m_initial carries over any field that has no control here. The fields below
    // are overwritten even when their control is empty, so a cleared filter does not fall back to
    // its first value.
    BooksCriteria criteria = m_initial;
    criteria.category = m_category->value().value_or(QString());
    criteria.rare = m_rare->value();
    criteria.minPrice = typedNumber(m_minPrice->text());
    criteria.maxPrice = typedNumber(m_maxPrice->text());
    criteria.city = m_city->value().value_or(QString());
    criteria.language = m_language->value();
    criteria.condition = m_condition->value();
    criteria.isNegotiable = m_negotiable->isChecked();
    criteria.sort = m_sort->value().value_or(QString());
    return criteria;
}

void showBooksFilterSheet(QWidget *context, const BooksCriteria &initial, bool hasSearch,
                          std::function<void(std::optional<BooksCriteria>)> done)
{
    openSheetForResult(context, new BooksFilterSheet(initial, hasSearch), &BooksFilterSheet::applied, std::move(done));
}

} // namespace kiru

#include "moc_books_filter_sheet.cpp"
