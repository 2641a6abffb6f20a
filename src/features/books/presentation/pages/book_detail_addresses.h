#pragma once

#include <QString>
#include <QUrl>

namespace kiru {

// The addresses the book detail page opens, built from the listing alone.

// The contact buttons: the phone and the message body are percent-encoded,
// the body's spaces become "+".
QUrl sellerCallUrl(const QString &phone);
QUrl sellerSmsUrl(const QString &phone, const QString &title);

// The share buttons and the app bar's share icon.
QUrl bookWhatsappShareUrl(int bookId, const QString &title);
QUrl bookTelegramShareUrl(int bookId, const QString &title);
QUrl bookFacebookShareUrl(int bookId);

// App locations.
QString bookLocation(int bookId);
QString bookEditLocation(int bookId);
QString bookBuyersLocation(int bookId);
QString sellerChatLocation(int sellerId, int bookId);
// The sign-in page, coming back to the listing afterwards.
QString bookSignInLocation(int bookId);

} // namespace kiru
