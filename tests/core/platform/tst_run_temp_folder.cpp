#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/platform/run_temp_folder.h"
#include "support/test_main.h"

using namespace kiru;

namespace {

enum class Lock { None, OfAnEndedProgram, HeldByARunningProgram, Unreadable };

// What another user of the machine can put in the shared temporary folder
// under a run folder's name.
enum class Planted {
    LinkToAFolderOutside,
    LinksInsideALeftover,
    FifoAsTheLock,
    LinkAsTheLock,
    FileNamedAsAFolder,
    FolderOthersCanWrite,
    FolderOfAnotherUser,
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs the clean-up on a pool thread, as the program does, and says whether
// it ended; a FIFO it blocked on is opened for writing so the test ends.
bool cleanUpEnds(const QString &temporary, const QString &fifo)
{
    QThreadPool pool;
    pool.start([temporary] { removeLeftoverRunFolders(temporary); });
    const bool ended = pool.waitForDone(10000);
    if (!ended && !fifo.isEmpty()) {
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        pool.waitForDone();
    }
    return ended;
}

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

    // Whatever is planted under a run folder's name, the clean-up removes
    // nothing outside the temporary folder's own run folders, follows no
    // link, opens no FIFO, and ends.
    void plantedEntriesAreLeftAloneAndNothingOutsideGoes_data()
    {
        QTest::addColumn<int>("planted");
        QTest::addColumn<bool>("runFolderRemoved");
        QTest::newRow("a link to a folder outside") << int(Planted::LinkToAFolderOutside) << false;
        QTest::newRow("links inside a real leftover") << int(Planted::LinksInsideALeftover) << true;
        QTest::newRow("a FIFO as the lock") << int(Planted::FifoAsTheLock) << false;
        QTest::newRow("a link as the lock") << int(Planted::LinkAsTheLock) << false;
        QTest::newRow("a file named as a run folder") << int(Planted::FileNamedAsAFolder) << false;
        QTest::newRow("a folder others can write to") << int(Planted::FolderOthersCanWrite) << false;
        QTest::newRow("a folder of another user") << int(Planted::FolderOfAnotherUser) << false;
    }

    void plantedEntriesAreLeftAloneAndNothingOutsideGoes()
    {
        QFETCH(int, planted);
        QFETCH(bool, runFolderRemoved);
        QTemporaryDir temporary;
        QTemporaryDir outside;
        QVERIFY(temporary.isValid() && outside.isValid());
        // What the user keeps elsewhere, which a planted link points to.
        const QString victim = outside.filePath(QStringLiteral("victim"));
        QVERIFY(QDir().mkpath(victim + QStringLiteral("/sub")));
        writeFile(victim + QStringLiteral("/thesis.txt"), "chapter one");
        writeFile(victim + QStringLiteral("/sub/notes.txt"), "notes");

        const QString run = temporary.filePath(QStringLiteral("kirubooks-run-x1Y2z3"));
        const QString lock = run + QStringLiteral("/run.lock");
        QString fifo;
        switch (Planted(planted)) {
        case Planted::LinkToAFolderOutside:
            QVERIFY(QFile::link(victim, run));
            break;
        case Planted::LinksInsideALeftover:
            QVERIFY(QDir().mkpath(run));
            QVERIFY(QFile::link(victim, run + QStringLiteral("/photos")));
            QVERIFY(QFile::link(victim + QStringLiteral("/thesis.txt"), run + QStringLiteral("/picked.jpg")));
            break;
        case Planted::FifoAsTheLock:
            QVERIFY(QDir().mkpath(run));
            fifo = lock;
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
            break;
        case Planted::LinkAsTheLock:
            QVERIFY(QDir().mkpath(run));
            QVERIFY(QFile::link(victim + QStringLiteral("/thesis.txt"), lock));
            break;
        case Planted::FileNamedAsAFolder:
            writeFile(run, "not a folder");
            break;
        case Planted::FolderOthersCanWrite:
            QVERIFY(QDir().mkpath(run));
            QCOMPARE(::chmod(QFile::encodeName(run).constData(), 0777), 0);
            break;
        case Planted::FolderOfAnotherUser:
            if (::geteuid() != 0)
                QSKIP("only root can make a folder of another user's");
            QVERIFY(QDir().mkpath(run));
            QCOMPARE(::chown(QFile::encodeName(run).constData(), 65534, 65534), 0);
            break;
        }

        QVERIFY(cleanUpEnds(temporary.path(), fifo));
        QFileInfo left(run);
        QCOMPARE(!left.exists() && !left.isSymLink(), runFolderRemoved);
        QVERIFY(QFileInfo(victim + QStringLiteral("/thesis.txt")).isFile());
        QVERIFY(QFileInfo(victim + QStringLiteral("/sub/notes.txt")).isFile());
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
