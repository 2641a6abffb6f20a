#include "core/network/api_client.h"

#include <qcoro/qcorosignal.h>

#include "core/network/app_exception.h"
#include "core/platform/secure_store.h"
#include "core/utils/logging.h"

// The bearer token's keeping: read once from the secure store and shared by
// every caller, saved, cleared and refused. The requests themselves are in
// api_client.cpp.

namespace kiru {

QCoro::Task<std::optional<QString>> ApiClient::getToken()
{
    // QCoro's Task moves from a non-const lvalue given to co_return, so the
    // member is always returned as a copy.
    if (m_tokenLoaded)
        co_return std::optional<QString>(m_token);
    if (m_tokenReading) {
        // Every caller shares the one read of the store.
        co_await qCoro(this, &ApiClient::tokenReadFinished);
        co_return std::optional<QString>(m_token);
    }

    m_tokenReading = true;
    const QString key = QString::fromLatin1(kTokenKey);
    std::optional<QString> stored;
    bool readFailed = false;
    try {
        stored = co_await m_secureStore->read(key);
    } catch (...) {
        logSwallowed(lcNet, "could not read the stored token, signed out for this run");
        readFailed = true;
    }
    // A stored value that may not travel in a header counts as unreadable.
    if (stored && !isAcceptableToken(*stored))
        readFailed = true;
    // A save or clear while the read was under way is newer than the store.
    if (!m_tokenLoaded) {
        m_token = readFailed ? std::nullopt : stored;
        m_tokenLoaded = true;
        if (readFailed) {
            try {
                co_await m_secureStore->remove(key);
            } catch (...) {
                logSwallowed(lcNet, "could not remove the unreadable stored token");
            }
        }
    }
    m_tokenReading = false;
    Q_EMIT tokenReadFinished();
    co_return std::optional<QString>(m_token);
}

bool ApiClient::isAcceptableToken(const QString &token)
{
    if (token.isEmpty())
        return false;
    for (const QChar c : token) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F)
            return false;
    }
    return true;
}

QCoro::Task<> ApiClient::saveToken(QString token)
{
    if (!isAcceptableToken(token))
        throw AppException(QStringLiteral("The sign-in token from the server is not valid. Please try again."));
    m_token = token;
    m_tokenLoaded = true;
    const QString key = QString::fromLatin1(kTokenKey);
    bool failed = false;
    try {
        co_await m_secureStore->write(key, token);
    } catch (...) {
        logSwallowed(lcNet, "could not store the token, trying again");
        failed = true;
    }
    if (!failed)
        co_return;
    try {
        co_await m_secureStore->remove(key);
    } catch (...) {
        logSwallowed(lcNet, "could not remove the stored token before storing it again");
    }
    try {
        co_await m_secureStore->write(key, token);
    } catch (...) {
        // The copy in memory stays in force for this process.
        logSwallowed(lcNet, "could not store the token, kept in memory for this run");
    }
}

QCoro::Task<> ApiClient::clearToken()
{
    m_token.reset();
    m_tokenLoaded = true;
    const QString key = QString::fromLatin1(kTokenKey);
    try {
        co_await m_secureStore->remove(key);
    } catch (...) {
        logSwallowed(lcNet, "could not remove the stored token");
    }
}

QCoro::Task<> ApiClient::refuseToken(QString refused)
{
    // A late refusal of a token that a new sign-in has replaced meanwhile
    // says nothing about the session now.
    if (m_token != refused)
        co_return;
    co_await clearToken();
    if (m_onUnauthorized)
        m_onUnauthorized();
}

} // namespace kiru
