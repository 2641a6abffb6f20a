#include "core/updates/app_update_gate.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QStackedWidget>

#include "core/platform/reader_window_mode.h"
#include "core/platform/url_launcher.h"
#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/updates/app_update_service.h"
#include "core/updates/update_required_page.h"
#include "core/utils/logging.h"
#include "core/utils/time_limit.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/snack_bar.h"

namespace kiru {

namespace {

constexpr int kFailureSnackMs = 4000;

QWidget *buildCheckingPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("updateCheckingPage"));
    auto *column = new QVBoxLayout(page);
    column->addStretch(1);
    column->addWidget(new CircularProgress(36, 4, page), 0, Qt::AlignHCenter);
    column->addSpacing(Spacing::kLg);
    auto *text = new QLabel(QString::fromUtf8(AppUpdateGate::kCheckingText), page);
    text->setObjectName(QStringLiteral("updateCheckingText"));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    applyTextStyle(text, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kSlate)));
    column->addWidget(text);
    column->addStretch(1);
    return page;
}

// The launcher answers at once; the time limit still guards the wait.
QCoro::Task<bool> openInBrowser(std::shared_ptr<UrlLauncher> launcher, QUrl url)
{
    co_return launcher && launcher->openUrl(url);
}

QCoro::Task<> ignoreFailures(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        // The desktop's notifications cannot be set up, so this fails there
        // whenever an update is known: a debug line, not a warning.
        qCDebug(lcUpdates, "the update notification was not shown: %s",
                qUtf8Printable(describeException(std::current_exception())));
    }
}

} // namespace

AppUpdateGate::AppUpdateGate(QWidget *child, AppUpdateGateOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_child(child)
{
    setObjectName(QStringLiteral("appUpdateGate"));
    if (!m_options.readerMode)
        m_options.readerMode = &ReaderWindowMode::instance();
    if (!m_options.isAppActive)
        m_options.isAppActive = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("appUpdateGatePages"));
    if (!m_child)
        m_child = new QWidget;
    m_pages->addWidget(m_child);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    // The checking page lies over the pages instead of taking their place:
    // the page under it is shown, laid out and fed while the check runs, but
    // not painted (an opaque sibling on top hides it from the paint), so its
    // content is on screen in the frame the check ends.
    m_checkingPage = buildCheckingPage(this);
    m_checkingPage->setAutoFillBackground(true);
    m_checkingPage->installEventFilter(this);
    // Until the window's first frame is out, the pages wait hidden, so
    // building them does not hold that frame back.
    m_pages->hide();

    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &AppUpdateGate::onAppStateChanged);
    // Typing must not reach the page while it is covered.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (m_checkingPage->isVisible() && now && m_pages->isAncestorOf(now))
            m_checkingPage->setFocus(Qt::OtherFocusReason);
    });
    m_recheck.setInterval(m_options.recheckInterval);
    connect(&m_recheck, &QTimer::timeout, this, [this] {
        if (m_options.isAppActive())
            check();
    });
    m_recheck.start();
    refreshView();
    // The window opens with the page covered: the cover has the focus, not
    // the window's first control (the page bar's Back).
    if (!m_checkingPage->isHidden())
        m_checkingPage->setFocus(Qt::OtherFocusReason);
    // The version request goes out before the routed page asks for its data.
    startUp();
}

AppUpdateGate::~AppUpdateGate() = default;

AppUpdateGate *AppUpdateGate::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *gate = qobject_cast<AppUpdateGate *>(const_cast<QWidget *>(w)))
            return gate;
    }
    return nullptr;
}

std::shared_ptr<AppUpdateService> AppUpdateGate::service()
{
    if (!m_service && m_options.makeService)
        m_service = m_options.makeService();
    return m_service;
}

QCoro::Task<> AppUpdateGate::startUp()
{
    const QPointer<AppUpdateGate> self(this);
    std::shared_ptr<AppUpdateService> updates = service();
    if (!updates)
        co_return;
    QCoro::Task<> checking = check();
    std::optional<AppUpdateInfo> cached;
    try {
        QCoro::Task<std::optional<AppUpdateInfo>> read = updates->loadCached();
        cached = co_await withTimeLimit(std::move(read), m_options.cacheLimit);
    } catch (...) {
        logSwallowed(lcUpdates, "could not read the stored update policy");
    }
    if (!self)
        co_return;
    // A build already known to be required blocks at once, before the
    // network answers.
    if (cached && cached->updateAvailable() && m_inFlight)
        accept(*cached);
    co_await std::move(checking);
}

