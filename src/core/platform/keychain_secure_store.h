#pragma once

#include "core/platform/secure_store.h"

namespace kiru {

// SecureStore on the system keychain (Windows Credential Manager, Secret
// Service, macOS Keychain) through QtKeychain. The plain-text fallback of the
// library stays off: without a keychain, operations fail instead.
class KeychainSecureStore : public SecureStore {
public:
    explicit KeychainSecureStore(QString service = QStringLiteral("Kiru Books"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString m_service;
};

} // namespace kiru
