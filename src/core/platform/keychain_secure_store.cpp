/*
 * Reads, writes and deletes text secrets as QtKeychain jobs under one service name. Each operation
 * builds a job, sets its key, has runJob start and await it, then turns the job's error code into
 * a result or a SecureStoreError. An entry that does not exist is no failure for read, which gives
 * nullopt, nor for remove.
 */
#include "core/platform/keychain_secure_store.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace kiru {

namespace {

template <typename Job> QCoro::Task<> runJob(Job *job)
{
    // A job deletes itself after finishing by default. Here the callers own it through a
    // unique_ptr and read its error after the wait, so it has to outlive the signal.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    std::unique_ptr<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(m_service));
    job->setKey(key);
    co_await runJob(job.get());
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw SecureStoreError(job->errorString());
    co_return job->textData();
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    std::unique_ptr<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(m_service));
    job->setKey(key);
    job->setTextData(value);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError)
        throw SecureStoreError(job->errorString());
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    std::unique_ptr<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(m_service));
    job->setKey(key);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw SecureStoreError(job->errorString());
}

} // namespace kiru