QCoro::Task<> AppUpdateGate::check(bool manual)
{
    if (m_inFlight)
        co_return;
    std::shared_ptr<AppUpdateService> updates = service();
    if (!updates)
        co_return;
    m_inFlight = true;
    const QPointer<AppUpdateGate> self(this);
    std::optional<AppUpdateInfo> result;
    try {
        QCoro::Task<AppUpdateInfo> running = updates->check();
        result = co_await withTimeLimit(std::move(running), m_options.checkLimit);
    } catch (...) {
        logSwallowed(lcUpdates, "the update check gave no policy");
    }
    if (!self)
        co_return;

    if (result) {
        accept(*result);
        if (manual && !result->updateAvailable())
            showSnackBar(this, QStringLiteral("You are up to date (v%1).").arg(result->currentVersion));
    } else {
        m_checking = false;
        if (m_pending)
            m_error = QString::fromLatin1(kRecheckFailedText);
        if (manual && !m_pending)
            showSnackBar(this, QString::fromLatin1(AppUpdateService::kCheckFailedMessage), kFailureSnackMs);
    }
    m_inFlight = false;
    refreshView();
}

void AppUpdateGate::accept(const AppUpdateInfo &info)
{
    const bool required = info.updateAvailable();
    if (required && m_options.readerMode->fullScreen())
        m_options.readerMode->release();
    m_checking = false;
    m_pending = required ? std::optional<AppUpdateInfo>(info) : std::nullopt;
    reportUpdate(info);
    refreshView();

    // The download opens by itself once per newly announced build; after
    // that it takes the button.
    if (required && m_lastAutoOpenedBuild != info.targetBuild()) {
        m_lastAutoOpenedBuild = info.targetBuild();
        QTimer::singleShot(0, this, [this] {
            if (m_pending)
                openUpdate();
        });
    }
}

void AppUpdateGate::reportUpdate(const AppUpdateInfo &info)
{
    if (m_options.onUpdate)
        ignoreFailures(m_options.onUpdate(info));
}

QCoro::Task<> AppUpdateGate::openUpdate()
{
    if (!m_pending || m_opening)
        co_return;
    m_opening = true;
    m_error.clear();
    refreshView();

    const QPointer<AppUpdateGate> self(this);
    const QUrl address(m_pending->storeUrl, QUrl::StrictMode);
    bool opened = false;
    if (address.isValid() && !address.scheme().isEmpty()) {
        try {
            QCoro::Task<bool> opening = openInBrowser(m_options.launcher, address);
            opened = co_await withTimeLimit(std::move(opening), m_options.openLimit);
        } catch (...) {
            logSwallowed(lcUpdates, "could not open the update's store page");
        }
    }
    if (!self)
        co_return;
    if (!opened)
        m_error = QString::fromLatin1(kOpenFailedText);
    m_opening = false;
    refreshView();
}

void AppUpdateGate::onAppStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive)
        check();
}

void AppUpdateGate::refreshView()
{
    const bool covered = !m_pending && m_checking;
    if (m_pending) {
        UpdateRequiredPage &page = updatePage();
        page.setUpdate(*m_pending, m_error, m_opening);
        m_pages->setCurrentWidget(&page);
    } else {
        m_pages->setCurrentWidget(m_child);
    }
    if (!covered && m_pages->isHidden())
        m_pages->show();
    // A covered page that changes would have the checking page over it
    // painted again, to the same pixels: its updates wait until it shows.
    m_pages->setUpdatesEnabled(!covered);
    if (covered == m_checkingPage->isHidden()) {
        // The focus it was given while it covered the page goes nowhere.
        if (!covered && m_checkingPage->hasFocus())
            m_checkingPage->clearFocus();
        m_checkingPage->setGeometry(rect());
        m_checkingPage->raise();
        m_checkingPage->setVisible(covered);
    }
    Q_EMIT gateChanged();
}

UpdateRequiredPage &AppUpdateGate::updatePage()
{
    // Built when an update is first required: most runs never show it.
    if (!m_updatePage) {
        m_updatePage = new UpdateRequiredPage(m_pages);
        m_pages->addWidget(m_updatePage);
        connect(m_updatePage, &UpdateRequiredPage::updateNowClicked, this, [this] { openUpdate(); });
        connect(m_updatePage, &UpdateRequiredPage::recheckClicked, this, [this] { check(true); });
    }
    return *m_updatePage;
}

bool AppUpdateGate::eventFilter(QObject *watched, QEvent *event)
{
    // After the window's first frame, the page is shown under the checking
    // page, where it is laid out and polished while the check runs.
    // Once is enough: the page is hidden only until then.
    if (watched == m_checkingPage && event->type() == QEvent::Paint && m_pages->isHidden()) {
        m_checkingPage->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { m_pages->show(); });
    }
    return QWidget::eventFilter(watched, event);
}

bool AppUpdateGate::focusNextPrevChild(bool next)
{
    // The page is covered: Tab does not move into it.
    if (m_checkingPage->isVisible())
        return true;
    return QWidget::focusNextPrevChild(next);
}

void AppUpdateGate::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_checkingPage->setGeometry(rect());
}

QCoro::Task<> runManualUpdateCheck(QWidget *context)
{
    const QPointer<AppUpdateGate> gate(AppUpdateGate::of(context));
    if (!gate) {
        showSnackBar(context, QStringLiteral("Update checks are available in the Android app."), 4000);
        co_return;
    }
    co_await gate->check(true);
}

} // namespace kiru

#include "moc_app_update_gate.cpp"
