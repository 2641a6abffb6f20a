#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string>

#include "core/network/api_response.h"

namespace kiru {

// A request that produced no accepted reply: a transport failure, a time-out,
// a status of 500 or above, or a body that could not be read as JSON.
class RequestError : public std::exception {
public:
    enum class Kind {
        ConnectionTimeout,
        SendTimeout,
        ReceiveTimeout,
        BadCertificate,
        BadResponse,
        Cancelled,
        ConnectionError,
        Unknown,
    };

    RequestError(Kind kind, QString message, std::optional<ApiResponse> response = std::nullopt)
        : m_kind(kind), m_message(std::move(message)), m_response(std::move(response)), m_what(m_message.toStdString())
    {
    }

    Kind kind() const { return m_kind; }
    // The client's own description; may be empty.
    const QString &message() const { return m_message; }
    const std::optional<ApiResponse> &response() const { return m_response; }
    void setResponse(ApiResponse response) { m_response = std::move(response); }

    const char *what() const noexcept override { return m_what.c_str(); }

private:
    Kind m_kind;
    QString m_message;
    std::optional<ApiResponse> m_response;
    std::string m_what;
};

// A body that is not a JSON object; the message is the user-facing reason.
class FormatError : public std::exception {
public:
    explicit FormatError(QString message) : m_message(std::move(message)), m_what(m_message.toStdString()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

} // namespace kiru
