/*
 * Runs a browser sign-in as a coroutine and closes the page with whatever it yields. The
 * constructor builds the widgets and starts the first attempt; runAttempt waits on the service,
 * then passes a failure to setError or a token to leaveWith. The retry button starts the same path
 * again. Answers can arrive late, so m_attempt and m_leaving decide whether one still counts.
 */
#include "features/auth/presentation/pages/desktop_sign_in_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/platform/url_launcher.h"
#include "core/theme/app_colors.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/auth/data/services/desktop_sign_in_service.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_page_layout.h"

namespace kiru {

DesktopSignInPage::DesktopSignInPage(QString provider, QWidget *parent)
    : QWidget(parent), m_provider(std::move(provider)),
      m_service(std::make_shared<DesktopSignInService>(appServices().get<ApiClient>()->baseUrl(),
                                                       appServices().get<UrlLauncher>()))
{
    setObjectName(QStringLiteral("desktopSignInPage"));
    auto *appBar = new KiruAppBar(QString::fromLatin1(kTitle), this);
    appBar->setShowsBack(true);
    QVBoxLayout *column = centredAuthPage(this, appBar, 480);

    m_spinner = new CircularProgress(40, 4, this);
    m_spinner->setObjectName(QStringLiteral("desktopSignInProgress"));
    m_spinner->setAccessibleName(QStringLiteral("Waiting for your browser"));
    auto *spinnerRow = new QHBoxLayout;
    spinnerRow->addStretch();
    spinnerRow->addWidget(m_spinner);
    spinnerRow->addStretch();
    column->addLayout(spinnerRow);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("desktopSignInMessage"));
    // Error texts are shown in this label too, and plain text keeps any markup in them from being
    // interpreted.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignHCenter);
    applyTextStyle(m_message, bodyStyle(TextSize::kEmphasis, QFont::Normal, AppColors::color(AppColors::kInk)));
    column->addWidget(m_message);

    m_retry = authButton(QStringLiteral("Try again"), "filled", QStringLiteral("desktopSignInRetry"), this);
    column->addWidget(m_retry);
    auto *cancel =
        authButton(QStringLiteral("Cancel and use email"), "text", QStringLiteral("desktopSignInCancel"), this);
    column->addWidget(cancel);

    connect(m_retry, &QPushButton::clicked, this, [this] { runAttempt(); });
    connect(cancel, &QPushButton::clicked, this, [this] { leaveWith(std::nullopt); });
    // QCoro tasks run eagerly and live on without their handle, so the returned task can be
    // dropped here and in the retry handler.
    runAttempt();
}

// A running attempt holds its own share of the service, so releasing m_service alone would not end
// it.
DesktopSignInPage::~DesktopSignInPage()
{
    m_service->cancel();
}

QCoro::Task<> DesktopSignInPage::runAttempt()
{
    // If attempt 1 is still pending when a retry raises m_attempt to 2, the late answer compares 1
    // with 2 and is dropped.
    const quint64 attempt = ++m_attempt;
    setError(std::nullopt);
    // The page may be deleted during the wait. The guard and the local copies live in the
    // coroutine frame, so no member is touched until the guard has been checked.
    const QPointer<DesktopSignInPage> self(this);
    const std::shared_ptr<DesktopSignInService> service = m_service;
    const QString provider = m_provider;
    std::optional<QString> token;
    std::optional<QString> error;
    try {
        token = co_await service->authenticate(provider);
    } catch (const std::exception &failure) {
        error = errorTextOf(failure);
    } catch (...) {
        error = QString::fromLatin1(DesktopSignInService::kUnavailableMessage);
    }
    // A page that is gone, closing, or on a newer attempt ignores the answer.
    if (!self || m_leaving || attempt != m_attempt)
        co_return;
    if (error)
        setError(error);
    else
        leaveWith(token);
}

// No value means waiting: spinner and instruction. A value means failed: its text and the retry
// button.
void DesktopSignInPage::setError(std::optional<QString> error)
{
    m_error = std::move(error);
    m_spinner->setVisible(!m_error);
    m_message->setText(m_error.value_or(QString::fromLatin1(kInstruction)));
    m_retry->setVisible(m_error.has_value());
}

void DesktopSignInPage::leaveWith(std::optional<QString> token)
{
    // Set before cancelling, so an answer released by the cancel cannot show an error or close the
    // page a second time.
    m_leaving = true;
    m_service->cancel();
    const AuthPageExit exit = leaveAuthPage(this, token ? QVariant(*token) : QVariant());
    // Opened by its address, with no page beneath to hand the token to: the
    // sign-in completed in the browser is not thrown away.
    if (exit == AuthPageExit::WentToLogin && token)
        appServices().get<AuthBloc>()->add(AuthAccessTokenReceived{*token});
}

} // namespace kiru

#include "moc_desktop_sign_in_page.cpp"
