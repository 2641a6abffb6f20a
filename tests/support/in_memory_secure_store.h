#pragma once

#include <QHash>
#include <QStringList>

#include "core/platform/secure_store.h"

namespace kiru::test {

// SecureStore kept in memory, with switches for the failures and delays the
// tests need.
class InMemorySecureStore : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    QHash<QString, QString> values;
    bool failReads = false;
    int failWrites = 0; // number of writes still to fail
    bool failRemoves = false;
    int readDelayMs = 0;
    int readCount = 0;
    QStringList log; // "read key", "write key", "remove key"
};

} // namespace kiru::test
