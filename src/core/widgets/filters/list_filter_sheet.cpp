#include "core/widgets/filters/list_filter_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "core/constants/book_categories.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/theme/app_theme.h"
#include "core/widgets/filters/filter_sheet_parts.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "core/widgets/shell_insets.h"
#include "core/widgets/toggle_switch.h"

namespace kiru {

namespace {

using namespace AppColors;

const QStringList kRatings{QStringLiteral("5★ and up"), QStringLiteral("4★ and up"), QStringLiteral("3★ and up"),
                           QStringLiteral("2★ and up"), QStringLiteral("1★ and up")};
const QStringList kEndsWithin{QStringLiteral("24 hours"), QStringLiteral("3 days"), QStringLiteral("1 week"),
                              QStringLiteral("1 month")};
const QStringList kMinLikes{QStringLiteral("5+"), QStringLiteral("10+"), QStringLiteral("25+"), QStringLiteral("50+")};
const QStringList kMinComments{QStringLiteral("1+"), QStringLiteral("5+"), QStringLiteral("10+")};

std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    if (text && !text->isEmpty())
        return text;
    return std::nullopt;
}

} // namespace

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

QString ListFilterSheet::boundText(std::optional<double> bound)
{
    return FilterSheetParts::boundText(bound);
}

QString ListFilterSheet::priceFieldError(const QString &text)
{
    return FilterSheetParts::priceFieldError(text);
}

ListFilterSheet::ListFilterSheet(const ListFilter &initial, const ListFilterFields &fields, const QString &title,
                                 QWidget *parent)
    : FilterSheetFrame(QStringLiteral("listFilterSheet"), title, QStringLiteral("filterSheetTitle"),
                       QStringLiteral("filterClearAll"), parent),
      m_initial(initial), m_hidden(initial), m_fields(fields)
{
    m_work.category = nonEmpty(initial.category);
    m_work.language = nonEmpty(initial.language);
    m_work.condition = nonEmpty(initial.condition);
    m_work.status = nonEmpty(initial.status);
    m_work.minRating = initial.minRating;
    m_work.sort = initial.sort;
    m_work.minLikes = initial.minLikes;
    m_work.minComments = initial.minComments;
    m_work.endsWithin = initial.endsWithin;
    if (fields.cityDropdown && !initial.city.trimmed().isEmpty())
        m_work.cityChoice = initial.city;
    build();
    syncControls();
}

