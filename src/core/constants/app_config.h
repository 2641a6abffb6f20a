#pragma once

#include <QString>
#include <QUrl>

namespace kiru::AppConfig {

// Origin of the web service, without a trailing "/". Compiled in; tests and
// developer tools may point it elsewhere before anything uses it.
QString apiBaseUrl();
void overrideApiBaseUrl(const QString &origin);

// Outside services that share links point to.
inline constexpr const char *kFacebookShareBase = "https://www.facebook.com/sharer/sharer.php";
inline constexpr const char *kTelegramShareBase = "https://t.me/share/url";
inline constexpr const char *kWhatsappShareBase = "https://wa.me/";

// The app's page in the phone store ("Get it on Google Play").
inline constexpr const char *kPlayStoreUrl = "https://play.google.com/store/apps/details?id=com.kirubooks.app";

// The video site's watch page; a video opens at this address with its id
// as the query parameter "v".
inline constexpr const char *kVideoWatchPageBase = "https://www.youtube.com/watch";

// The product's pages on social services, linked from the desktop footer.
inline constexpr const char *kFacebookPage = "https://www.facebook.com/kirubooks";
inline constexpr const char *kXProfile = "https://x.com/kirubooks";
inline constexpr const char *kInstagramProfile = "https://www.instagram.com/kirubooks";
inline constexpr const char *kLinkedInPage = "https://www.linkedin.com/company/kirubooks";
inline constexpr const char *kTelegramChannel = "https://t.me/kirubooks";
// The firm credited in the footer's "Powered by" line.
inline constexpr const char *kFooterCreditName = "Kiru Books";
inline constexpr const char *kFooterCreditUrl = "https://kirubooks.com";

// The host name of the addresses the web service gives accounts that have no
// e-mail address of their own (Telegram sign-ups): such an address is no way
// to reach the user.
inline constexpr const char *kPlaceholderEmailDomain = "telegram.kirubooks.invalid";
// The support team's contacts the app ships with (the help hub replaces them
// with the web service's current ones when it can load them).
inline constexpr const char *kSupportEmail = "support@kirubooks.com";
inline constexpr const char *kSupportPhone = "+251 911 234 567";
inline constexpr const char *kSupportTelegramUrl = "https://t.me/kirubooks_support";
inline constexpr const char *kSupportTelegramHandle = "kirubooks_support";

} // namespace kiru::AppConfig
