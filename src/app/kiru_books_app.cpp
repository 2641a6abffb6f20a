#include "app/kiru_books_app.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QShortcut>

#include "app/branch_switcher_header.h"
#include "app/router_setup.h"
#include "core/navigation/app_router.h"
#include "core/navigation/main_shell.h"
#include "core/navigation/page_leave_guard.h"
#include "core/platform/reader_window_mode.h"
#include "core/widgets/desktop/desktop_page_navigation.h"

namespace kiru {

KiruBooksApp::KiruBooksApp(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kiruBooksApp"));
    setWindowTitle(QStringLiteral("Kiru Books"));

    RouterConfig config = routerConfig(appRouteTables(), [] { return std::optional<SessionSnapshot>(); });
    config.shellBuilder = [this](ShellNavigation &navigation) { return buildShell(navigation); };
    m_router = std::make_unique<AppRouter>(std::move(config));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new DesktopPageNavigation(*m_router, m_router->view(), [] {}, this));

    ReaderWindowMode::windowHost().setWindow(this);

    // Back on a sign-in or bridge page above the shell (the shell handles its own).
    auto *back = new QShortcut(QKeySequence::Back, this);
    connect(back, &QShortcut::activated, this, [this] {
        if (m_router->isShellCovered() && m_router->canPop())
            m_router->pop();
    });

    resize(1280, 800);
    m_router->start();
}

KiruBooksApp::~KiruBooksApp() = default;

QWidget *KiruBooksApp::buildShell(ShellNavigation &navigation)
{
    MainShellOptions options;
    options.headerBuilder = [](ShellNavigation &shell, bool) { return new BranchSwitcherHeader(shell); };
    return new MainShell(navigation, options);
}

} // namespace kiru