void ListFilterSheet::build()
{
    const ListFilterFields &f = m_fields;
    if (f.category) {
        m_category = dropdown(QStringLiteral("filterCategory"), QStringLiteral("Category"));
        connect(m_category, &QComboBox::activated, this,
                [this] { m_work.category = m_category->currentData().toString(); });
    }
    if (f.price) {
        auto *section = new QWidget;
        auto *column = new QVBoxLayout(section);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        auto *caption = new QLabel(f.priceLabel.value_or(QStringLiteral("Price range")));
        caption->setObjectName(QStringLiteral("filterPriceCaption"));
        caption->setTextFormat(Qt::PlainText);
        applyTextStyle(caption, bodyStyle(13, QFont::DemiBold));
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        QLabel *minError = nullptr;
        QLabel *maxError = nullptr;
        m_minPrice = priceField(QStringLiteral("filterMinPrice"), QStringLiteral("Min"), &minError);
        m_maxPrice = priceField(QStringLiteral("filterMaxPrice"), QStringLiteral("Max"), &maxError);
        m_minPrice->setText(boundText(m_initial.minPrice));
        m_maxPrice->setText(boundText(m_initial.maxPrice));
        row->addWidget(labelled(QStringLiteral("Min"), m_minPrice, minError), 1, Qt::AlignTop);
        row->addWidget(labelled(QStringLiteral("Max"), m_maxPrice, maxError), 1, Qt::AlignTop);
        column->addWidget(caption);
        column->addLayout(row);
        addSection(section);
    }
    if (f.city) {
        if (f.cityDropdown) {
            m_cityDropdown = dropdown(QStringLiteral("filterCity"), QStringLiteral("City"));
            connect(m_cityDropdown, &QComboBox::activated, this,
                    [this] { m_work.cityChoice = m_cityDropdown->currentData().toString(); });
        } else {
            m_cityText = new QLineEdit;
            m_cityText->setObjectName(QStringLiteral("filterCity"));
            m_cityText->setPlaceholderText(QStringLiteral("e.g. Addis Ababa"));
            m_cityText->setText(m_initial.city);
            m_cityText->addAction(AppIcons::glyphIcon(AppFonts::Glyph::kBuilding, 16, color(kGrey)),
                                  QLineEdit::LeadingPosition);
            addSection(labelled(QStringLiteral("City"), m_cityText));
        }
    }
    if (f.language) {
        m_language = dropdown(QStringLiteral("filterLanguage"), QStringLiteral("Language"));
        connect(m_language, &QComboBox::activated, this,
                [this] { m_work.language = m_language->currentData().toString(); });
    }
    if (f.condition) {
        m_condition = dropdown(QStringLiteral("filterCondition"), QStringLiteral("Condition"));
        connect(m_condition, &QComboBox::activated, this,
                [this] { m_work.condition = m_condition->currentData().toString(); });
    }
    if (f.status && !f.statusOptions.isEmpty())
        addSection(statusChips());
    if (f.rating) {
        m_rating = dropdown(QStringLiteral("filterMinRating"), QStringLiteral("Minimum rating"));
        connect(m_rating, &QComboBox::activated, this, [this] {
            const QString text = m_rating->currentText();
            if (!text.isEmpty() && text.at(0).isDigit())
                m_work.minRating = text.at(0).digitValue();
        });
    }
    if (f.rare) {
        m_rare = new QCheckBox(QStringLiteral("Rare / collectible only"));
        m_rare->setObjectName(QStringLiteral("filterRare"));
        m_rare->setChecked(m_initial.rare);
        addSection(m_rare);
    }
    if (f.freeOnly)
        addSection(switchRow(QStringLiteral("filterFreeOnly"), QStringLiteral("Free events only"), m_initial.isFreeOnly,
                             &m_freeOnly));
    if (f.onlineOnly)
        addSection(switchRow(QStringLiteral("filterOnlineOnly"), QStringLiteral("Online events only"),
                             m_initial.isOnlineOnly, &m_onlineOnly));
    if (f.endsWithin) {
        m_endsWithin = dropdown(QStringLiteral("filterEndsWithin"), QStringLiteral("Ends within"));
        connect(m_endsWithin, &QComboBox::activated, this,
                [this] { m_work.endsWithin = m_endsWithin->currentData().toString(); });
    }
    if (f.myBid)
        addSection(switchRow(QStringLiteral("filterMyBid"), QStringLiteral("Show only auctions I have bid on"),
                             m_initial.hasMyBid, &m_myBid));
    if (f.ticket)
        addSection(switchRow(QStringLiteral("filterTicket"), QStringLiteral("Show only draws I have a ticket for"),
                             m_initial.hasTicket, &m_ticket));
    if (f.image)
        addSection(switchRow(QStringLiteral("filterImage"), QStringLiteral("Posts with images only"),
                             m_initial.hasImage, &m_image));
    const auto readCount = [](QComboBox *combo) {
        bool ok = false;
        const int value = combo->currentText().remove(QLatin1Char('+')).trimmed().toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    };
    if (f.minLikes) {
        m_minLikes = dropdown(QStringLiteral("filterMinLikes"), QStringLiteral("Minimum likes"));
        connect(m_minLikes, &QComboBox::activated, this,
                [this, readCount] { m_work.minLikes = readCount(m_minLikes); });
    }
    if (f.minComments) {
        m_minComments = dropdown(QStringLiteral("filterMinComments"), QStringLiteral("Minimum comments"));
        connect(m_minComments, &QComboBox::activated, this,
                [this, readCount] { m_work.minComments = readCount(m_minComments); });
    }
    if (f.sort) {
        m_sort = dropdown(QStringLiteral("filterSort"), QStringLiteral("Sort by"));
        connect(m_sort, &QComboBox::activated, this, [this] {
            const QString label = m_sort->currentText();
            m_work.sort = ListSortOption::newest;
            for (ListSortOption option : allListSortOptions()) {
                if (listSortLabel(option) == label)
                    m_work.sort = option;
            }
        });
    }

    addApplyButton(QStringLiteral("filterApply"), [this] { Q_EMIT applied(currentFilter()); });
}

QWidget *ListFilterSheet::labelled(const QString &label, QWidget *field, QLabel *below)
{
    return FilterSheetParts::labelled(label, field, below);
}

QComboBox *ListFilterSheet::dropdown(const QString &objectName, const QString &label)
{
    QComboBox *combo = FilterSheetParts::dropdown(objectName);
    addSection(labelled(label, combo));
    return combo;
}

QLineEdit *ListFilterSheet::priceField(const QString &objectName, const QString &label, QLabel **error)
{
    return FilterSheetParts::priceField(objectName, label, error);
}

QWidget *ListFilterSheet::switchRow(const QString &objectName, const QString &label, bool on, ToggleSwitch **out)
{
    return FilterSheetParts::switchRow(objectName, label, on, out);
}

