/*
 * Defines the log categories, cuts credentials out of text bound for the log and drops repeated
 * media warnings. A swallowed exception goes from logSwallowed to describeException, which reads
 * its text and passes it through withoutSecrets. The media filter works apart from that, as a
 * process-wide Qt message handler in front of the previous one.
 */
#include "core/utils/logging.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>

namespace kiru {

// Debug output is off unless a logging rule turns it on.
Q_LOGGING_CATEGORY(lcNet, "kiru.net", QtInfoMsg)
Q_LOGGING_CATEGORY(lcAuth, "kiru.auth", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "kiru.ui", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNav, "kiru.nav", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUpdates, "kiru.updates", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlatform, "kiru.platform", QtInfoMsg)

QString withoutSecrets(QString text)
{
    // A query or fragment may carry a hand-off token or a sign-in state.
    static const QRegularExpression addressTail(QStringLiteral("(\\b[A-Za-z][A-Za-z0-9+.-]*:[^\\s?#]*)[?#]\\S*"));
    static const QRegularExpression bearer(QStringLiteral("(Bearer\\s+)\\S+"),
                                           QRegularExpression::CaseInsensitiveOption);
    // An app location's query too ("/reset-password?token=...").
    static const QRegularExpression locationTail(QStringLiteral("((?:^|\\s)/[^\\s?#]*)[?#]\\S*"));
    // Each pattern keeps its first group and replaces the rest up to the next space:
    // "/reset-password?token=abc" becomes "/reset-password?(hidden)".
    text.replace(addressTail, QStringLiteral("\\1?(hidden)"));
    text.replace(locationTail, QStringLiteral("\\1?(hidden)"));
    text.replace(bearer, QStringLiteral("\\1(hidden)"));
    return text;
}

QString describeException(std::exception_ptr error)
{
    // Rethrowing a null pointer is undefined; logSwallowed would pass one if called outside a
    // catch block.
    if (!error)
        return QStringLiteral("no exception");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &thrown) {
        return withoutSecrets(QString::fromUtf8(thrown.what()));
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}

void logSwallowed(LogCategory category, const char *what)
{
    qCWarning(category, "%s: %s", what, qUtf8Printable(describeException(std::current_exception())));
}

namespace {

QtMessageHandler messagesBeforeMediaFilter = nullptr;

// The media library's warnings already logged. Only so many are kept: the
// library says a handful of different things.
bool isRepeatedMediaWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtWarningMsg || !context.category ||
        !QByteArray::fromRawData(context.category, qstrlen(context.category)).startsWith("qt.multimedia"))
        return false;
    static QMutex mutex;
    static QSet<QString> logged;
    // Qt may call the handler from several threads at once, so the set is locked. The lock is
    // released before the message is forwarded.
    const QMutexLocker locker(&mutex);
    if (logged.contains(message))
        return true;
    // Once 200 texts are stored, a new one is logged every time, while the stored ones stay
    // silenced.
    if (logged.size() < 200)
        logged.insert(message);
    return false;
}

void logMediaMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isRepeatedMediaWarning(type, context, message))
        return;
    if (messagesBeforeMediaFilter) {
        messagesBeforeMediaFilter(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

} // namespace

void logMediaLibraryWarningsOnce()
{
    // The static runs the installation once, however often this is called. A second installation
    // would make the filter its own predecessor, and forwarding would never end.
    static const bool installed = [] {
        messagesBeforeMediaFilter = qInstallMessageHandler(logMediaMessage);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace kiru
