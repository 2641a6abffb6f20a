/*
 * Lays out the hub as one scrolling column: the banner, then a grid of rows made from
 * `communityHubEntries`. A single animation running from 0 to 1 is handed to the banner and to
 * each row, so they share one clock, started by the first show event. An event filter watches the
 * grid's widget and re-places the rows when its width calls for another column count. A click goes
 * through `open`, which picks the sign-in route or a plain push.
 */
#include "features/community_hub/presentation/pages/community_hub_page.h"

#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <utility>

#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/brand/brand_hub_menu_row.h"
#include "core/widgets/reduced_motion.h"
#include "features/community_hub/presentation/pages/community_hub_entries.h"
#include "features/community_hub/presentation/widgets/community_hub_banner.h"

namespace kiru {

namespace {
constexpr int kHubEntranceMs = 1200;
constexpr int kHubEntryGap = 12;
} // namespace

// Expects the width left after the grid's margins: 639 gives one column, 640 gives two.
int CommunityHubPage::columnsFor(int availableWidth)
{
    return availableWidth >= kTwoColumnWidth ? 2 : 1;
}

// `m_entries` has to be initialised before `m_grid`, which is built on it; the order of the
// members in the class ensures that.
CommunityHubPage::CommunityHubPage(QWidget *parent)
    : QWidget(parent), m_enter(new QVariantAnimation(this)), m_entries(new QWidget), m_grid(new QGridLayout(m_entries))
{
    setObjectName(QStringLiteral("communityHubPage"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    setPalette(background);

    m_enter->setStartValue(0.0);
    m_enter->setEndValue(1.0);
    m_enter->setDuration(kHubEntranceMs);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("communityHubContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CommunityHubBanner(m_enter));

    m_entries->setObjectName(QStringLiteral("communityHubEntries"));
    m_grid->setContentsMargins(shellScrollInsets(ViewInsets::of(this), Spacing::kLg, Spacing::kLg, Spacing::kLg));
    m_grid->setHorizontalSpacing(kHubEntryGap);
    m_grid->setVerticalSpacing(kHubEntryGap);
    const QList<CommunityHubEntry> &entries = communityHubEntries();
    for (int i = 0; i < entries.size(); ++i) {
        const CommunityHubEntry &entry = entries[i];
        auto *row = new BrandHubMenuRow(entry.title, entry.subtitle, entry.icon, i, m_enter);
        row->setObjectName(QStringLiteral("communityHubRow"));
        // The lambda captures its own copy of the entry, so it does not depend on the loop's
        // reference.
        connect(row, &QAbstractButton::clicked, this, [this, entry] { open(entry); });
        m_rows.append(row);
    }
    // The filter sits on `m_entries` because its width, not the page's, decides the columns. The
    // direct call after it puts the rows in the grid without waiting for a resize.
    m_entries->installEventFilter(this);
    placeRows();
    column->addWidget(m_entries);
    column->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("communityHubScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    // QScrollArea::setWidget switches the widget's background filling on, so this has to come
    // after it. With content and viewport unfilled, the page's own background shows through.
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
}

void CommunityHubPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Once, when first on screen (the update check may hide the page at
    // start); coming back from an entry does not play it again.
    if (std::exchange(m_entered, true))
        return;
    // With animations disabled the clock jumps to its end value, so banner and rows get their
    // final state without a run.
    if (animationsDisabledBySystem())
        m_enter->setCurrentTime(kHubEntranceMs);
    else
        m_enter->start();
}

// The event is passed on, not consumed, so `m_entries` still handles its own resize.
bool CommunityHubPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_entries && event->type() == QEvent::Resize)
        placeRows();
    return QWidget::eventFilter(watched, event);
}

// The room for the rows decides the columns; rows keep the table's order
// and fill the grid row by row.
void CommunityHubPage::placeRows()
{
    const QMargins margins = m_grid->contentsMargins();
    const int columns = columnsFor(m_entries->width() - margins.left() - margins.right());
    // `m_columns` starts at 0, which `columnsFor` never returns, so the first call always places
    // the rows. Later the check skips resizes that keep the count, including those caused by the
    // new placement itself.
    if (columns == m_columns)
        return;
    m_columns = columns;
    // removeWidget takes a row out of the grid without deleting it, so the same rows and their
    // connections are reused.
    for (BrandHubMenuRow *row : std::as_const(m_rows))
        m_grid->removeWidget(row);
    for (int i = 0; i < m_rows.size(); ++i)
        m_grid->addWidget(m_rows[i], i / columns, i % columns);
    // Resets both possible columns, so going from two to one leaves no stretch on the empty second
    // column.
    for (int c = 0; c < 2; ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
}

void CommunityHubPage::open(const CommunityHubEntry &entry)
{
    if (entry.needsSignIn)
        openAuthedRoute(this, entry.location);
    else
        appPush(this, entry.location);
}

} // namespace kiru

#include "moc_community_hub_page.cpp"