QWidget *ListFilterSheet::statusChips()
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *caption = new QLabel(QStringLiteral("Status"));
    caption->setTextFormat(Qt::PlainText);
    applyTextStyle(caption, bodyStyle(13, QFont::DemiBold));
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
            m_work.status = m_work.status == status ? std::nullopt : std::optional<QString>(status);
            syncStatusChips();
        });
        flow->addWidget(chip);
        m_statusChips.insert(status, chip);
    }
    column->addWidget(chips);
    return section;
}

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

void ListFilterSheet::syncStatusChips()
{
    for (auto it = m_statusChips.begin(); it != m_statusChips.end(); ++it)
        it.value()->setChecked(m_work.status == it.key());
}

// Shows the working copy in every control (at opening and after Clear all).
void ListFilterSheet::syncControls()
{
    if (m_category) {
        QStringList names = builtInBookCategories();
        FilterSheetParts::fillDropdown(m_category, FilterSheetParts::plainEntries(names), m_work.category);
    }
    if (m_language)
        FilterSheetParts::fillDropdown(m_language, FilterSheetParts::plainEntries(listingLanguages()), m_work.language);
    if (m_condition) {
        QList<QPair<QString, QString>> entries;
        for (const ListingOption &option : m_fields.conditionOptions)
            entries.append({option.value, option.displayLabel()});
        FilterSheetParts::fillDropdown(m_condition, entries, m_work.condition);
    }
    if (m_cityDropdown)
        FilterSheetParts::fillDropdown(m_cityDropdown, FilterSheetParts::plainEntries(ethiopianCities()), m_work.cityChoice);
    if (m_rating) {
        std::optional<QString> shown;
        if (m_work.minRating)
            shown = QString::number(*m_work.minRating) + QStringLiteral("★ and up");
        FilterSheetParts::fillDropdown(m_rating, FilterSheetParts::plainEntries(kRatings), shown);
    }
    if (m_endsWithin)
        FilterSheetParts::fillDropdown(m_endsWithin, FilterSheetParts::plainEntries(kEndsWithin), m_work.endsWithin);
    if (m_minLikes)
        FilterSheetParts::fillDropdown(m_minLikes, FilterSheetParts::plainEntries(kMinLikes), countEntryFor(kMinLikes, m_work.minLikes));
    if (m_minComments)
        FilterSheetParts::fillDropdown(m_minComments, FilterSheetParts::plainEntries(kMinComments), countEntryFor(kMinComments, m_work.minComments));
    if (m_sort)
        FilterSheetParts::fillDropdown(m_sort, FilterSheetParts::plainEntries(offeredSortLabels()), listSortLabel(m_work.sort));
    syncStatusChips();
}

void ListFilterSheet::clearAll()
{
    m_work = Working{};
    m_hidden = ListFilter{};
    if (m_minPrice)
        m_minPrice->clear();
    if (m_maxPrice)
        m_maxPrice->clear();
    if (m_cityText)
        m_cityText->clear();
    if (m_rare)
        m_rare->setChecked(false);
    for (ToggleSwitch *toggle : {m_freeOnly, m_onlineOnly, m_myBid, m_ticket, m_image}) {
        if (toggle)
            toggle->setChecked(false);
    }
    syncControls();
}

ListFilter ListFilterSheet::currentFilter() const
{
    ListFilter filter;
    filter.query = m_initial.query;
    filter.category = m_work.category;
    filter.language = m_work.language;
    filter.condition = m_work.condition;
    filter.status = m_work.status;
    filter.minRating = m_work.minRating;
    filter.sort = m_work.sort;
    filter.minLikes = m_work.minLikes;
    filter.minComments = m_work.minComments;
    filter.endsWithin = m_work.endsWithin;
    // Criteria without a control keep their value from the opening (or lose
    // it with "Clear all"): the sheet cannot show them, so it must not change
    // them either.
    const ListFilter &base = m_hidden;
    filter.minPrice = m_minPrice ? FilterSheetParts::readBound(m_minPrice->text()) : base.minPrice;
    filter.maxPrice = m_maxPrice ? FilterSheetParts::readBound(m_maxPrice->text()) : base.maxPrice;
    if (!m_fields.city)
        filter.city = base.city;
    else if (m_fields.cityDropdown)
        filter.city = m_work.cityChoice.value_or(QString());
    else
        filter.city = m_cityText->text().trimmed();
    filter.rare = m_rare ? m_rare->isChecked() : base.rare;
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
    openSheetForResult(context, new ListFilterSheet(initial, fields, title), &ListFilterSheet::applied,
                       std::move(done));
}

} // namespace kiru
