#include <QSignalSpy>
#include <QtTest>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include "core/di/service_locator.h"
#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "support/test_main.h"

using namespace kiru;

namespace {

struct CounterState {
    int value = 0;
    bool operator==(const CounterState &) const = default;
};

class CounterCubit : public Cubit<CounterState> {
public:
    void set(int value) { emit({value}); }
};

struct Service {
    int id = 0;
};
struct Chat {
    int userId = 0;
    std::optional<int> bookId;
};

// Holds an answer back until it is opened.
class Gate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

// A search box's logic in miniature: each search waits for its gate, then
// shows its answer if it is still the newest search.
struct Search {
    LatestRequest latest;
    QString shown;

    QCoro::Task<> ask(QString answer, Gate *gate)
    {
        const LatestRequest::Ticket ticket = latest.start();
        co_await qCoro(gate, &Gate::opened);
        if (ticket.isCurrent())
            shown = answer;
    }
};

} // namespace

class TestCoreState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { sl().reset(); }

    void lifetimesFollowTheRegistration()
    {
        int made = 0;
        sl().registerLazySingleton<Service>([&made] { return std::make_shared<Service>(Service{++made}); });
        sl().registerFactory<CounterCubit>([] { return std::make_shared<CounterCubit>(); });
        sl().registerFactoryParam<Chat, int, std::optional<int>>([](int user, std::optional<int> book) {
            return std::make_shared<Chat>(Chat{user, book});
        });

        QVERIFY(!sl().isCreated<Service>());
        QCOMPARE(sl().get<Service>(), sl().get<Service>());
        QCOMPARE(made, 1);
        QVERIFY(sl().get<CounterCubit>() != sl().get<CounterCubit>());
        const auto first = sl().get<Chat>(7, std::optional<int>(3));
        const auto second = sl().get<Chat>(7, std::optional<int>(3));
        QVERIFY(first != second);
        QCOMPARE(first->bookId, std::optional<int>(3));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, sl().get<int>());
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 sl().registerFactory<CounterCubit>([] { return std::make_shared<CounterCubit>(); }));
    }

    void emitsAfterCloseAreIgnored()
    {
        auto cubit = std::make_shared<CounterCubit>();
        QSignalSpy spy(cubit.get(), &StateHolder::stateChanged);
        cubit->set(1);
        cubit->set(1); // equal to the current state: not published again
        cubit->set(2);
        QCOMPARE(spy.count(), 2);
        cubit->close();
        cubit->set(3);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(cubit->state().value, 2);
    }

    void onlyTheNewestRequestsAnswerIsApplied_data()
    {
        QTest::addColumn<QString>("openOrder"); // which answers arrive, in order
        QTest::addColumn<bool>("cancelFirst");
        QTest::addColumn<QString>("shown");
        QTest::newRow("in order") << "ab" << false << "b";
        QTest::newRow("older answer last") << "ba" << false << "b";
        QTest::newRow("only the older answers") << "a" << false << "";
        QTest::newRow("cancelled") << "ba" << true << "";
    }

    void onlyTheNewestRequestsAnswerIsApplied()
    {
        QFETCH(QString, openOrder);
        QFETCH(bool, cancelFirst);
        QFETCH(QString, shown);
        Search search;
        Gate a, b;
        search.ask(QStringLiteral("a"), &a);
        search.ask(QStringLiteral("b"), &b);
        if (cancelFirst)
            search.latest.cancel();
        int settled = 0;
        for (const QChar which : openOrder) {
            Gate &gate = which == QLatin1Char('a') ? a : b;
            QObject::connect(
                &gate, &Gate::opened, &gate, [&settled] { ++settled; }, Qt::QueuedConnection);
            Q_EMIT gate.opened();
            QTRY_COMPARE(settled, int(openOrder.indexOf(which)) + 1);
        }
        QCOMPARE(search.shown, shown);
    }

    // A reload of the same content: an older and a newer request, each
    // succeeding or failing, answering in either order, with or without
    // content on screen before. What the screen ends with.
    void reloadsNeverThrowGoodDataAwayForAnError_data()
    {
        QTest::addColumn<bool>("olderOk");
        QTest::addColumn<bool>("newerOk");
        QTest::addColumn<bool>("newerFirst");
        QTest::addColumn<bool>("contentBefore");
        QTest::addColumn<QString>("shown");    // "older", "newer", "before", "error" or ""
        QTest::addColumn<QString>("messages"); // the passing messages, in order
        const auto row = [](const char *name, bool olderOk, bool newerOk, bool newerFirst, bool before,
                            const char *shown, const char *messages) {
            QTest::newRow(name) << olderOk << newerOk << newerFirst << before << QString::fromLatin1(shown)
                                << QString::fromLatin1(messages);
        };
        row("both good, in order", true, true, false, false, "newer", "");
        row("both good, newer first", true, true, true, false, "newer", "");
        // The reported fault: a slow good answer after a fast failed refresh.
        row("slow good, fast failure", true, false, true, false, "older", "");
        row("slow good, fast failure, content shown", true, false, true, true, "older", "newer");
        row("good, then the refresh fails", true, false, false, false, "older", "newer");
        row("older fails, newer good", false, true, false, false, "newer", "");
        row("older fails after the newer's good answer", false, true, true, true, "newer", "");
        row("both fail, nothing shown", false, false, false, false, "error", "");
        row("both fail, newer first", false, false, true, false, "error", "");
        row("both fail, content shown", false, false, false, true, "before", "newer");
    }
    void reloadsNeverThrowGoodDataAwayForAnError()
    {
        QFETCH(bool, olderOk);
        QFETCH(bool, newerOk);
        QFETCH(bool, newerFirst);
        QFETCH(bool, contentBefore);
        QFETCH(QString, shown);
        QFETCH(QString, messages);
        LatestRequest latest;
        QString screen = contentBefore ? QStringLiteral("before") : QString();
        QStringList said;
        const LatestRequest::Ticket older = latest.start();
        const LatestRequest::Ticket newer = latest.start();
        const auto answer = [&](const LatestRequest::Ticket &ticket, bool ok, const QString &name) {
            const bool hasContent = !screen.isEmpty() && screen != QLatin1String("error");
            switch (ticket.settle(ok, hasContent)) {
            case LatestRequest::Outcome::Drop:
                break;
            case LatestRequest::Outcome::ShowContent:
                screen = name;
                break;
            case LatestRequest::Outcome::ShowError:
                screen = QStringLiteral("error");
                break;
            case LatestRequest::Outcome::ShowMessage:
                said << name;
                break;
            }
        };
        if (newerFirst) {
            answer(newer, newerOk, QStringLiteral("newer"));
            answer(older, olderOk, QStringLiteral("older"));
        } else {
            answer(older, olderOk, QStringLiteral("older"));
            answer(newer, newerOk, QStringLiteral("newer"));
        }
        QCOMPARE(screen, shown);
        QCOMPARE(said.join(QLatin1Char(',')), messages);
        // Once cancelled, no answer changes anything.
        const LatestRequest::Ticket late = latest.start();
        latest.cancel();
        QCOMPARE(late.settle(true, false), LatestRequest::Outcome::Drop);
        QVERIFY(!late.isCurrent());
    }

    void aTicketOutlivingItsOwnerIsStale()
    {
        Gate gate;
        auto search = std::make_unique<Search>();
        search->ask(QStringLiteral("late"), &gate);
        const LatestRequest::Ticket never;
        QVERIFY(!never.isCurrent());
        LatestRequest::Ticket kept = search->latest.start();
        QVERIFY(kept.isCurrent());
        search.reset();
        QVERIFY(!kept.isCurrent());
        // The waiting search resumes with its owner gone: it must not touch it.
        bool resumed = false;
        QObject::connect(
            &gate, &Gate::opened, &gate, [&resumed] { resumed = true; }, Qt::QueuedConnection);
        Q_EMIT gate.opened();
        QTRY_VERIFY(resumed);
    }
};

KIRU_TEST_GUILESS_MAIN(TestCoreState)
#include "tst_core_state.moc"
