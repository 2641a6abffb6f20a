/*
 * Builds a filter sheet from the criteria a page declares and turns its controls back into a
 * ListFilter. State lives in three places: m_work follows status, rating, sort, likes and comments
 * as they change, the other controls hold their own values until they are read, and m_hidden
 * supplies criteria that have no control. "Clear all" resets all three but sends nothing. Only the
 * apply button emits applied, with the result of currentFilter, and showListFilterSheet passes
 * that on to the caller's callback.
 */
#include "core/widgets/filters/list_filter_sheet.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/constants/listing_options.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/text_format.h"
#include "core/widgets/filters/filter_sheet_parts.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "core/widgets/toggle_switch.h"

namespace kiru {

namespace {

namespace Parts = FilterSheetParts;

// The rating handler reads the first character of an entry as the number of stars, so each entry
// must begin with a single digit.
const QStringList kRatings{QStringLiteral("5★ and up"), QStringLiteral("4★ and up"), QStringLiteral("3★ and up"),
                           QStringLiteral("2★ and up"), QStringLiteral("1★ and up")};
// These texts are stored in the filter as they are and must stay the same as those
// endsWithinDeadline knows. A text it does not know would filter nothing.
const QStringList kEndsWithin{QStringLiteral("24 hours"), QStringLiteral("3 days"), QStringLiteral("1 week"),
                              QStringLiteral("1 month")};
// The order matters to countEntryFor, which takes the first entry that begins with the digits: 5
// has to meet "5+" before "50+".
const QStringList kMinLikes{QStringLiteral("5+"), QStringLiteral("10+"), QStringLiteral("25+"), QStringLiteral("50+")};
// As with the likes, "1+" has to stand before "10+" so that 1 finds its own entry.
const QStringList kMinComments{QStringLiteral("1+"), QStringLiteral("5+"), QStringLiteral("10+")};

// Folds an empty text into nullopt, so that a drop-down starts unset instead of with a blank
// current value.
std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    if (text && !text->isEmpty())
        return text;
    return std::nullopt;
}

// Must produce the spelling used in kRatings, so 4 becomes "4★ and up". A differing text would
// appear in the drop-down as an extra entry.
std::optional<QString> ratingEntryFor(std::optional<int> rating)
{
    if (!rating)
        return std::nullopt;
    return QString::number(*rating) + QStringLiteral("★ and up");
}

// "10+" read back as 10.
std::optional<int> countOf(const QString &entry)
{
    // toInt returns 0 on failure, so ok is needed to tell an unreadable or empty entry, which
    // gives nullopt, from a real minimum of 0.
    bool ok = false;
    const int value = QString(entry).remove(QLatin1Char('+')).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The inverse of listSortLabel, found by trying each order in turn. An unknown or empty label
// falls back to newest.
ListSortOption sortWithLabel(const QString &label)
{
    for (ListSortOption option : allListSortOptions()) {
        if (listSortLabel(option) == label)
            return option;
    }
    return ListSortOption::newest;
}

} // namespace

// Finds the entry that stands for a stored minimum by its leading digits: 25 gives "25+". A number
// that begins no entry, such as 12 among the likes, gives nullopt.
std::optional<QString> ListFilterSheet::countEntryFor(const QStringList &entries, std::optional<int> value)
{
    if (!value)
        return std::nullopt;
    const QString digits = QString::number(*value);
    for (const QString &entry : entries) {
        if (entry.startsWith(digits))
            return entry;
    }
    return std::nullopt;
}

ListFilterSheet::ListFilterSheet(const ListFilter &initial, const ListFilterFields &fields, const QString &title,
                                 QWidget *parent)
    : FilterSheetFrame(QStringLiteral("listFilterSheet"), title, QStringLiteral("filterSheetTitle"),
                       QStringLiteral("filterClearAll"), parent),
      m_initial(initial), m_hidden(initial), m_fields(fields)
{
    // m_work has to be filled before build, which takes the starting rating, sort, likes and
    // comments from it. The chips exist only after build, so they are synchronised last.
    m_work.status = nonEmpty(initial.status);
    m_work.minRating = initial.minRating;
    m_work.sort = initial.sort;
    m_work.minLikes = initial.minLikes;
    m_work.minComments = initial.minComments;
    build();
    syncStatusChips();
}

ListingDropdown *ListFilterSheet::addDropdown(const QString &objectName, const QString &label, const QStringList &items,
                                              const std::optional<QString> &value)
{
    ListingDropdown *dropdown = Parts::dropdown(objectName, label, items, value);
    addSection(dropdown);
    return dropdown;
}

// Adds a control for each declared criterion, in the order they appear on screen. clearAll and
// currentFilter later test the control pointers for null to learn which ones were built, so a new
// control needs a line in both of them too.
void ListFilterSheet::build()
{
    const ListFilterFields &f = m_fields;
    const ListFilter &initial = m_initial;
    if (f.category) {
        m_category = new CategoryDropdown(nonEmpty(initial.category), false);
        m_category->setObjectName(QStringLiteral("filterCategory"));
        addSection(m_category);
    }
    if (f.price)
        addSection(priceSection());
    if (f.city) {
        // The city is a drop-down or a free text field, never both, and the two share one object
        // name. A blank starting city becomes nullopt so that the drop-down begins unset.
        if (f.cityDropdown) {
            std::optional<QString> city;
            if (!initial.city.trimmed().isEmpty())
                city = initial.city;
            m_cityDropdown = addDropdown(QStringLiteral("filterCity"), QStringLiteral("City"), ethiopianCities(), city);
        } else {
            KiruTextFieldOptions options;
            options.label = QStringLiteral("City");
            options.hint = QStringLiteral("e.g. Addis Ababa");
            options.icon = Glyph::kBuilding;
            m_cityText = new KiruTextField(std::move(options));
            m_cityText->setObjectName(QStringLiteral("filterCity"));
            m_cityText->setText(initial.city);
            addSection(m_cityText);
        }
    }
    if (f.language)
        m_language = addDropdown(QStringLiteral("filterLanguage"), QStringLiteral("Language"), listingLanguages(),
                                 nonEmpty(initial.language));
    if (f.condition) {
        m_condition = new ListingOptionDropdown(QStringLiteral("Condition"), nonEmpty(initial.condition),
                                                f.conditionOptions, false);
        m_condition->setObjectName(QStringLiteral("filterCondition"));
        addSection(m_condition);
    }
    // A status criterion without options gets no section. The status from the opening then stays
    // in m_work and is returned unchanged on apply.
    if (f.status && !f.statusOptions.isEmpty())
        addSection(statusChips());
    if (f.rating) {
        m_rating = addDropdown(QStringLiteral("filterMinRating"), QStringLiteral("Minimum rating"), kRatings,
                               ratingEntryFor(m_work.minRating));
        // "4★ and up" sets the minimum to 4. An empty text is ignored here, so unsetting the
        // rating is left to clearAll.
        connect(m_rating, &ListingDropdown::changed, this, [this](const QString &text) {
            if (!text.isEmpty() && text.at(0).isDigit())
                m_work.minRating = text.at(0).digitValue();
        });
    }
    if (f.rare) {
        m_rare = new KiruCheckboxField(QStringLiteral("Rare / collectible only"), std::nullopt, initial.rare);
        m_rare->setObjectName(QStringLiteral("filterRare"));
        addSection(m_rare);
    }
    if (f.freeOnly)
        addSection(Parts::switchRow(QStringLiteral("filterFreeOnly"), QStringLiteral("Free events only"),
                                    initial.isFreeOnly, &m_freeOnly));
    if (f.onlineOnly)
        addSection(Parts::switchRow(QStringLiteral("filterOnlineOnly"), QStringLiteral("Online events only"),
                                    initial.isOnlineOnly, &m_onlineOnly));
    if (f.endsWithin)
        m_endsWithin = addDropdown(QStringLiteral("filterEndsWithin"), QStringLiteral("Ends within"), kEndsWithin,
                                   nonEmpty(initial.endsWithin));
    if (f.myBid)
        addSection(Parts::switchRow(QStringLiteral("filterMyBid"), QStringLiteral("Show only auctions I have bid on"),
                                    initial.hasMyBid, &m_myBid));
    if (f.ticket)
        addSection(Parts::switchRow(QStringLiteral("filterTicket"),
                                    QStringLiteral("Show only draws I have a ticket for"), initial.hasTicket,
                                    &m_ticket));
    if (f.image)
        addSection(Parts::switchRow(QStringLiteral("filterImage"), QStringLiteral("Posts with images only"),
                                    initial.hasImage, &m_image));
    if (f.minLikes) {
        m_minLikes = addDropdown(QStringLiteral("filterMinLikes"), QStringLiteral("Minimum likes"), kMinLikes,
                                 countEntryFor(kMinLikes, m_work.minLikes));
        connect(m_minLikes, &ListingDropdown::changed, this,
                [this](const QString &entry) { m_work.minLikes = countOf(entry); });
    }
    if (f.minComments) {
        m_minComments = addDropdown(QStringLiteral("filterMinComments"), QStringLiteral("Minimum comments"),
                                    kMinComments, countEntryFor(kMinComments, m_work.minComments));
        connect(m_minComments, &ListingDropdown::changed, this,
                [this](const QString &entry) { m_work.minComments = countOf(entry); });
    }
    if (f.sort) {
        // If the current order is not among the offered ones, such as most liked on a page without
        // engagementSort, the drop-down adds its label as one more entry instead of losing it.
        m_sort = addDropdown(QStringLiteral("filterSort"), QStringLiteral("Sort by"), offeredSortLabels(),
                             listSortLabel(m_work.sort));
        connect(m_sort, &ListingDropdown::changed, this,
                [this](const QString &label) { m_work.sort = sortWithLabel(label); });
    }

    // The filter is put together at the moment of the press, so it includes the latest text and
    // switch positions. This call must stay last to keep the button below every section.
    addApplyButton(QStringLiteral("filterApply"), [this] { Q_EMIT applied(currentFilter()); });
}

// The two bounds are not tracked in m_work. The fields start from the filter given at the opening,
// and currentFilter reads their text on apply.
QWidget *ListFilterSheet::priceSection()
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kSm);
    auto *caption = new QLabel(m_fields.priceLabel.value_or(QStringLiteral("Price range")));
    caption->setObjectName(QStringLiteral("filterPriceCaption"));
    caption->setTextFormat(Qt::PlainText);
    applyTextStyle(caption, bodyStyle(TextSize::kSmall, QFont::DemiBold));
    m_minPrice = Parts::priceField(QStringLiteral("filterMinPrice"), QStringLiteral("Min"), m_initial.minPrice);
    m_maxPrice = Parts::priceField(QStringLiteral("filterMaxPrice"), QStringLiteral("Max"), m_initial.maxPrice);
    column->addWidget(caption);
    column->addWidget(Parts::sideBySide(m_minPrice, m_maxPrice));
    return section;
}

