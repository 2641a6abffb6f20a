// The web service's reply bodies: the decoder that finds the JSON object
// after any text in front of it, asMap over a reply, and the lenient field
// readers over every value the object holds.

#include <QJsonDocument>

#include "core/network/api_client.h"
#include "core/network/request_error.h"
#include "field_reader_checks.h"

using namespace kiru;
using namespace kiru::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QJsonObject object;
    bool decoded = false;
    QString reason;
    try {
        object = ApiClient::decodeJsonMap(QVariant(body));
        decoded = true;
    } catch (const FormatError &error) {
        reason = error.message();
        require(!reason.isEmpty(), "a refused body says why");
    }

    // asMap gives the same object, or a bad-response error with the reason.
    try {
        const QJsonObject viaMap = ApiClient::asMap(ApiResponse{200, QVariant(body), QUrl()});
        require(decoded && viaMap == object, "asMap reads as decodeJsonMap");
    } catch (const RequestError &error) {
        require(!decoded && error.kind() == RequestError::Kind::BadResponse && error.response().has_value() &&
                    error.message() == reason,
                "asMap fails as a bad response with the decoder's reason", reason);
    }

    // A body received as text decodes the same way as its bytes.
    const QString text = QString::fromUtf8(body);
    if (text.toUtf8() == body) {
        try {
            const QJsonObject fromText = ApiClient::decodeJsonMap(QVariant(text));
            require(decoded && fromText == object, "text decodes as its bytes");
        } catch (const FormatError &error) {
            require(!decoded && error.message() == reason, "text fails as its bytes", error.message());
        }
    }

    if (!decoded)
        return 0;
    // Any text in front of the first "{" is ignored (a PHP warning, a BOM).
    const QByteArray json = body.mid(body.indexOf('{'));
    const QByteArray warned = QByteArrayLiteral("<br /><b>Warning</b>: headers already sent\r\n") + json;
    require(ApiClient::decodeJsonMap(QVariant(warned)) == object, "text before the JSON is ignored");
    checkEveryField(QJsonValue(object));
    return 0;
}
