/*
 * Turns a caught exception into a Failure with a text, an optional status and a kind.
 * ErrorHandler::fromException passes the exception pointer to failureOf, which rethrows it so that
 * the catch clauses can sort it by type, and the result goes through logged before it returns.
 * Request errors are sorted by their own kind and by the reply's status, and may take their text
 * from the reply's body. The texts of other exceptions go through ErrorHandler::clean, which also
 * supplies the fallback wording. No state is kept between calls.
 */
#include "core/network/error_handler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>

#include "core/network/app_exception.h"
#include "core/network/request_error.h"
#include "core/utils/logging.h"

namespace kiru {

namespace {

// The web service's `message` may be any JSON value, so numbers, booleans, lists and objects are
// turned into text too.
QString jsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // The shortest form that still reads back as the same double: 0.1 gives "0.1" and 5 gives
        // "5", with no trailing digits.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        // QJsonDocument takes only an array or an object at its top, so the value is wrapped in an
        // array and the two brackets are cut off again: {"a":1} is written as [{"a":1}] and comes
        // back as {"a":1}.
        return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    }
}

// The kind an HTTP status tells, or `otherwise` for a status that is no error.
FailureKind kindOfStatus(int status, FailureKind otherwise)
{
    // The exact statuses are tested before the ranges, because 401 and 404 would otherwise end as
    // Client. 422 gives Client, 503 gives Server, and 200 gives `otherwise`.
    if (status == 401)
        return FailureKind::Unauthorized;
    if (status == 404)
        return FailureKind::NotFound;
    if (status >= 500)
        return FailureKind::Server;
    if (status >= 400)
        return FailureKind::Client;
    return otherwise;
}

FailureKind kindOf(const RequestError &error)
{
    switch (error.kind()) {
    case RequestError::Kind::ConnectionTimeout:
    case RequestError::Kind::SendTimeout:
    case RequestError::Kind::ReceiveTimeout:
        return FailureKind::Timeout;
    case RequestError::Kind::BadResponse:
        // With a reply, its body could not be read; without one, the server
        // broke off the protocol (garbage, a redirect elsewhere).
        return error.response() ? kindOfStatus(error.response()->statusCode, FailureKind::Parse) : FailureKind::Server;
    // Listed by name instead of under a default, so that a compiler can warn when a new kind is
    // left unsorted.
    case RequestError::Kind::ConnectionError:
    case RequestError::Kind::BadCertificate:
    case RequestError::Kind::Cancelled:
    case RequestError::Kind::Unknown:
        break;
    }
    return FailureKind::Network;
}

// A `message` in the reply's JSON body wins over the texts below, whatever the error's kind.
// Without one, time-outs and connection errors get fixed texts and no status, and the rest keep
// the error's own text and the reply's status.
Failure fromRequestError(const RequestError &error)
{
    const FailureKind kind = kindOf(error);
    const std::optional<ApiResponse> &response = error.response();
    if (response && response->body.metaType().id() == QMetaType::QJsonObject) {
        const QJsonValue message = response->body.toJsonObject().value(QLatin1String("message"));
        // Only a missing or null `message` is passed over; an empty string is used as it is.
        if (!message.isUndefined() && !message.isNull())
            return Failure(jsonText(message), response->statusCode, kind);
    }
    switch (error.kind()) {
    case RequestError::Kind::ConnectionTimeout:
    case RequestError::Kind::SendTimeout:
    case RequestError::Kind::ReceiveTimeout:
        return Failure(QStringLiteral("Connection timed out. Check your internet."), std::nullopt, kind);
    case RequestError::Kind::ConnectionError:
        return Failure(QStringLiteral("No internet connection."), std::nullopt, kind);
    default:
        break;
    }
    const QString message = error.message().isEmpty() ? QStringLiteral("Network error") : error.message();
    return Failure(message, response ? std::optional<int>(response->statusCode) : std::nullopt, kind);
}

// A data source's own refusal: the reply's status, when it gave one, tells
// the kind; the failure keeps no status, like any thrown message.
Failure fromAppException(const AppException &error)
{
    // A refusal that came with status 404 becomes NotFound, while one that came with status 200, a
    // reply that said no, falls back to Client.
    const FailureKind kind =
        error.replyStatus() ? kindOfStatus(*error.replyStatus(), FailureKind::Client) : FailureKind::Client;
    return Failure(ErrorHandler::clean(QString::fromUtf8(error.what())), std::nullopt, kind);
}

const char *kindName(FailureKind kind)
{
    switch (kind) {
    case FailureKind::Network:
        return "network";
    case FailureKind::Timeout:
        return "time-out";
    case FailureKind::Unauthorized:
        return "unauthorised";
    case FailureKind::NotFound:
        return "not found";
    case FailureKind::Client:
        return "client";
    case FailureKind::Server:
        return "server";
    case FailureKind::Parse:
        return "parse";
    }
    return "unknown";
}

// Every failure the user is told about leaves a line in the log; the texts
// are the user's or the server's and never hold the token.
Failure logged(Failure failure)
{
    const QString status = failure.statusCode ? QString::number(*failure.statusCode) : QStringLiteral("none");
    // Only the logged copy goes through withoutSecrets; the returned failure keeps its message
    // unchanged.
    qCInfo(lcNet, "failure (%s, status %s): %s", kindName(failure.kind), qUtf8Printable(status),
           qUtf8Printable(withoutSecrets(failure.message)));
    return failure;
}

// Rethrowing is how the type behind an exception_ptr is found. A null pointer and a thrown object
// that is no std::exception both end with the fallback text.
Failure failureOf(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
        return Failure(ErrorHandler::clean({}));
    } catch (const RequestError &requestError) {
        return fromRequestError(requestError);
    } catch (const AppException &refusal) {
        return fromAppException(refusal);
    } catch (const FormatError &unreadable) {
        return Failure(ErrorHandler::clean(QString::fromUtf8(unreadable.what())), std::nullopt, FailureKind::Parse);
    } catch (const std::exception &other) {
        // This clause must stay below the specific ones: AppException derives from std::exception,
        // and caught here it would lose its reply status.
        return Failure(ErrorHandler::clean(QString::fromUtf8(other.what())));
    } catch (...) {
        return Failure(ErrorHandler::clean({}));
    }
}

} // namespace

QString ErrorHandler::clean(const QString &text)
{
    static const QString fallback = QStringLiteral("Something went wrong");
    const QString trimmed = text.trimmed();
    // The first match returns, so one prefix at most is taken off: "Exception: Error: x" becomes
    // "Error: x".
    for (const QLatin1String prefix :
         {QLatin1String("Exception: "), QLatin1String("_Exception: "), QLatin1String("Error: ")}) {
        // "Exception: " followed by blanks only trims down to "Exception:".
        if (trimmed.startsWith(prefix) || trimmed == prefix.trimmed()) {
            // For a bare "Exception:" the prefix is one character longer than the text; mid then
            // gives an empty string, and the fallback is used.
            const QString rest = trimmed.mid(prefix.size()).trimmed();
            return rest.isEmpty() ? fallback : rest;
        }
    }
    return trimmed.isEmpty() ? fallback : trimmed;
}

Failure ErrorHandler::fromException(std::exception_ptr error)
{
    return logged(failureOf(std::move(error)));
}

} // namespace kiru
