/*
 * Builds the outside addresses and the app's own locations for a listing by joining texts. Values
 * that people typed are percent-encoded before they are joined, so they can't change the structure
 * of an address; ids are integers and go in directly.
 */
#include "features/books/presentation/cards/book_detail_addresses.h"

#include "core/utils/public_urls.h"
#include "core/utils/value_text.h"

namespace kiru {

namespace {

// A URI query component: percent-encoded, spaces as "+".
QString queryComponent(const QString &text)
{
    // A title that itself contains "%20" has become "%2520" by now, so the replacement touches
    // real spaces alone.
    return encodeUriComponent(text).replace(QLatin1String("%20"), QLatin1String("+"));
}

} // namespace

QUrl phoneContactUrl(const QString &scheme, const QString &phone)
{
    return QUrl(scheme + QLatin1Char(':') + encodeUriComponent(phone.trimmed()), QUrl::StrictMode);
}

QUrl sellerCallUrl(const QString &phone)
{
    return phoneContactUrl(QStringLiteral("tel"), phone);
}

QUrl sellerSmsUrl(const QString &phone, const QString &title)
{
    const QString body = QStringLiteral("Hi, I'm interested in \"") + title + QStringLiteral("\" on KiruBooks.");
    const QUrl address = phoneContactUrl(QStringLiteral("sms"), phone);
    // FullyEncoded keeps the phone's escapes in the text. A phone typed as "12?x" stays
    // "sms:12%3Fx", so the "?" added here is the one that starts the query.
    return QUrl(address.toString(QUrl::FullyEncoded) + QStringLiteral("?body=") + queryComponent(body),
                QUrl::StrictMode);
}

QUrl bookWhatsappShareUrl(int bookId, const QString &title)
{
    return QUrl(whatsappShareUrl(title + QStringLiteral(" — ") + bookPublicUrl(bookId)));
}

QUrl bookTelegramShareUrl(int bookId, const QString &title)
{
    return QUrl(telegramShareUrl(bookPublicUrl(bookId), title));
}

QUrl bookFacebookShareUrl(int bookId)
{
    return QUrl(facebookShareUrl(bookPublicUrl(bookId)));
}

QString bookLocation(int bookId)
{
    return QStringLiteral("/books/%1").arg(bookId);
}

QString bookEditLocation(int bookId)
{
    return QStringLiteral("/books/sell?edit=%1").arg(bookId);
}

QString bookBuyersLocation(int bookId)
{
    return QStringLiteral("/books/buyers?book_id=%1").arg(bookId);
}

QString sellerChatLocation(int sellerId, int bookId)
{
    return QStringLiteral("/messages/%1?book_id=%2").arg(sellerId).arg(bookId);
}

QString bookSignInLocation(int bookId)
{
    // The location is a value inside another address, so its slashes are escaped too: listing 7
    // gives "/login?next=%2Fbooks%2F7".
    return QStringLiteral("/login?next=") + encodeUriComponent(bookLocation(bookId));
}

} // namespace kiru
