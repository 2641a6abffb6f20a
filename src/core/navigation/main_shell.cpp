#include "core/navigation/main_shell.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <algorithm>

#include "core/navigation/app_router.h"
#include "core/navigation/page_leave_guard.h"
#include "core/navigation/shell_navigation.h"
#include "core/platform/reader_window_mode.h"
#include "core/theme/app_colors.h"

namespace kiru {

namespace {
const char *const kExitHintText = "Press back again to exit";
} // namespace

bool canPopShellBranch(const AppRouter &router)
{
    return router.hasShell() && router.shellBranchDepth() > 1;
}

bool hasImperativeRouteAboveShell(const AppRouter &router)
{
    return router.hasImperativeRouteAboveShell();
}

void handleShellBackPress(ShellNavigation &navigation, const std::function<void()> &onGoHome,
                          const std::function<void()> &onExit, AppRouter &router)
{
    // A page of the branch, or one pushed above the whole shell, goes first.
    if (canPopShellBranch(router) || (hasImperativeRouteAboveShell(router) && router.canPop())) {
        router.pop();
    } else if (navigation.currentIndex() != 0) {
        const PageStack *home = navigation.branch(0);
        const QPointer<QWidget> shown = home && home->top() ? home->top()->page : nullptr;
        if (shown)
            shown->setProperty(kShownByBackProperty, true);
        navigation.goBranch(0);
        if (shown)
            shown->setProperty(kShownByBackProperty, QVariant());
        if (onGoHome)
            onGoHome();
    } else if (onExit) {
        onExit();
    }
}

MainShell::MainShell(ShellNavigation &navigation, MainShellOptions options, QWidget *parent)
    : QWidget(parent), m_navigation(navigation), m_options(std::move(options))
{
    setObjectName(QStringLiteral("mainShell"));
    if (!m_options.readerMode)
        m_options.readerMode = &ReaderWindowMode::instance();
    if (!m_options.clock) {
        m_options.clock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
        };
    }
    // Through the window's close, so pages with unsaved changes ask first.
    if (!m_options.exitApp)
        m_options.exitApp = [this] { window()->close(); };

    QPalette shellPalette = palette();
    shellPalette.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    setPalette(shellPalette);
    setAutoFillBackground(true);

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_content = new QWidget(this);
    auto *row = new QHBoxLayout(m_content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QWidget *branches = m_navigation.branchesView();
    branches->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    row->addWidget(branches, 1);
    m_contentRow = row;
    m_column->addWidget(m_content, 1);

    m_exitHint = new QLabel(QString::fromLatin1(kExitHintText), this);
    m_exitHint->setObjectName(QStringLiteral("shellExitHint"));
    m_exitHint->setTextFormat(Qt::PlainText);
    m_exitHint->setAlignment(Qt::AlignCenter);
    m_exitHint->setStyleSheet(QStringLiteral(
        "QLabel#shellExitHint { background: #323232; color: white; padding: 10px 18px; border-radius: 4px; }"));
    m_exitHint->hide();
    m_exitHintTimer = new QTimer(this);
    m_exitHintTimer->setSingleShot(true);
    m_exitHintTimer->setInterval(kExitHintWindow);
    connect(m_exitHintTimer, &QTimer::timeout, m_exitHint, &QWidget::hide);

    connect(m_options.readerMode, &ReaderWindowMode::fullScreenChanged, this, &MainShell::scheduleChromeUpdate);
    // The header is built once the shell has its real width (its first
    // resize or show): built now it would be the compact one, replaced at
    // once by the wide one.
    if (testAttribute(Qt::WA_Resized))
        layoutChrome();
}

QCoro::Task<> MainShell::onShellBack()
{
    const QPointer<MainShell> self(this);
    AppRouter &router = m_navigation.router();
    if (canPopShellBranch(router) || hasImperativeRouteAboveShell(router)) {
        forgetBackPress();
        const bool leave = co_await confirmLeave(router.currentPage());
        if (!self || !leave)
            co_return;
    }
    handleShellBackPress(
        m_navigation,
        [this] {
            forgetBackPress();
            if (m_options.onGoHome)
                m_options.onGoHome();
        },
        [this] { requestExit(); }, router);
}

void MainShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_builtOnce || (width() >= kWideHeaderMinWidth) != m_wide)
        layoutChrome();
    centreContent();
    placeExitHint();
}

void MainShell::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_builtOnce)
        layoutChrome();
}

void MainShell::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton) {
        onShellBack();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void MainShell::layoutChrome()
{
    const bool fullScreen = m_options.readerMode->fullScreen();
    const bool wide = width() >= kWideHeaderMinWidth;
    if (!m_builtOnce || fullScreen != m_fullScreen || wide != m_wide) {
        m_builtOnce = true;
        m_fullScreen = fullScreen;
        m_wide = wide;
        // Each header is built the first time its width comes and kept
        // hidden while the other shows: a window going over the width and
        // back (a maximise and its restore) builds and styles no header
        // tree on the step.
        QPointer<QWidget> &kept = m_headers[wide ? 1 : 0];
        if (!fullScreen && !kept) {
            // The first time the window crosses the width (a maximise or its
            // restore) would otherwise build and style the other header in
            // that frame: it is built hidden once the start has settled.
            if (buildHeader(wide) && !m_headers[wide ? 0 : 1])
                QTimer::singleShot(m_options.otherHeaderDelay, this, [this] {
                    if (!m_headers[m_wide ? 0 : 1])
                        buildHeader(!m_wide);
                });
        }
        m_header = fullScreen ? nullptr : kept.data();
        for (QWidget *header : m_headers) {
            if (header && header != m_header)
                header->hide();
        }
        if (m_header) {
            // A child added to a shown widget would only be shown on the next
            // turn of the event loop; and while the shell is being shown
            // the layout asks for no new pass by itself: lay it out now.
            m_header->show();
            m_column->activate();
        }
    }
    centreContent();
}

QWidget *MainShell::buildHeader(bool wide)
{
    if (!m_options.headerBuilder)
        return nullptr;
    // Built in place: a header built alone and then added would have its
    // whole tree styled a second time when it joins the shell.
    QWidget *header = m_options.headerBuilder(m_navigation, wide, this);
    if (!header)
        return nullptr;
    // Hidden until layoutChrome shows it: joining the layout would show it.
    header->hide();
    m_column->insertWidget(0, header);
    m_headers[wide ? 1 : 0] = header;
    return header;
}

void MainShell::centreContent()
{
    const int side = m_fullScreen ? 0 : std::max(0, (width() - kMaxContentWidth) / 2);
    m_contentRow->setContentsMargins(side, 0, side, 0);
}

void MainShell::scheduleChromeUpdate()
{
    if (m_updateScheduled)
        return;
    m_updateScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_updateScheduled = false;
        layoutChrome();
    });
}

void MainShell::requestExit()
{
    const std::chrono::milliseconds now = m_options.clock();
    if (!m_lastBackPress || now - *m_lastBackPress >= kExitHintWindow) {
        m_lastBackPress = now;
        showExitHint();
        return;
    }
    m_options.exitApp();
}

void MainShell::showExitHint()
{
    m_exitHint->adjustSize();
    placeExitHint();
    m_exitHint->raise();
    m_exitHint->show();
    m_exitHintTimer->start();
}

void MainShell::placeExitHint()
{
    const QSize size = m_exitHint->size();
    m_exitHint->move((width() - size.width()) / 2, height() - size.height() - 24);
}

} // namespace kiru

#include "moc_main_shell.cpp"
