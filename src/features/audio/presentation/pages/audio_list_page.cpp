/*
 * Shows the audio marketplace and the user's library as two tabs over a widget stack, either under
 * an app bar or in a plain row inside the hub. The tab bar drives the stack: a change of tab goes
 * to showTab(), which builds that tab's content on first use and puts it in the place of an empty
 * widget. The bar has to be built before the first showTab(), because it decides whether the "Add
 * audio" button belongs to this page or to the marketplace tab. A reload goes to the current tab,
 * a quiet refresh to the tabs built so far.
 */
#include "features/audio/presentation/pages/audio_list_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/plain_tool_tip.h"
#include "features/audio/presentation/pages/audio_marketplace_tab.h"
#include "features/audio/presentation/pages/audio_my_library_tab.h"

namespace kiru {

namespace {

// These serve both as tab bar indexes and as stack positions, so tabs and stack pages must be
// added in this order. They are also the bounds that the initial tab is clamped to.
constexpr int kMarketplaceTab = 0;
constexpr int kLibraryTab = 1;
constexpr int kAudioTabIconSize = 16;

const QString kDigitalsLocation = QStringLiteral("/digitals");

// The two tabs; on navy under an app bar, on white in the hub.
QTabBar *audioTabBar(bool onNavy)
{
    auto *tabs = new QTabBar;
    tabs->setObjectName(QStringLiteral("audioTabs"));
    // Each tab as wide as its icon and label: a wider tab draws the icon at
    // its left edge and the label in its middle, far apart.
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    tabs->setDocumentMode(true);
    tabs->setCursor(Qt::PointingHandCursor);
    const QColor text = onNavy ? QColor(Qt::white) : AppColors::color(AppColors::kNavy);
    tabs->addTab(AppIcons::glyphIcon(Glyph::kShoppingBasket, kAudioTabIconSize, text), QStringLiteral("Marketplace"));
    tabs->addTab(AppIcons::glyphIcon(Glyph::kHeadphones, kAudioTabIconSize, text), QStringLiteral("My library"));
    tabs->setFont(bodyStyle(TextSize::kBody, QFont::DemiBold).font());
    // An unselected tab uses the text colour at 72% opacity. Its name is written as HexArgb below,
    // since the plain colour name would drop the alpha.
    QColor muted = text;
    muted.setAlphaF(0.72F);
    const QString background = onNavy ? AppColors::color(AppColors::kNavy).name() : QStringLiteral("white");
    // An unselected tab also has a 3px bottom border, in the background colour, so that selecting
    // it only recolours the line and does not move the label.
    tabs->setStyleSheet(
        QStringLiteral("QTabBar#audioTabs { background: %1; }"
                       " QTabBar#audioTabs::tab { background: %1; color: %2; padding: 12px 20px;"
                       " border: none; border-bottom: 3px solid %1; }"
                       " QTabBar#audioTabs::tab:selected { color: %3; border-bottom-color: %4; }")
            .arg(background, muted.name(QColor::HexArgb), text.name(), AppColors::color(AppColors::kAmber).name()));
    return tabs;
}

} // namespace

AudioListPage::AudioListPage(bool embedded, int initialTab, QWidget *parent)
    : QWidget(parent), m_tabs(audioTabBar(!embedded)), m_stack(new QStackedWidget)
{
    setObjectName(embedded ? QStringLiteral("audioListEmbedded") : QStringLiteral("audioListPage"));
    // A child widget does not paint its palette's Window colour by itself; without this the page
    // background set below would not show.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    setPalette(background);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Must come before showTab(): in the hub this sets m_createAction, which showTab() reads to
    // tell the marketplace tab whether to add its own button.
    column->addWidget(buildBar(embedded));
    // Each tab's place holds an empty widget until the tab is first shown.
    m_stack->addWidget(new QWidget);
    m_stack->addWidget(new QWidget);
    column->addWidget(m_stack, 1);

    // Out-of-range values fall to the nearest tab: -3 opens tab 0 and 5 opens tab 1.
    const int first = std::clamp(initialTab, kMarketplaceTab, kLibraryTab);
    m_tabs->setCurrentIndex(first);
    // Called directly and connected only afterwards. Tab 0 is already current once the tabs are
    // added, so choosing it emits no currentChanged and its content would never be built; for tab
    // 1 the late connection avoids a second call.
    showTab(first);
    connect(m_tabs, &QTabBar::currentChanged, this, &AudioListPage::showTab);

    // Stands in for pulling the list down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &AudioListPage::reload);
}

int AudioListPage::currentTab() const
{
    return m_tabs->currentIndex();
}

QWidget *AudioListPage::buildBar(bool embedded)
{
    // On this path m_createAction stays null, and the marketplace tab shows "Add audio" itself.
    if (!embedded) {
        auto *bar = new QWidget;
        auto *column = new QVBoxLayout(bar);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *appBar = new KiruAppBar(QStringLiteral("Audio"));
        appBar->setTitleStyle(playfairAppBarTitle());
        appBar->setShowsBack(true);
        setPlainToolTip(appBar->backButton(), QStringLiteral("Digitals"));
        appBar->backButton()->setAccessibleName(QStringLiteral("Digitals"));
        connect(appBar, &KiruAppBar::backRequested, this, [this] { appGo(this, kDigitalsLocation); });
        column->addWidget(appBar);
        auto *strip = new QWidget;
        strip->setObjectName(QStringLiteral("audioTabStrip"));
        strip->setAttribute(Qt::WA_StyledBackground);
        strip->setStyleSheet(
            QStringLiteral("#audioTabStrip { background: %1; }").arg(AppColors::color(AppColors::kNavy).name()));
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_tabs);
        row->addStretch();
        column->addWidget(strip);
        return bar;
    }
    // In the hub, under the hub's own bar and tabs: no way back of its own
    // (the hub is where it would lead), the tabs and, on the marketplace,
    // "Add audio" in one white row.
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("audioEmbeddedStrip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet(QStringLiteral("#audioEmbeddedStrip { background: white; }"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(Spacing::kSm, 0, Spacing::kMd, 0);
    row->setSpacing(0);
    row->addWidget(m_tabs);
    row->addStretch();
    // Kept in a member because showTab() hides it on the library tab.
    m_createAction = AudioMarketplaceTab::createAction(this);
    row->addWidget(m_createAction);
    return strip;
}

void AudioListPage::showTab(int index)
{
    // The null check makes each tab be built once; later visits only switch the stack.
    if (index == kMarketplaceTab && !m_marketplace) {
        QWidget *placeholder = m_stack->widget(kMarketplaceTab);
        m_marketplace = new AudioMarketplaceTab(m_createAction != nullptr);
        // Inserting before removing keeps the stack positions equal to the tab indexes. With
        // placeholders P0 and P1, the stack goes from P0, P1 to M, P0, P1 and then to M, P1, so
        // the library stays at position 1.
        m_stack->insertWidget(kMarketplaceTab, m_marketplace);
        m_stack->removeWidget(placeholder);
        // removeWidget() only takes the widget out of the stack and does not delete it.
        placeholder->deleteLater();
    } else if (index == kLibraryTab && !m_library) {
        // Same exchange at position 1: P0, P1 becomes P0, L, P1 and then P0, L. This also holds
        // when the library is the first tab shown.
        QWidget *placeholder = m_stack->widget(kLibraryTab);
        m_library = new AudioMyLibraryTab;
        m_stack->insertWidget(kLibraryTab, m_library);
        m_stack->removeWidget(placeholder);
        placeholder->deleteLater();
    }
    m_stack->setCurrentIndex(index);
    if (m_createAction)
        m_createAction->setVisible(index == kMarketplaceTab);
}

void AudioListPage::reload()
{
    // Only the tab on show is asked to load again; the other one keeps what it has.
    if (currentTab() == kMarketplaceTab && m_marketplace)
        m_marketplace->reload();
    else if (currentTab() == kLibraryTab && m_library)
        m_library->reload();
}

void AudioListPage::refreshQuietly()
{
    // Unlike reload(), this covers both tabs, whichever is current. A tab not built yet is
    // skipped, since it loads when first shown.
    if (m_marketplace)
        m_marketplace->refreshQuietly();
    // The library tab makes its list only once an account is signed in, so the tab can exist
    // without one.
    if (m_library && m_library->listView())
        m_library->listView()->refreshQuietly();
}

} // namespace kiru

#include "moc_audio_list_page.cpp"
