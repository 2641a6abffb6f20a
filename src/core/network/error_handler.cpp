#include "core/network/error_handler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>

#include "core/network/app_exception.h"
#include "core/network/request_error.h"

namespace kiru {

namespace {

QString jsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    }
}

Failure fromRequestError(const RequestError &error)
{
    const std::optional<ApiResponse> &response = error.response();
    if (response && response->body.metaType().id() == QMetaType::QJsonObject) {
        const QJsonValue message = response->body.toJsonObject().value(QLatin1String("message"));
        if (!message.isUndefined() && !message.isNull())
            return Failure(jsonText(message), response->statusCode);
    }
    switch (error.kind()) {
    case RequestError::Kind::ConnectionTimeout:
    case RequestError::Kind::SendTimeout:
    case RequestError::Kind::ReceiveTimeout:
        return Failure(QStringLiteral("Connection timed out. Check your internet."));
    case RequestError::Kind::ConnectionError:
        return Failure(QStringLiteral("No internet connection."));
    default:
        break;
    }
    const QString message = error.message().isEmpty() ? QStringLiteral("Network error") : error.message();
    return Failure(message, response ? std::optional<int>(response->statusCode) : std::nullopt);
}

} // namespace

QString ErrorHandler::clean(const QString &text)
{
    static const QString fallback = QStringLiteral("Something went wrong");
    const QString trimmed = text.trimmed();
    for (const QLatin1String prefix :
         {QLatin1String("Exception: "), QLatin1String("_Exception: "), QLatin1String("Error: ")}) {
        // "Exception: " followed by blanks only trims down to "Exception:".
        if (trimmed.startsWith(prefix) || trimmed == prefix.trimmed()) {
            const QString rest = trimmed.mid(prefix.size()).trimmed();
            return rest.isEmpty() ? fallback : rest;
        }
    }
    return trimmed.isEmpty() ? fallback : trimmed;
}

Failure ErrorHandler::fromException(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
        return Failure(clean({}));
    } catch (const RequestError &requestError) {
        return fromRequestError(requestError);
    } catch (const std::exception &other) {
        return Failure(clean(QString::fromUtf8(other.what())));
    } catch (...) {
        return Failure(clean({}));
    }
}

} // namespace kiru