QWidget *ListFilterSheet::statusChips()
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kSm);
    auto *caption = new QLabel(QStringLiteral("Status"));
    caption->setTextFormat(Qt::PlainText);
    applyTextStyle(caption, bodyStyle(TextSize::kSmall, QFont::DemiBold));
    column->addWidget(caption);
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips, 8, 6);
    for (const QString &status : m_fields.statusOptions) {
        auto *chip = new QPushButton(status);
        chip->setObjectName(QStringLiteral("filterStatus_") + status);
        chip->setProperty("kiruVariant", QStringLiteral("chip"));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::clicked, this, [this, status] {
            // One status at most is selected. With "Open" chosen, pressing "Open" again clears it,
            // while pressing "Closed" replaces it.
            m_work.status = m_work.status == status ? std::nullopt : std::optional<QString>(status);
            // A checkable button has toggled only itself by now, so the chip selected before would
            // stay checked without this.
            syncStatusChips();
        });
        flow->addWidget(chip);
        m_statusChips.insert(status, chip);
    }
    column->addWidget(chips);
    return section;
}

// Newest and title are offered on every page, the price and engagement orders only where the page
// asks for them. With both flags set, the result follows the order of allListSortOptions.
QStringList ListFilterSheet::offeredSortLabels() const
{
    QStringList labels{listSortLabel(ListSortOption::newest)};
    if (m_fields.priceSort)
        labels << listSortLabel(ListSortOption::priceLowHigh) << listSortLabel(ListSortOption::priceHighLow);
    labels << listSortLabel(ListSortOption::titleAz);
    if (m_fields.engagementSort)
        labels << listSortLabel(ListSortOption::mostLiked) << listSortLabel(ListSortOption::mostCommented);
    return labels;
}

