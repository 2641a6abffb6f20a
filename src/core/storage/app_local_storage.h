#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace kiru {

// The key-value store could not be opened or written; start-up stops on it.
class KeyValueStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the app's key-value store: the given INI file, or the platform's own
// store for the application (the registry on Windows) when `file` is empty.
// Throws KeyValueStoreError when the store cannot be read or written.
std::shared_ptr<QSettings> openKeyValueStore(const QString &file = {});

// The few settings and caches the app keeps through its own named
// operations. Holds no copy of any value; the store is shared with the parts
// that keep their own keys in it.
class AppLocalStorage {
public:
    static constexpr const char *kBooksLastSearchKey = "books_last_search";
    static constexpr const char *kHomeFeedCacheKey = "home_feed_cache_json";
    static constexpr const char *kLastTabIndexKey = "nav_last_tab_index";
    static constexpr const char *kSessionUserKey = "session_user_id";
    // The main shell has five branches, 0 to 4.
    static constexpr int kLastBranchIndex = 4;

    explicit AppLocalStorage(std::shared_ptr<QSettings> store);

    // Each write completes with whether the store took the value.
    QCoro::Task<bool> setBooksLastSearch(QString text);
    std::optional<QString> homeFeedCache() const;
    QCoro::Task<bool> setHomeFeedCache(QString json);
    // A negative index is stored as 0, one past the last branch as the last.
    QCoro::Task<bool> setLastTabIndex(int index);
    // The user the saved session belongs to, as the last session check
    // settled it; none for a guest or when never known.
    std::optional<int> sessionUserId() const;
    bool setSessionUserId(std::optional<int> userId);

    QSettings &store() const { return *m_store; }

private:
    bool write(const char *key, const QVariant &value);

    std::shared_ptr<QSettings> m_store;
};

} // namespace kiru
