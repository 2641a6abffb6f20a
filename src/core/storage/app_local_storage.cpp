/*
 * Opens the settings store and keeps the app's few named values in it. openKeyValueStore proves
 * the store usable before handing it out, and AppLocalStorage then reads straight from it. A write
 * changes the value, syncs and reports the store's status; the coroutine setters await nothing, so
 * that work is finished when they return.
 */
#include "core/storage/app_local_storage.h"

#include <QCoreApplication>
#include <algorithm>

namespace kiru {

namespace {

QString statusText(QSettings::Status status)
{
    switch (status) {
    case QSettings::AccessError:
        return QStringLiteral("it cannot be read or written");
    case QSettings::FormatError:
        return QStringLiteral("its contents are damaged");
    case QSettings::NoError:
        break;
    }
    return QStringLiteral("it cannot be written");
}

} // namespace

std::shared_ptr<QSettings> openKeyValueStore(const QString &file)
{
    // The organization and application names locate the native store, so both must be set before
    // this runs with an empty file.
    auto store = file.isEmpty() ? std::make_shared<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                              QCoreApplication::organizationName(),
                                                              QCoreApplication::applicationName())
                                : std::make_shared<QSettings>(file, QSettings::IniFormat);
    // QSettings reads lazily and creates missing folders only when it writes,
    // so a store in a place that cannot be written shows up at the first sync.
    store->sync();
    // A sync with nothing to write can succeed on a read-only store, so writability is asked as
    // well; statusText then words that case from NoError.
    if (store->status() != QSettings::NoError || !store->isWritable()) {
        throw KeyValueStoreError(QStringLiteral("The settings store \"%1\" could not be opened: %2.")
                                     .arg(store->fileName(), statusText(store->status()))
                                     .toStdString());
    }
    return store;
}

AppLocalStorage::AppLocalStorage(std::shared_ptr<QSettings> store) : m_store(std::move(store)) {}

bool AppLocalStorage::write(const char *key, const QVariant &value)
{
    m_store->setValue(QLatin1String(key), value);
    m_store->sync();
    return m_store->status() == QSettings::NoError;
}

QCoro::Task<bool> AppLocalStorage::setBooksLastSearch(QString text)
{
    co_return write(kBooksLastSearchKey, text);
}

std::optional<QString> AppLocalStorage::homeFeedCache() const
{
    const QVariant value = m_store->value(QLatin1String(kHomeFeedCacheKey));
    // A missing key gives none; an empty string that was stored comes back as a string.
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

QCoro::Task<bool> AppLocalStorage::setHomeFeedCache(QString json)
{
    co_return write(kHomeFeedCacheKey, json);
}

QCoro::Task<bool> AppLocalStorage::setLastTabIndex(int index)
{
    co_return write(kLastTabIndexKey, std::clamp(index, 0, kLastBranchIndex));
}

std::optional<int> AppLocalStorage::sessionUserId() const
{
    bool isNumber = false;
    const int userId = m_store->value(QLatin1String(kSessionUserKey)).toInt(&isNumber);
    // A missing key, or text that is no number, fails the conversion, which keeps a stored 0 apart
    // from no user.
    if (!isNumber)
        return std::nullopt;
    return userId;
}

bool AppLocalStorage::setSessionUserId(std::optional<int> userId)
{
    if (userId)
        return write(kSessionUserKey, *userId);
    // Dropping the key makes sessionUserId return none afterwards.
    m_store->remove(QLatin1String(kSessionUserKey));
    m_store->sync();
    return m_store->status() == QSettings::NoError;
}

} // namespace kiru
