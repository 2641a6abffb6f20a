#include "core/platform/run_temp_folder.h"

#include <QDir>
#include <QLockFile>
#include <QTemporaryDir>
#include <atomic>
#include <memory>

#include "core/utils/logging.h"

#ifdef Q_OS_UNIX
#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kiru {

namespace {

const QString kRunFolderPrefix = QStringLiteral("kirubooks-run-");
const QString kRunLockName = QStringLiteral("run.lock");

std::atomic_bool cleanUpStopped{false};

bool cleanUpShouldStop()
{
    return cleanUpStopped.load(std::memory_order_relaxed);
}

// The folder and its lock, given up in this order when the program ends.
struct RunFolder {
    RunFolder() : folder(QDir::tempPath() + QLatin1Char('/') + kRunFolderPrefix + QStringLiteral("XXXXXX"))
    {
        if (!folder.isValid())
            return;
        lock = std::make_unique<QLockFile>(folder.filePath(kRunLockName));
        if (!lock->tryLock(0)) {
            qCWarning(lcUi, "could not lock the run's temporary folder");
            lock.reset();
        }
    }

    QTemporaryDir folder;
    std::unique_ptr<QLockFile> lock;
};

void logLeftAlone(const QString &name, const char *why)
{
    qCWarning(lcUi, "left %s in the temporary folder alone: %s", qUtf8Printable(name), why);
}

// Whether no running program holds the lock at `lockPath` (a regular file of
// this user's, or none). Only a lock whose program is gone is taken: a live
// one never goes stale by age.
bool lockIsFree(const QString &lockPath)
{
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return false;
    lock.unlock();
    return true;
}

#ifdef Q_OS_UNIX

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

constexpr int kOpenFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

// The names in the folder open at `folderFd`, without "." and "..".
QList<QByteArray> entryNames(int folderFd)
{
    QList<QByteArray> names;
    const int listing = ::dup(folderFd);
    if (listing < 0)
        return names;
    DIR *dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

// Removes the folder `name` inside the folder open at `parentFd` with all it
// holds, entry by entry: a link is removed itself, never followed, and a
// FIFO or device is unlinked without being opened.
bool removeFolderAt(int parentFd, const QByteArray &name, int depth)
{
    // Deeper than any run folder goes; only a planted tree is.
    if (depth > 32)
        return false;
    const Descriptor folder(::openat(parentFd, name.constData(), kOpenFolderFlags));
    if (!folder.isOpen())
        return false;
    bool removed = true;
    for (const QByteArray &entry : entryNames(folder.get())) {
        if (cleanUpShouldStop())
            return false;
        struct stat info {};
        if (::fstatat(folder.get(), entry.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            removed = false;
            continue;
        }
        if (S_ISDIR(info.st_mode))
            removed = removeFolderAt(folder.get(), entry, depth + 1) && removed;
        else
            removed = ::unlinkat(folder.get(), entry.constData(), 0) == 0 && removed;
    }
    return removed && ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0;
}

bool isFolderOfThisUserAlone(const struct stat &info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void removeLeftoverRunFolder(int temporaryFd, [[maybe_unused]] const QString &temporaryPath, const QByteArray &name)
{
    const QString shownName = QFile::decodeName(name);
    struct stat listed {};
    if (::fstatat(temporaryFd, name.constData(), &listed, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (!isFolderOfThisUserAlone(listed)) {
        logLeftAlone(shownName, "not a folder of this user's alone");
        return;
    }
    // The folder held open is the one checked: one swapped in after the
    // check is a different file.
    const Descriptor folder(::openat(temporaryFd, name.constData(), kOpenFolderFlags));
    struct stat opened {};
    if (!folder.isOpen() || ::fstat(folder.get(), &opened) != 0 || opened.st_dev != listed.st_dev ||
        opened.st_ino != listed.st_ino || !isFolderOfThisUserAlone(opened))
        return;

    const QByteArray lockName = QFile::encodeName(kRunLockName);
    struct stat lockInfo {};
    if (::fstatat(folder.get(), lockName.constData(), &lockInfo, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(lockInfo.st_mode) || lockInfo.st_uid != ::geteuid()) {
            logLeftAlone(shownName, "its lock is not a file of this user's");
            return;
        }
        // Nobody else can change what a folder of this user's alone holds,
        // so the lock checked is the lock read. On Linux the path goes
        // through the folder held open.
#ifdef Q_OS_LINUX
        const QString folderPath = QStringLiteral("/proc/self/fd/%1").arg(folder.get());
#else
        const QString folderPath = temporaryPath + QLatin1Char('/') + shownName;
#endif
        if (!lockIsFree(folderPath + QLatin1Char('/') + kRunLockName))
            return;
    }
    if (!removeFolderAt(temporaryFd, name, 0) && !cleanUpShouldStop())
        qCWarning(lcUi, "could not remove an earlier run's temporary folder");
}

void removeLeftoverRunFoldersIn(const QString &temporaryPath)
{
    // The temporary folder itself is the system's or the user's setting, and
    // may be a link.
    const Descriptor temporary(
        ::open(QFile::encodeName(temporaryPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
    if (!temporary.isOpen())
        return;
    const QByteArray prefix = QFile::encodeName(kRunFolderPrefix);
    for (const QByteArray &name : entryNames(temporary.get())) {
        if (cleanUpShouldStop())
            return;
        if (name.startsWith(prefix))
            removeLeftoverRunFolder(temporary.get(), temporaryPath, name);
    }
}

#else

// The temporary folder is the user's own on Windows; links and junctions
// named as run folders are still left alone.
void removeLeftoverRunFoldersIn(const QString &temporaryPath)
{
    const QDir temporary(temporaryPath);
    const QFileInfoList entries =
        temporary.entryInfoList({kRunFolderPrefix + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (cleanUpShouldStop())
            return;
        if (!entry.isDir() || entry.isSymLink() || entry.isJunction()) {
            logLeftAlone(entry.fileName(), "not a folder");
            continue;
        }
        const QFileInfo lock(entry.filePath() + QLatin1Char('/') + kRunLockName);
        if (lock.exists() && (!lock.isFile() || lock.isSymLink())) {
            logLeftAlone(entry.fileName(), "its lock is not a file");
            continue;
        }
        if (lock.exists() && !lockIsFree(lock.filePath()))
            continue;
        if (!QDir(entry.filePath()).removeRecursively() && !cleanUpShouldStop())
            qCWarning(lcUi, "could not remove an earlier run's temporary folder");
    }
}

#endif

} // namespace

QString runTempFolder()
{
    static RunFolder run;
    return run.lock ? run.folder.path() : QString();
}

void removeLeftoverRunFolders(const QString &temporaryFolder)
{
    removeLeftoverRunFoldersIn(temporaryFolder.isEmpty() ? QDir::tempPath() : temporaryFolder);
}

void stopRemovingLeftoverRunFolders()
{
    cleanUpStopped.store(true, std::memory_order_relaxed);
}

} // namespace kiru
