#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/platform/run_temp_folder.h"
#include "support/test_main.h"

using namespace kiru;

namespace {

enum class Lock { None, OfAnEndedProgram, HeldByARunningProgram, Unreadable };

// The id of a program that has run and ended.
qint64 endedProgramId()
{
    QProcess process;
    process.start(QStringLiteral("true"), {});
    if (!process.waitForStarted(5000))
        return 0;
    const qint64 id = process.processId();
    return process.waitForFinished(5000) ? id : 0;
}

} // namespace

class TestRunTempFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What a run that crashed left in the temporary folder goes at the next
    // start; what a running copy of the app holds, and anything that is not
    // a run folder, stays.
    void leftoversOfEndedRunsAreRemoved_data()
    {
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("removed");
        QTest::newRow("no lock (ended before it locked)") << int(Lock::None) << true;
        QTest::newRow("locked by a program that has ended") << int(Lock::OfAnEndedProgram) << true;
        QTest::newRow("locked by a running program") << int(Lock::HeldByARunningProgram) << false;
        QTest::newRow("a lock that cannot be read") << int(Lock::Unreadable) << false;
    }

    void leftoversOfEndedRunsAreRemoved()
    {
        QFETCH(int, lock);
        QFETCH(bool, removed);
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        const QString run = temporary.filePath(QStringLiteral("kirubooks-run-a1B2c3"));
        const QString other = temporary.filePath(QStringLiteral("kirubooks-other"));
        QVERIFY(QDir().mkpath(run) && QDir().mkpath(other));
        QFile photos(run + QStringLiteral("/swap-photos-x1y2z3"));
        QVERIFY(photos.open(QIODevice::WriteOnly));
        photos.write(R"({"photos":["/9j/4AAQ"]})");
        photos.close();
        const QString lockPath = run + QStringLiteral("/run.lock");
        QLockFile held(lockPath);
        switch (Lock(lock)) {
        case Lock::None:
            break;
        case Lock::OfAnEndedProgram: {
            // A lock as this program writes one, then left behind under the
            // id of a program that has ended, as a crash leaves it.
            QVERIFY(held.tryLock(0));
            QFile file(lockPath);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QByteArray written = file.readAll();
            file.close();
            held.unlock();
            const qint64 ended = endedProgramId();
            QVERIFY(ended > 0);
            written = QByteArray::number(ended) + written.mid(written.indexOf('\n'));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(written);
            break;
        }
        case Lock::HeldByARunningProgram:
            QVERIFY(held.tryLock(0));
            break;
        case Lock::Unreadable: {
            QFile file(lockPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a lock");
            break;
        }
        }

        removeLeftoverRunFolders(temporary.path());
        QCOMPARE(!QFileInfo::exists(run), removed);
        QVERIFY(QFileInfo::exists(other));
    }

    // This run's own folder is made once, kept by its lock from a later
    // start's clean-up while the run lasts.
    void thisRunsFolderOutlivesACleanUp()
    {
        const QString folder = runTempFolder();
        QVERIFY(!folder.isEmpty());
        QCOMPARE(runTempFolder(), folder);
        QVERIFY(QFileInfo(folder).fileName().startsWith(QLatin1String("kirubooks-run-")));
        removeLeftoverRunFolders();
        QVERIFY(QFileInfo(folder).isDir());
    }
};

KIRU_TEST_MAIN(TestRunTempFolder)
#include "tst_run_temp_folder.moc"
