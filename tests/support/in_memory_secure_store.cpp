/*
 * Implements the store on a hash whose switches decide the outcome of each call. Every call is
 * logged before it can fail, so the log also shows failed attempts.
 */
#include "support/in_memory_secure_store.h"

#include <QTimer>
#include <qcoro/qcorotimer.h>

namespace kiru::test {

QCoro::Task<std::optional<QString>> InMemorySecureStore::read(QString key)
{
    ++readCount;
    log.append(QStringLiteral("read ") + key);
    if (readDelayMs > 0) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(readDelayMs);
        co_await timer;
    }
    // Checked after the delay, so a test can still change the outcome while a read is waiting.
    if (failReads)
        throw SecureStoreError(QStringLiteral("read failed"));
    if (!values.contains(key))
        co_return std::nullopt;
    co_return values.value(key);
}

QCoro::Task<> InMemorySecureStore::write(QString key, QString value)
{
    log.append(QStringLiteral("write ") + key);
    // Counts down: with 2, two writes throw and store nothing, and the third succeeds.
    if (failWrites > 0) {
        --failWrites;
        throw SecureStoreError(QStringLiteral("write failed"));
    }
    values.insert(key, value);
    co_return;
}

QCoro::Task<> InMemorySecureStore::remove(QString key)
{
    log.append(QStringLiteral("remove ") + key);
    if (failRemoves)
        throw SecureStoreError(QStringLiteral("remove failed"));
    values.remove(key);
    co_return;
}

} // namespace kiru::test
