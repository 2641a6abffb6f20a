#pragma once

#include <QString>
#include <QUrl>

namespace kiru {

// The addresses the marketplace's pages open, built from their records alone.

// A "tel" or "sms" address of a phone: the phone, trimmed, percent-encoded as
// the address's path, so no character of it can add a query or a fragment.
QUrl phoneContactUrl(const QString &scheme, const QString &phone);

// The seller's contact buttons: the phone and the message body are
// percent-encoded, the body's spaces become "+".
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
