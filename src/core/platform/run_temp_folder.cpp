#include "core/platform/run_temp_folder.h"

#include <QDir>
#include <QLockFile>
#include <QTemporaryDir>
#include <memory>

#include "core/utils/logging.h"

namespace kiru {

namespace {

const QString kRunFolderPrefix = QStringLiteral("kirubooks-run-");
const QString kRunLockName = QStringLiteral("run.lock");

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

} // namespace

QString runTempFolder()
{
    static RunFolder run;
    return run.lock ? run.folder.path() : QString();
}

void removeLeftoverRunFolders(const QString &temporaryFolder)
{
    const QDir temporary(temporaryFolder.isEmpty() ? QDir::tempPath() : temporaryFolder);
    const QStringList folders = temporary.entryList({kRunFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden);
    for (const QString &name : folders) {
        QDir folder(temporary.filePath(name));
        QLockFile lock(folder.filePath(kRunLockName));
        // Only a lock whose program is gone is taken: a live one never goes
        // stale by age.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        if (!folder.removeRecursively())
            qCWarning(lcUi, "could not remove an earlier run's temporary folder");
    }
}

} // namespace kiru