// Sets each chip from m_work.status, so a status outside the options leaves them all unchecked.
// setChecked does not emit clicked, so the chip handler is not run again from here.
void ListFilterSheet::syncStatusChips()
{
    for (auto it = m_statusChips.begin(); it != m_statusChips.end(); ++it)
        it.value()->setChecked(m_work.status == it.key());
}

void ListFilterSheet::clearAll()
{
    // m_work is reset first because the sort label and the chips below are refreshed from it.
    // Resetting m_hidden also drops criteria the sheet does not show. m_initial is left alone,
    // which is how the search query survives.
    m_work = Working{};
    m_hidden = ListFilter{};
    // The list type is spelled out because the drop-downs have different classes, and a plain
    // braced list could not settle on one pointer type.
    for (ListingOptionDropdown *dropdown : std::initializer_list<ListingOptionDropdown *>{
             m_category, m_language, m_condition, m_cityDropdown, m_rating, m_endsWithin, m_minLikes, m_minComments}) {
        if (dropdown)
            dropdown->setValue(std::nullopt);
    }
    // A sort order is always in force, so this drop-down gets the label of the reset order instead
    // of being emptied.
    if (m_sort)
        m_sort->setValue(listSortLabel(m_work.sort));
    for (KiruTextField *field : {m_minPrice, m_maxPrice, m_cityText}) {
        if (field)
            field->setText(QString());
    }
    if (m_rare)
        m_rare->setValue(false);
    for (ToggleSwitch *toggle : {m_freeOnly, m_onlineOnly, m_myBid, m_ticket, m_image}) {
        if (toggle)
            toggle->setChecked(false);
    }
    syncStatusChips();
}

