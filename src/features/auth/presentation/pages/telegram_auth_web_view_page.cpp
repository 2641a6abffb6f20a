/*
 * Shows a short explanation with two ways on: one button opens the website's Telegram login in the
 * browser, the other leaves through leaveAuthPage. The page neither waits for the browser nor
 * listens to the sign-in state, so nothing here changes when the user finishes over there.
 */
#include "features/auth/presentation/pages/telegram_auth_web_view_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/network/api_client.h"
#include "core/theme/app_colors.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/logging.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/outside_address.h"
#include "features/auth/data/services/desktop_sign_in_service.h"
#include "features/auth/presentation/widgets/auth_page_layout.h"

namespace kiru {

TelegramAuthWebViewPage::TelegramAuthWebViewPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("telegramAuthPage"));
    auto *appBar = new KiruAppBar(QStringLiteral("Telegram"), this);
    appBar->setShowsBack(true);
    // The app bar has to exist first: it is handed to centredAuthPage, which returns the column
    // that takes the texts and buttons below.
    QVBoxLayout *column = centredAuthPage(this, appBar, 520);

    auto *heading = new QLabel(QStringLiteral("Telegram sign-in opens in your browser on desktop."), this);
    heading->setObjectName(QStringLiteral("telegramAuthHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    applyTextStyle(heading, playfairTitle(22));
    column->addWidget(heading);

    auto *text = new QLabel(QStringLiteral("After linking Telegram on the website, come back and sign in with email "
                                           "and password in this app. Or continue with Google if available."),
                            this);
    text->setObjectName(QStringLiteral("telegramAuthText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    applyTextStyle(text, openSansBody().withSize(TextSize::kBody));
    column->addWidget(text);

    auto *open = authButton(QStringLiteral("Open Telegram login in browser"), "primary",
                            QStringLiteral("telegramAuthOpen"), this);
    column->addWidget(open);
    auto *useEmail = authButton(QStringLiteral("Use email / password instead"), "text",
                                QStringLiteral("telegramAuthUseEmail"), this);
    column->addWidget(useEmail);

    connect(open, &QPushButton::clicked, this, &TelegramAuthWebViewPage::openTelegramLogin);
    connect(useEmail, &QPushButton::clicked, this, [this] { leaveAuthPage(this); });
}

void TelegramAuthWebViewPage::openTelegramLogin()
{
    // `address` is a copy, so changing its path leaves the client's own base address alone.
    QUrl address = appServices().get<ApiClient>()->baseUrl();
    // setPath replaces the whole path and keeps scheme, host and port: a base path of "/api" would
    // give way to the login path, not stand in front of it. The constant belongs to
    // DesktopSignInService, so a change there reaches this page too.
    address.setPath(QString::fromLatin1(DesktopSignInService::kTelegramLoginPath));
    // Nothing to show when it does not open: the user still has email and
    // password.
    openOutsideAddress(address);
}

} // namespace kiru

#include "moc_telegram_auth_web_view_page.cpp"
