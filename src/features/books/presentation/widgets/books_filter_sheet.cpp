#include "features/books/presentation/widgets/books_filter_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/constants/book_categories.h"
#include "core/constants/listing_options.h"
#include "core/widgets/filters/filter_sheet_parts.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "core/widgets/toggle_switch.h"

namespace kiru {

namespace {

namespace Parts = FilterSheetParts;

std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A price shown again is rounded to a whole number, and applied that way
// unless the user changes it.
QString priceText(std::optional<double> price)
{
    return price ? QString::number(qRound64(*price)) : QString();
}

} // namespace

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
    m_choices.category = nonEmpty(initial.category);
    m_choices.city = nonEmpty(initial.city);
    m_choices.language = initial.language;
    m_choices.condition = initial.condition;
    // A sort key the sheet does not offer is not shown as chosen.
    for (const auto &[key, label] : sortOptions()) {
        if (key == initial.sort)
            m_choices.sort = key;
    }
    build(hasSearch);
    m_minPrice->setText(priceText(initial.minPrice));
    m_maxPrice->setText(priceText(initial.maxPrice));
    m_rare->setChecked(initial.rare);
    m_negotiable->setChecked(initial.isNegotiable);
    syncControls();
}

void BooksFilterSheet::build(bool hasSearch)
{
    m_category = addDropdown(QStringLiteral("booksFilterCategory"), QStringLiteral("Category"));
    connect(m_category, &QComboBox::activated, this,
            [this] { m_choices.category = m_category->currentData().toString(); });
    m_language = addDropdown(QStringLiteral("booksFilterLanguage"), QStringLiteral("Language"));
    connect(m_language, &QComboBox::activated, this,
            [this] { m_choices.language = m_language->currentData().toString(); });
    m_condition = addDropdown(QStringLiteral("booksFilterCondition"), QStringLiteral("Condition"));
    connect(m_condition, &QComboBox::activated, this,
            [this] { m_choices.condition = m_condition->currentData().toString(); });
    addSection(priceRow());
    m_city = addDropdown(QStringLiteral("booksFilterCity"), QStringLiteral("City"));
    connect(m_city, &QComboBox::activated, this, [this] { m_choices.city = m_city->currentData().toString(); });

    m_rare = new QCheckBox(QStringLiteral("Rare / collectible only"));
    m_rare->setObjectName(QStringLiteral("booksFilterRare"));
    m_rare->setCursor(Qt::PointingHandCursor);
    addSection(m_rare);
    addSection(Parts::switchRow(QStringLiteral("booksFilterNegotiable"), QStringLiteral("Negotiable price only"), false,
                                &m_negotiable));

    m_sort = addDropdown(QStringLiteral("booksFilterSort"), QStringLiteral("Sort by"),
                         hasSearch ? QStringLiteral("Relevance (default)") : QStringLiteral("Random (default)"));
    connect(m_sort, &QComboBox::activated, this, [this] { m_choices.sort = m_sort->currentData().toString(); });

    addApplyButton(QStringLiteral("booksFilterApply"), [this] { Q_EMIT applied(currentCriteria()); });
}

QComboBox *BooksFilterSheet::addDropdown(const QString &objectName, const QString &label, const QString &placeholder)
{
    QComboBox *combo = Parts::dropdown(objectName, placeholder);
    addSection(Parts::labelled(label, combo));
    return combo;
}

QWidget *BooksFilterSheet::priceRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    QLabel *minError = nullptr;
    QLabel *maxError = nullptr;
    m_minPrice = Parts::priceField(QStringLiteral("booksFilterMinPrice"), QStringLiteral("Min price"), &minError);
    m_maxPrice = Parts::priceField(QStringLiteral("booksFilterMaxPrice"), QStringLiteral("Max price"), &maxError);
    layout->addWidget(Parts::labelled(QStringLiteral("Min price"), m_minPrice, minError), 1, Qt::AlignTop);
    layout->addWidget(Parts::labelled(QStringLiteral("Max price"), m_maxPrice, maxError), 1, Qt::AlignTop);
    return row;
}

void BooksFilterSheet::syncControls()
{
    Parts::fillDropdown(m_category, Parts::plainEntries(builtInBookCategories()), m_choices.category);
    Parts::fillDropdown(m_language, Parts::plainEntries(listingLanguages()), m_choices.language);
    QList<QPair<QString, QString>> conditions;
    for (const ListingOption &option : bookConditionOptions())
        conditions.append({option.value, option.displayLabel()});
    Parts::fillDropdown(m_condition, conditions, m_choices.condition);
    Parts::fillDropdown(m_city, Parts::plainEntries(ethiopianCities()), m_choices.city);
    Parts::fillDropdown(m_sort, sortOptions(), m_choices.sort);
}

void BooksFilterSheet::clearAll()
{
    m_choices = Choices{};
    m_minPrice->clear();
    m_maxPrice->clear();
    m_rare->setChecked(false);
    m_negotiable->setChecked(false);
    syncControls();
}

BooksCriteria BooksFilterSheet::currentCriteria() const
{
    BooksCriteria criteria = m_initial;
    criteria.category = m_choices.category.value_or(QString());
    criteria.rare = m_rare->isChecked();
    criteria.minPrice = Parts::readBound(m_minPrice->text());
    criteria.maxPrice = Parts::readBound(m_maxPrice->text());
    criteria.city = m_choices.city.value_or(QString());
    criteria.language = m_choices.language;
    criteria.condition = m_choices.condition;
    criteria.isNegotiable = m_negotiable->isChecked();
    criteria.sort = m_choices.sort.value_or(QString());
    return criteria;
}

void showBooksFilterSheet(QWidget *context, const BooksCriteria &initial, bool hasSearch,
                          std::function<void(std::optional<BooksCriteria>)> done)
{
    openSheetForResult(context, new BooksFilterSheet(initial, hasSearch), &BooksFilterSheet::applied, std::move(done));
}

} // namespace kiru
