/*
 * Drives the reader's full-screen mode through a host that answers late, refuses or throws, and
 * checks the order of the host calls, the mode's own flag and which caller gets the error.
 * ReaderWindowMode passes each request to its host and holds a later one back until the earlier
 * has ended; WindowReaderHost is then tried on a real QWidget. The slow host matters here:
 * requests are made while another is still waiting, and their tasks are run to the end afterwards.
 * The last case turns to MediaPlaybackCoordinator, where activating one owner pauses the other
 * registered ones.
 */
#include <QSignalSpy>
#include <QtTest>
#include <qcoro/qcorotimer.h>

#include "core/media/media_playback_coordinator.h"
#include "core/platform/reader_window_mode.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;

namespace {

// Answers every call after a short wait, as told, and records the calls as
// they start and end.
class SlowHost : public ReaderWindowHost {
public:
    QStringList log;
    QList<bool> answers; // taken in order; true when empty
    bool throwNext = false;

    QCoro::Task<bool> setFullScreen(bool value) override
    {
        const QString name = value ? QStringLiteral("on") : QStringLiteral("off");
        log << QStringLiteral("start ") + name;
        // The failure and the answer are both taken before the wait, so they belong to the call
        // that starts next, not to the one that ends next.
        const bool fail = std::exchange(throwNext, false);
        const bool answer = answers.isEmpty() ? true : answers.takeFirst();
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(20);
        co_await timer;
        log << QStringLiteral("end ") + name;
        if (fail)
            throw std::runtime_error("host gone");
        co_return answer;
    }
};

} // namespace

class TestReaderWindowMode : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hostCallsRunOneAfterAnother()
    {
        auto host = std::make_shared<SlowHost>();
        ReaderWindowMode mode(host);
        QSignalSpy changes(&mode, &ReaderWindowMode::fullScreenChanged);
        QCoro::Task<> first = mode.setFullScreen(true);
        // Asked for while the first call still sits in its 20 ms wait. If the two overlapped, the
        // log would read start on, start off, end on, end off.
        QCoro::Task<> second = mode.setFullScreen(false);
        test::runTask(std::move(first));
        test::runTask(std::move(second));
        QCOMPARE(host->log, QStringList({"start on", "end on", "start off", "end off"}));
        QCOMPARE(changes.count(), 2);
        QVERIFY(!mode.fullScreen());
    }

    void aRefusalFailsTheCallerOnly()
    {
        auto host = std::make_shared<SlowHost>();
        host->answers = {false};
        host->throwNext = false;
        ReaderWindowMode mode(host);
        QCoro::Task<> refused = mode.setFullScreen(true);
        // The one prepared answer, false, goes to the first call; this one finds the list empty
        // and is answered true.
        QCoro::Task<> next = mode.setFullScreen(true);
        const auto outcome = test::runTask(std::move(refused));
        QVERIFY(outcome.failed());
        QCOMPARE(QString::fromUtf8(outcome.errorAs<ReaderWindowError>()->what()),
                 QStringLiteral("Could not change full-screen mode."));
        QVERIFY(!mode.fullScreen());
        QVERIFY(!test::runTask(std::move(next)).failed());
        QVERIFY(mode.fullScreen());

        // A host that throws counts like one that refuses: switching off fails and the mode stays
        // on.
        host->throwNext = true;
        const auto broken = test::runTask(mode.setFullScreen(false));
        QVERIFY(broken.failed());
        QVERIFY(mode.fullScreen());
    }

    void releaseTurnsTheModeOffAtOnce()
    {
        auto host = std::make_shared<SlowHost>();
        ReaderWindowMode mode(host);
        test::runTask(mode.setFullScreen(true));
        host->log.clear();
        host->throwNext = true;
        QCoro::Task<> pending = mode.setFullScreen(true); // still waiting for the host
        QCoro::Task<> released = mode.release();
        // Read before either task has been run to its end: the flag is off at once, while the host
        // still has its "off" call to come.
        QVERIFY(!mode.fullScreen());
        test::runTask(std::move(pending));
        QVERIFY(!test::runTask(std::move(released)).failed()); // never fails
        QCOMPARE(host->log, QStringList({"start on", "end on", "start off", "end off"}));
    }

    void windowHostSwitchesTheWindow()
    {
        QWidget window;
        window.show();
        WindowReaderHost host;
        QVERIFY(!*test::runTask(host.setFullScreen(true)).value); // no window yet
        host.setWindow(&window);
        QVERIFY(*test::runTask(host.setFullScreen(true)).value);
        QVERIFY(window.windowState().testFlag(Qt::WindowFullScreen));
        QVERIFY(*test::runTask(host.setFullScreen(false)).value);
        QVERIFY(!window.windowState().testFlag(Qt::WindowFullScreen));
    }

    void onlyOnePlayerPlays()
    {
        MediaPlaybackCoordinator coordinator;
        QStringList paused;
        // These serve as three distinct addresses to tell the owners apart; their values are not
        // read.
        int a = 0, b = 0, c = 0;
        // Builds a pause callback that notes its name first and then throws if told to, so a
        // failed pause leaves its trace too. The name is captured by value because the callback
        // runs after pauseOf() has returned.
        auto pauseOf = [&paused](const QString &name, bool fail = false) {
            return [&paused, name, fail]() -> QCoro::Task<> {
                paused << name;
                if (fail)
                    throw std::runtime_error("cannot pause");
                co_return;
            };
        };
        coordinator.registerOwner(&a, pauseOf(QStringLiteral("A"), true));
        coordinator.registerOwner(&b, pauseOf(QStringLiteral("B")));
        test::runTask(coordinator.activate(&b));
        QCOMPARE(paused, QStringList({"A"}));

        paused.clear();
        test::runTask(coordinator.activate(&c)); // not registered: pauses everyone, A's failure included
        QCOMPARE(paused, QStringList({"A", "B"}));

        paused.clear();
        coordinator.registerOwner(&a, pauseOf(QStringLiteral("A again"))); // keeps A's place
        test::runTask(coordinator.activate(&c));
        QCOMPARE(paused, QStringList({"A again", "B"}));

        // The second call finds nothing to take out and must do no harm: B alone is paused
        // afterwards.
        coordinator.unregisterOwner(&a);
        coordinator.unregisterOwner(&a);
        QVERIFY(!coordinator.isRegistered(&a));
        paused.clear();
        test::runTask(coordinator.activate(&c));
        QCOMPARE(paused, QStringList({"B"}));
    }
};

KIRU_TEST_MAIN(TestReaderWindowMode)
#include "tst_reader_window_mode.moc"
