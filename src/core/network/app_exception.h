#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string>

namespace kiru {

// The plain error a data source throws with a message for the user. Its text
// form carries the "Exception: " prefix, which ErrorHandler strips again, so
// the user reads the message alone. A data source that refuses a reply gives
// the reply's status too: it tells the failure's kind (a 404 is "not found"),
// while the failure itself stays without a status, as for any thrown message.
class AppException : public std::exception {
public:
    explicit AppException(const QString &message, std::optional<int> replyStatus = std::nullopt)
        : m_message(message), m_replyStatus(replyStatus),
          m_what(QStringLiteral("Exception: %1").arg(message).toStdString())
    {
    }

    const char *what() const noexcept override { return m_what.c_str(); }
    const QString &message() const { return m_message; }
    std::optional<int> replyStatus() const { return m_replyStatus; }

private:
    QString m_message;
    std::optional<int> m_replyStatus;
    std::string m_what;
};

// What an error says, with its first "Exception: " taken out, so an
// AppException reads as its message alone.
inline QString errorTextOf(const std::exception &error)
{
    QString text = QString::fromUtf8(error.what());
    static const QLatin1String prefix("Exception: ");
    const qsizetype at = text.indexOf(prefix);
    if (at >= 0)
        text.remove(at, prefix.size());
    return text;
}

} // namespace kiru