ListFilter ListFilterSheet::currentFilter() const
{
    // Criteria without a control keep their value from the opening (or lose
    // it with "Clear all"): the sheet cannot show them, so it must not change
    // them either.
    const ListFilter &base = m_hidden;
    // What counts is whether the control exists, not whether it has a value. If the sheet opened
    // with a language and the user cleared its drop-down, the result is nullopt; without that
    // drop-down the opening language is kept.
    const auto chosen = [](const ListingOptionDropdown *dropdown, const std::optional<QString> &hidden) {
        return dropdown ? dropdown->value() : nonEmpty(hidden);
    };
    ListFilter filter;
    // The sheet has no field for the query, and the caller replaces its whole filter with this
    // result, so the query must be carried over.
    filter.query = m_initial.query;
    filter.category = chosen(m_category, base.category);
    filter.language = chosen(m_language, base.language);
    filter.condition = chosen(m_condition, base.condition);
    filter.endsWithin = chosen(m_endsWithin, base.endsWithin);
    // These five need no fallback to base: the constructor copied them into m_work whether or not
    // they have a control, and clearAll resets them there.
    filter.status = m_work.status;
    filter.minRating = m_work.minRating;
    filter.sort = m_work.sort;
    filter.minLikes = m_work.minLikes;
    filter.minComments = m_work.minComments;
    filter.minPrice = m_minPrice ? typedNumber(m_minPrice->text()) : base.minPrice;
    filter.maxPrice = m_maxPrice ? typedNumber(m_maxPrice->text()) : base.maxPrice;
    // When the page declares a city, build has made one of the two controls, so the last branch
    // can use m_cityText without a null check. An unset drop-down becomes an empty text, which the
    // matcher treats as no city.
    if (!m_fields.city)
        filter.city = base.city;
    else if (m_cityDropdown)
        filter.city = m_cityDropdown->value().value_or(QString());
    else
        filter.city = m_cityText->text().trimmed();
    filter.rare = m_rare ? m_rare->value() : base.rare;
    filter.isFreeOnly = m_freeOnly ? m_freeOnly->isChecked() : base.isFreeOnly;
    filter.isOnlineOnly = m_onlineOnly ? m_onlineOnly->isChecked() : base.isOnlineOnly;
    filter.hasMyBid = m_myBid ? m_myBid->isChecked() : base.hasMyBid;
    filter.hasTicket = m_ticket ? m_ticket->isChecked() : base.hasTicket;
    filter.hasImage = m_image ? m_image->isChecked() : base.hasImage;
    return filter;
}

void showListFilterSheet(QWidget *context, const ListFilter &initial, const ListFilterFields &fields,
                         const QString &title, std::function<void(std::optional<ListFilter>)> done)
{
    // The sheet is created without a parent and handed to openSheetForResult together with the
    // signal that carries its result. done takes an optional, so callers must be ready for an
    // empty one.
    openSheetForResult(context, new ListFilterSheet(initial, fields, title), &ListFilterSheet::applied,
                       std::move(done));
}

} // namespace kiru

#include "moc_list_filter_sheet.cpp"
