/*
 * Lays out a search field and a filter button in one row and passes their signals on as its own,
 * so a page need not know the inner widgets. It does no filtering or counting: the page reports
 * the filter's state through setFilterState, which updates the icon, the tooltip and the badge
 * text together. The button then paints that text over itself.
 */
#include "core/widgets/filters/filter_search_bar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/widgets/brand/unread_count_badge.h"
#include "core/widgets/kit_accessibility.h"

namespace kiru {

namespace {

using namespace AppColors;

// The filter button paints its count badge over the icon's corner.
class FilterButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    // A plain field, so whoever changes it must also call update(); empty means no badge.
    QString badge;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base class paints first, otherwise the icon and button would cover the badge.
        QToolButton::paintEvent(event);
        if (badge.isEmpty())
            return;
        QPainter painter(this);
        const CountPill pill{badge, 16, color(kAmber), color(kDeepNavy), QColor(), 0};
        // Taking off half the pill's width moves the point left as the number gets wider: a pill
        // 20 wide on the 44 button is placed at x = 33.
        pill.paint(painter, QPointF(width() - pill.pillSize().width() / 2 - 1, 9));
    }
};

} // namespace

// The button is kept as a QToolButton but must be a FilterButton, because setFilterState casts it
// without a check. Both children get this widget as parent when the row takes them.
FilterSearchBar::FilterSearchBar(QWidget *parent) : QWidget(parent), m_field(new QLineEdit), m_button(new FilterButton)
{
    setObjectName(QStringLiteral("filterSearchBar"));
    m_field->setObjectName(QStringLiteral("filterSearchField"));
    m_field->setAccessibleName(QStringLiteral("Search"));
    enableClearButton(m_field);
    addFieldIcon(m_field, AppIcons::glyphIcon(Glyph::kSearch, 16, color(kGrey)));
    // Focused, it shows the kit's navy field border; the padding gives way so
    // the text does not move.
    m_field->setStyleSheet(QStringLiteral("QLineEdit#filterSearchField { border: none; border-radius: 12px;"
                                          " padding: 12px 10px; background: white; }"
                                          " QLineEdit#filterSearchField:focus { border: 2px solid %1;"
                                          " padding: 10px 8px; }")
                               .arg(color(kNavy).name()));
    setHint(QStringLiteral("Search"));

    m_button->setObjectName(QStringLiteral("filterButton"));
    m_button->setIconSize(QSize(20, 20));
    m_button->setFixedSize(44, 44);
    m_button->setCursor(Qt::PointingHandCursor);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kSm);
    row->setSpacing(Spacing::kSm);
    row->addWidget(m_field, 1);
    row->addWidget(m_button);

    connect(m_field, &QLineEdit::textChanged, this, &FilterSearchBar::textChanged);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { Q_EMIT submitted(m_field->text()); });
    connect(m_button, &QToolButton::clicked, this, &FilterSearchBar::filterPressed);
    // Gives the button its first icon, tooltip and accessible name, which nothing above sets.
    setFilterState(false, 0);
}

void FilterSearchBar::setHint(const QString &hint)
{
    m_field->setPlaceholderText(hint);
    // The hint is the only text the field shows: screen readers read it too.
    m_field->setAccessibleName(hint);
}

void FilterSearchBar::setFilterState(bool active, int activeCount)
{
    // Both values are stored before badgeText() is called below, since it reads them and not the
    // arguments.
    m_active = active;
    m_count = activeCount;
    m_button->setIcon(AppIcons::glyphIcon(Glyph::kFilter, 20, active ? color(kNavy) : color(kSlate)));
    const QString tip = active ? QStringLiteral("Filter (%1 active)").arg(activeCount) : QStringLiteral("Filter");
    m_button->setToolTip(tip);
    m_button->setAccessibleName(tip);
    static_cast<FilterButton *>(m_button)->badge = badgeText();
    m_button->update();
}

QString FilterSearchBar::badgeText() const
{
    // Both conditions count: active with 0 shows the navy icon and "Filter (0 active)" but no
    // badge, and a count of 3 while inactive shows none either.
    return m_active && m_count > 0 ? QString::number(m_count) : QString();
}

} // namespace kiru

#include "moc_filter_search_bar.cpp"
