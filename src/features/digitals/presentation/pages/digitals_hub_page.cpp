#include "features/digitals/presentation/pages/digitals_hub_page.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <algorithm>

#include "core/navigation/app_router.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/kiru_app_bar.h"

namespace kiru {

namespace {

constexpr int kHubTabIconSize = 16;

QTabBar *hubTabBar()
{
    auto *tabs = new QTabBar;
    tabs->setObjectName(QStringLiteral("digitalsTabs"));
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    tabs->setDocumentMode(true);
    tabs->setCursor(Qt::PointingHandCursor);
    const QColor white(Qt::white);
    tabs->addTab(AppIcons::glyphIcon(Glyph::kFilePdf, kHubTabIconSize, white), QStringLiteral("PDFs"));
    tabs->addTab(AppIcons::glyphIcon(Glyph::kHeadphones, kHubTabIconSize, white), QStringLiteral("Audio"));
    tabs->setFont(bodyStyle(TextSize::kBody, QFont::DemiBold).font());
    QColor faded = white;
    faded.setAlphaF(0.7F);
    const QString navy = AppColors::color(AppColors::kNavy).name();
    tabs->setStyleSheet(QStringLiteral("QTabBar#digitalsTabs { background: %1; }"
                                       " QTabBar#digitalsTabs::tab { background: %1; color: %2; padding: 12px 24px;"
                                       " border: none;"
                                       " border-bottom: 3px solid %1; }"
                                       " QTabBar#digitalsTabs::tab:selected { color: white; border-bottom-color: %3; }")
                            .arg(navy, faded.name(QColor::HexArgb), AppColors::color(AppColors::kAmber).name()));
    return tabs;
}

} // namespace

DigitalsHubPage::DigitalsHubPage(int initialTab, TabBuilder buildTab, QWidget *parent)
    : QWidget(parent), m_initialTab(std::clamp(initialTab, kPdfsTab, kAudioTab)), m_buildTab(std::move(buildTab)),
      m_tabs(hubTabBar()), m_stack(new QStackedWidget)
{
    setObjectName(QStringLiteral("digitalsHubPage"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    setPalette(background);

    auto *appBar = new KiruAppBar(QStringLiteral("Digitals"));
    appBar->setTitleStyle(playfairAppBarTitle());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar);
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("digitalsTabStrip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet(
        QStringLiteral("#digitalsTabStrip { background: %1; }").arg(AppColors::color(AppColors::kNavy).name()));
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->addWidget(m_tabs);
    stripRow->addStretch();
    column->addWidget(strip);
    // Each tab's place holds an empty widget until the tab is first shown.
    m_stack->addWidget(new QWidget);
    m_stack->addWidget(new QWidget);
    column->addWidget(m_stack, 1);

    m_tabs->setCurrentIndex(m_initialTab);
    showTab(m_initialTab);
    connect(m_tabs, &QTabBar::currentChanged, this, &DigitalsHubPage::showTab);
}

int DigitalsHubPage::currentTab() const
{
    return m_tabs->currentIndex();
}

QWidget *DigitalsHubPage::tabPage(int index) const
{
    return index == kPdfsTab || index == kAudioTab ? m_pages[size_t(index)].data() : nullptr;
}

int DigitalsHubPage::tabOfLocation(const QString &location)
{
    const QUrlQuery query(QUrl(location).query(QUrl::FullyEncoded));
    return query.hasQueryItem(QStringLiteral("tab")) &&
                   query.queryItemValue(QStringLiteral("tab"), QUrl::FullyDecoded) == QLatin1String("audio")
               ? kAudioTab
               : kPdfsTab;
}

void DigitalsHubPage::setInitialTab(int tab)
{
    const int next = std::clamp(tab, kPdfsTab, kAudioTab);
    if (next == m_initialTab)
        return;
    m_initialTab = next;
    if (m_tabs->currentIndex() != next)
        m_tabs->setCurrentIndex(next);
}

void DigitalsHubPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_router)
        return;
    m_router = AppRouter::of(this);
    if (m_router)
        connect(m_router, &AppRouter::locationChanged, this, &DigitalsHubPage::followRouter);
}

void DigitalsHubPage::followRouter()
{
    if (!m_router || m_router->currentPage() != this)
        return;
    const QString location = m_router->location();
    if (location == QLatin1String("/digitals") || location.startsWith(QLatin1String("/digitals?")))
        setInitialTab(tabOfLocation(location));
}

void DigitalsHubPage::showTab(int index)
{
    if (index < 0 || index >= m_stack->count())
        return;
    if (!m_pages[size_t(index)] && m_buildTab) {
        QWidget *placeholder = m_stack->widget(index);
        QWidget *page = m_buildTab(index, m_stack);
        if (page) {
            m_pages[size_t(index)] = page;
            m_stack->insertWidget(index, page);
            m_stack->removeWidget(placeholder);
            placeholder->deleteLater();
        }
    }
    m_stack->setCurrentIndex(index);
}

} // namespace kiru

#include "moc_digitals_hub_page.cpp"
