/*
 * Checks the pieces that the app's state rests on: the service locator's lifetimes, a cubit's
 * publishing, the tickets that decide whether a late answer may still be shown, and the list
 * holder built on them. Small stand-alone models do the work: Search waits on a Gate that the test
 * opens by hand, and ShelfHolder reads a shelf of titles from a fake web service. An event given
 * to add() reaches handle(), which starts a load or an action; the answer comes back through the
 * event loop and is published as a new state. The tests therefore wait for service counts and
 * states before they compare. The service locator is shared by the whole program and is reset
 * after each test.
 */
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "core/network/reply_envelope.h"
#include "core/network/result_of.h"
#include "core/state/latest_request.h"
#include "core/state/list_holder.h"
#include "core/state/state_holder.h"
#include "core/utils/refresh_notice.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"
#include "support/state_recorder.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

struct CounterState {
    int value = 0;
    // The comparison decides whether a new state is published: setting 1 twice gives one signal.
    bool operator==(const CounterState &) const = default;
};

class CounterCubit : public Cubit<CounterState> {
public:
    // Opens emit() to the tests, which have no other way to push a state into the cubit.
    void set(int value) { emit({value}); }
};

struct Service {
    // Filled from a counter that goes up with each construction, so it also tells how many
    // services were made.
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

    // The answer is taken by value, since the coroutine goes on long after the caller's string is
    // gone. The ticket lives in the coroutine too, so it can be asked after the wait even when
    // this Search no longer exists; the members may be touched only once it says it is current.
    QCoro::Task<> ask(QString answer, Gate *gate)
    {
        const LatestRequest::Ticket ticket = latest.start();
        co_await qCoro(gate, &Gate::opened);
        if (ticket.isCurrent())
            shown = answer;
    }
};

// A list holder in miniature: a shelf of titles read from the web service,
// from which a title can be taken. `WithActionMessage` picks a state that
// carries an action's outcome in `actionMessage` or one that has none.
enum class ShelfStatus { initial, loading, success, failure };

struct ShelfState {
    ShelfStatus status = ShelfStatus::initial;
    // Kept while a load runs and when it is refused; a good answer replaces the list, and an
    // accepted take removes its title.
    QStringList titles;
    // The text of a refused load. In a state without actionMessage, the text of a refused action
    // lands in the field of this name as well.
    std::optional<QString> errorMessage;
    std::optional<QString> actionMessage;
    // True as soon as a take has been added, and false again once its outcome is in the state.
    bool isActionLoading = false;
    // Its count goes up when a quiet reload is refused over titles on show, the one sign of a
    // failure that leaves the status at success and errorMessage empty.
    RefreshNotice refreshNotice;
    bool operator==(const ShelfState &) const = default;
};

// The same fields as ShelfState but for actionMessage. The holder is built over both types, so a
// field renamed in one has to be renamed in the other.
struct PlainShelfState {
    ShelfStatus status = ShelfStatus::initial;
    QStringList titles;
    std::optional<QString> errorMessage;
    bool isActionLoading = false;
    RefreshNotice refreshNotice;
    bool operator==(const PlainShelfState &) const = default;
};

struct ShelfLoad {
    // Asks for a load that publishes no loading state while titles are on show. Without a shelf on
    // show, loading is published all the same.
    bool quiet = false;
};
struct ShelfTake {
    QString title;
};
using ShelfEvent = std::variant<ShelfLoad, ShelfTake>;

const QString kShelfPath = QStringLiteral("/api/shelf.php");
const QString kTakePath = QStringLiteral("/api/take.php");

// The client is taken by value, so the coroutine shares ownership of it and it lives until the
// reply has come, even if the holder goes first.
QCoro::Task<QStringList> readShelf(std::shared_ptr<ApiClient> api)
{
    const ApiResponse response = co_await api->get(kShelfPath);
    QStringList titles;
    // toArray() hands the array over by value, so the loop keeps it although the map it came from
    // is a temporary. A missing "titles" gives an empty array and so an empty shelf, not an error.
    for (const QJsonValue &title :
         successfulMap(response, QStringLiteral("Could not load the shelf")).value(QLatin1String("titles")).toArray())
        titles.append(title.toString());
    co_return titles;
}

// Client and title are copies owned by the coroutine, for the same reason as in readShelf(). The
// result is the service's message, which ShelfHolder receives but does not use.
QCoro::Task<QString> takeFromShelf(std::shared_ptr<ApiClient> api, QString title)
{
    const QJsonObject body{{QStringLiteral("title"), title}};
    const ApiResponse response = co_await api->post(kTakePath, body);
    co_return successfulMap(response, QStringLiteral("Could not take it")).value(QLatin1String("message")).toString();
}

template <typename State> class ShelfHolder : public ListHolder<ShelfEvent, State> {
public:
    // The three statuses tell the base class, in this order, which values of this enum stand for
    // loading, success and failure; swapping two of them would compile and publish the wrong view.
    explicit ShelfHolder(std::shared_ptr<ApiClient> api)
        : ListHolder<ShelfEvent, State>({ShelfStatus::loading, ShelfStatus::success, ShelfStatus::failure}),
          m_api(std::move(api))
    {
    }

protected:
    // Turns an event into a load or an action of the base class, giving it the request to send and
    // the change to make to the state when the answer is good. The lambdas capture copies of the
    // client and the title, not this holder or a local, because they may run after this call has
    // returned. The base depends on a template parameter, so its members need this-> to be found.
    void handle(ShelfEvent event) override
    {
        if (const auto *load = std::get_if<ShelfLoad>(&event)) {
            this->load(
                load->quiet, [api = m_api] { return resultOf(readShelf(api)); },
                [](State &shown, const QStringList &titles) { shown.titles = titles; });
            return;
        }
        // With two kinds of event, what is not a load is a take. A third kind added to ShelfEvent
        // needs its own branch above, or std::get throws std::bad_variant_access here.
        const QString title = std::get<ShelfTake>(event).title;
        // An accepted take removes the title from the state itself and then reads the shelf again;
        // a refused one does neither.
        this->act([api = m_api, title] { return resultOf(takeFromShelf(api, title)); },
                  [title](State &done, const QString &) { done.titles.removeAll(title); },
                  // A plain load: after an action it reads in place all the same.
                  ShelfEvent{ShelfLoad{}});
    }

private:
    std::shared_ptr<ApiClient> m_api;
};

// The web service's shelf: each answer in turn, then the last again.
// "A,B" is a shelf of two titles, "" an empty one, "fail" a refusal.
HttpReply shelfAnswer(const QString &answer)
{
    // A refusal is an ordinary JSON reply with success set to false. Its message is the text the
    // tests expect to find in errorMessage.
    if (answer == QLatin1String("fail"))
        return HttpReply::json({{"success", false}, {"message", "Shelf closed"}});
    // Skipping empty parts is what makes "" an empty shelf: a plain split would give one title
    // with an empty name.
    return HttpReply::json(
        {{"success", true}, {"titles", QJsonArray::fromStringList(answer.split(u',', Qt::SkipEmptyParts))}});
}

// Names make the data rows readable and let a failed comparison print the statuses as words.
QString shelfStatusName(ShelfStatus status)
{
    switch (status) {
    case ShelfStatus::initial:
        return QStringLiteral("initial");
    case ShelfStatus::loading:
        return QStringLiteral("loading");
    case ShelfStatus::success:
        return QStringLiteral("success");
    case ShelfStatus::failure:
        return QStringLiteral("failure");
    }
    // Reached just by a value outside the enum; the switch has no default so that a compiler can
    // warn about a status left out.
    return {};
}

} // namespace

class TestCoreState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row. The locator refuses a type
    // registered twice, so what one test registers must not be left for the next.
    void cleanup() { sl().reset(); }

    // A lazy singleton is made at the first get() and shared from then on, while a factory, with
    // or without parameters, makes a new object each time. Asking for a type that was not
    // registered and registering a type twice both throw std::logic_error.
    void lifetimesFollowTheRegistration()
    {
        int made = 0;
        sl().registerLazySingleton<Service>([&made] { return std::make_shared<Service>(Service{++made}); });
        sl().registerFactory<CounterCubit>([] { return std::make_shared<CounterCubit>(); });
        sl().registerFactoryParam<Chat, int, std::optional<int>>([](int user, std::optional<int> book) {
            return std::make_shared<Chat>(Chat{user, book});
        });

        // Must come before the first get(), which creates the service.
        QVERIFY(!sl().isCreated<Service>());
        QCOMPARE(sl().get<Service>(), sl().get<Service>());
        QCOMPARE(made, 1);
        QVERIFY(sl().get<CounterCubit>() != sl().get<CounterCubit>());
        // Equal parameters do not lead to a shared object: both calls pass 7 and 3 and still get
        // two chats.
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
        // From 0 the value goes to 1, is set to 1 again and then goes to 2: three calls, two
        // signals.
        QCOMPARE(spy.count(), 2);
        cubit->close();
        // After close() the value is neither signalled nor stored, so the state stays at 2.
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
        // Search b never gets its answer, yet a was outdated the moment b started, so nothing is
        // shown.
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
        // The returned tasks are dropped: a QCoro task starts at the call and goes on without its
        // handle. Both searches now wait at their gates, with b the newer one.
        search.ask(QStringLiteral("a"), &a);
        search.ask(QStringLiteral("b"), &b);
        if (cancelFirst)
            search.latest.cancel();
        int settled = 0;
        for (const QChar which : openOrder) {
            Gate &gate = which == QLatin1Char('a') ? a : b;
            // Connected after the search began to wait on the same signal and delivered through
            // the event loop, so once the counter moves, the search has had its turn. Without this
            // the comparison could run before the answer was handled.
            QObject::connect(
                &gate, &Gate::opened, &gate, [&settled] { ++settled; }, Qt::QueuedConnection);
            Q_EMIT gate.opened();
            // The position in the order gives the expected count: for "ba", b brings it to 1 and a
            // to 2. A letter may therefore stand just once in an order.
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
        // The request whose answer is on screen at the end, or what was there before when no
        // answer got through.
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
        // The newer request fails first, over "before": a passing message and no error view. The
        // older then succeeds and replaces "before", since no newer content has arrived.
        row("slow good, fast failure, content shown", true, false, true, true, "older", "newer");
        row("good, then the refresh fails", true, false, false, false, "older", "newer");
        row("older fails, newer good", false, true, false, false, "newer", "");
        // The late failure of the older request is dropped without a message, because the newer
        // answer is already on screen.
        row("older fails after the newer's good answer", false, true, true, true, "newer", "");
        row("both fail, nothing shown", false, false, false, false, "error", "");
        row("both fail, newer first", false, false, true, false, "error", "");
        // The older failure says nothing while the newer request is still open; the newer one,
        // failing over content, gives the single message.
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
        // Both tickets are drawn before either answer, so the two requests overlap in each row,
        // whichever settles first.
        const LatestRequest::Ticket older = latest.start();
        const LatestRequest::Ticket newer = latest.start();
        const auto answer = [&](const LatestRequest::Ticket &ticket, bool ok, const QString &name) {
            // Worked out when the answer arrives, not when the request started, as the other
            // answer may have changed the screen meanwhile. An error view does not count as
            // content, so a later good answer may replace it.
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
        // Even a good answer over an empty screen, which would otherwise be shown, is dropped
        // after a cancel.
        QCOMPARE(late.settle(true, false), LatestRequest::Outcome::Drop);
        QVERIFY(!late.isCurrent());
    }

    // A load over what the holder shows (a first load that succeeded or
    // failed, or none), loud or quiet, answered well or refused: the states
    // it passes through and what it ends with.
    void aListHolderLoadsOverWhatItShows_data()
    {
        QTest::addColumn<QString>("before"); // the first load's answer; "none" for no first load
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("statuses"); // published by the second load
        QTest::addColumn<QString>("titles");       // at the end
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("notices");
        const auto row = [](const char *name, const char *before, bool quiet, const char *answer,
                            const QStringList &statuses, const char *titles, const char *error, int notices) {
            QTest::newRow(name) << QString::fromLatin1(before) << quiet << QString::fromLatin1(answer) << statuses
                                << QString::fromLatin1(titles) << QString::fromLatin1(error) << notices;
        };
        row("first load", "none", false, "A,B", {"loading", "success"}, "A,B", "", 0);
        row("first load refused: the error view", "none", false, "fail", {"loading", "failure"}, "", "Shelf closed", 0);
        // Quiet has an effect just over a shelf on show; with nothing there yet, the user still
        // gets the loading state.
        row("a quiet first load still shows loading", "none", true, "A", {"loading", "success"}, "A", "", 0);
        row("reload", "A", false, "B", {"loading", "success"}, "B", "", 0);
        // The status turns to failure, but the titles of the first load stay in the state.
        row("a refused reload keeps the titles behind the error view", "A", false, "fail", {"loading", "failure"}, "A",
            "Shelf closed", 0);
        row("quiet reload: no loading state", "A", true, "B", {"success"}, "B", "", 0);
        // The refusal publishes a single state, still a success with the old titles, and shows
        // itself by the notice count of 1.
        row("a refused quiet reload keeps the titles on show", "A", true, "fail", {"success"}, "A", "", 1);
        row("a quiet load after a failure shows loading", "fail", true, "C", {"loading", "success"}, "C", "", 0);
        // An answer without titles replaces the old ones; it is neither a failure nor a reason to
        // keep A.
        row("an empty answer is content", "A", true, "", {"success"}, "", "", 0);
    }
    void aListHolderLoadsOverWhatItShows()
    {
        QFETCH(QString, before);
        QFETCH(bool, quiet);
        QFETCH(QString, answer);
        QFETCH(QStringList, statuses);
        QFETCH(QString, titles);
        QFETCH(QString, error);
        QFETCH(int, notices);
        FakeWebService service;
        // The fake service works through this list and then repeats its last entry. Without a
        // first load, the entry for it is taken out, so the load under test gets its own answer.
        QStringList answers{before, answer};
        if (before == QLatin1String("none"))
            answers.removeFirst();
        service.on(kShelfPath, [&answers](const HttpRequest &) {
            return shelfAnswer(answers.size() > 1 ? answers.takeFirst() : answers.constFirst());
        });
        auto holder = std::make_shared<ShelfHolder<ShelfState>>(
            std::make_shared<ApiClient>(service.url(), std::make_shared<InMemorySecureStore>()));
        if (before != QLatin1String("none")) {
            holder->add(ShelfLoad{});
            // Waits for the end of the load rather than for success, since the first answer may be
            // a refusal.
            QTRY_COMPARE(service.answeredCount(kShelfPath), 1);
            QTRY_VERIFY(holder->state().status != ShelfStatus::loading);
        }
        // A copy, so it still holds the titles from before the second load when the recorded
        // states are compared with it.
        const ShelfState first = holder->state();
        // Created after the first load, so that it holds just the states of the second.
        StateRecorder recorder(*holder);
        holder->add(ShelfLoad{.quiet = quiet});
        // The status alone is not enough: a quiet reload leaves it at success from the start, and
        // the wait would end before the answer came. A recorded state shows that something was
        // published.
        QTRY_VERIFY(holder->state().status != ShelfStatus::loading && !recorder.states.isEmpty());
        QTRY_COMPARE(shelfStatusName(recorder.last().status), statuses.constLast());

        QStringList seen;
        for (const ShelfState &state : recorder.states)
            seen << shelfStatusName(state.status);
        // The whole sequence is compared, so a loading state too many fails as surely as a missing
        // one.
        QCOMPARE(seen, statuses);
        // What was loaded before stays in the state until an answer replaces it.
        for (qsizetype i = 0; i + 1 < recorder.states.size(); ++i)
            QCOMPARE(recorder.states.at(i).titles, first.titles);
        const ShelfState &last = holder->state();
        QCOMPARE(last.titles.join(u','), titles);
        QCOMPARE(last.errorMessage.value_or(QString()), error);
        QCOMPARE(last.refreshNotice.count, notices);
        // A refused quiet reload still counts as shown, because its status stays at success; a
        // refused loud one does not.
        QCOMPARE(holder->isShown(), last.status == ShelfStatus::success);
    }

    // A slow answer of an older load lands after a newer load succeeded: the
    // newer titles stay.
    void aListHolderDropsAnOlderAnswerOnceANewerOneIsShown()
    {
        FakeWebService service;
        int asked = 0;
        service.on(kShelfPath, [&asked](const HttpRequest &) {
            // The counter is read here and raised in the next statement, so text and delay belong
            // to the same request: the first gets "Old" after 300 ms, the second "New" at once.
            HttpReply reply = shelfAnswer(asked == 0 ? QStringLiteral("Old") : QStringLiteral("New"));
            reply.delayMs = asked++ == 0 ? 300 : 0;
            return reply;
        });
        auto holder = std::make_shared<ShelfHolder<ShelfState>>(
            std::make_shared<ApiClient>(service.url(), std::make_shared<InMemorySecureStore>()));
        holder->add(ShelfLoad{});
        // The first request must have reached the service before the second is sent, or the two
        // could swap their answers.
        QVERIFY(service.waitForRequests(kShelfPath, 1));
        holder->add(ShelfLoad{.quiet = true});
        QTRY_COMPARE(holder->state().titles, QStringList{"New"});
        // Now the old answer has left the service too. The short wait after this gives the client
        // time to receive it and the holder time to make a mistake with it.
        QTRY_COMPARE(service.answeredCount(kShelfPath), 2);
        QTest::qWait(50);
        QCOMPARE(holder->state().titles, QStringList{"New"});
        QCOMPARE(holder->state().status, ShelfStatus::success);
    }

    // Taking a title from the shelf shown: accepted or refused, by a state
    // with an action message or without one.
    void aListHolderActsOnItsContent_data()
    {
        QTest::addColumn<bool>("withActionMessage");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<QString>("actionMessage");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("reloads");
        QTest::newRow("accepted, then read again quietly") << true << true << "B"
                                                           << ""
                                                           << "" << 1;
        QTest::newRow("refused: the message, nothing else") << true << false << "A,B"
                                                            << "Not yours"
                                                            << "" << 0;
        QTest::newRow("refused, no action message: the error message") << false << false << "A,B"
                                                                       << ""
                                                                       << "Not yours" << 0;
        QTest::newRow("accepted, no action message") << false << true << "B"
                                                     << ""
                                                     << "" << 1;
    }
    void aListHolderActsOnItsContent()
    {
        QFETCH(bool, withActionMessage);
        QFETCH(bool, accepted);
        QFETCH(QString, titles);
        QFETCH(QString, actionMessage);
        QFETCH(QString, error);
        QFETCH(int, reloads);
        FakeWebService service;
        // The second entry is the shelf without A, as the reload after an accepted take finds it.
        // A refused take sends no reload, so that entry stays unused.
        QStringList answers{QStringLiteral("A,B"), QStringLiteral("B")};
        service.on(kShelfPath, [&answers](const HttpRequest &) {
            return shelfAnswer(answers.size() > 1 ? answers.takeFirst() : answers.constFirst());
        });
        service.on(kTakePath, [accepted](const HttpRequest &) {
            return accepted ? HttpReply::json({{"success", true}, {"message", "Taken"}})
                            : HttpReply::json({{"success", false}, {"message", "Not yours"}});
        });
        // Generic, so that the same steps run on both kinds of state. A failed check in here
        // returns from the lambda and not from the test, which is why the calls to it come last.
        const auto check = [&](auto holder) {
            holder->add(ShelfLoad{});
            QTRY_VERIFY(holder->isShown());
            // Starts once the first load is over; its loading state would break the check at the
            // end that each recorded state is a success.
            StateRecorder recorder(*holder);
            holder->add(ShelfTake{QStringLiteral("A")});
            // Checked without a wait: the flag has to be up as soon as the event is added.
            QVERIFY(holder->state().isActionLoading);
            QTRY_COMPARE(service.answeredCount(kTakePath), 1);
            QTRY_VERIFY(!holder->state().isActionLoading);
            // One read for the first load plus the expected reload: 2 after an accepted take, 1
            // after a refused one.
            QTRY_COMPARE(service.answeredCount(kShelfPath), 1 + reloads);
            QTRY_COMPARE(holder->state().titles.join(u','), titles);
            const auto &last = holder->state();
            QCOMPARE(last.status, ShelfStatus::success);
            QCOMPARE(last.errorMessage.value_or(QString()), error);
            // The member is looked up at compile time; for PlainShelfState the check is left out,
            // as it would not compile.
            if constexpr (requires { last.actionMessage; })
                QCOMPARE(last.actionMessage.value_or(QString()), actionMessage);
            // The reload after the action shows no loading state over the
            // shelf, which would take the card acted on away.
            for (const auto &state : recorder.states)
                QCOMPARE(state.status, ShelfStatus::success);
        };
        auto api = std::make_shared<ApiClient>(service.url(), std::make_shared<InMemorySecureStore>());
        if (withActionMessage)
            check(std::make_shared<ShelfHolder<ShelfState>>(api));
        else
            check(std::make_shared<ShelfHolder<PlainShelfState>>(api));
    }

    // A new loud load clears the last action's message; a quiet one keeps it.
    void aListHolderClearsTheActionMessageOnALoudLoad()
    {
        FakeWebService service;
        service.on(kShelfPath, [](const HttpRequest &) { return shelfAnswer(QStringLiteral("A")); });
        service.on(kTakePath, [](const HttpRequest &) {
            return HttpReply::json({{"success", false}, {"message", "Not yours"}});
        });
        auto holder = std::make_shared<ShelfHolder<ShelfState>>(
            std::make_shared<ApiClient>(service.url(), std::make_shared<InMemorySecureStore>()));
        holder->add(ShelfLoad{});
        QTRY_VERIFY(holder->isShown());
        holder->add(ShelfTake{QStringLiteral("A")});
        // The refused take leaves its message here and starts no reload, so the next read of the
        // shelf is the second one.
        QTRY_COMPARE(holder->state().actionMessage, std::optional<QString>(QStringLiteral("Not yours")));
        holder->add(ShelfLoad{.quiet = true});
        // The quiet load has been answered by now, so the message is seen to outlast the request
        // and not just the call to add().
        QTRY_COMPARE(service.answeredCount(kShelfPath), 2);
        QCOMPARE(holder->state().actionMessage, std::optional<QString>(QStringLiteral("Not yours")));
        holder->add(ShelfLoad{});
        // Read straight after add(), before an answer can arrive: the message goes together with
        // the step to loading, not with the new titles.
        QCOMPARE(holder->state().actionMessage, std::nullopt);
        QCOMPARE(holder->state().status, ShelfStatus::loading);
        QTRY_VERIFY(holder->isShown());
    }

    void aTicketOutlivingItsOwnerIsStale()
    {
        Gate gate;
        // On the heap, so that the test can end the owner while its search still waits at the
        // gate.
        auto search = std::make_unique<Search>();
        search->ask(QStringLiteral("late"), &gate);
        // A ticket that no start() handed out is not current.
        const LatestRequest::Ticket never;
        QVERIFY(!never.isCurrent());
        LatestRequest::Ticket kept = search->latest.start();
        QVERIFY(kept.isCurrent());
        // Ends the owner of both tickets. The one kept here can still be asked and now says it is
        // stale.
        search.reset();
        QVERIFY(!kept.isCurrent());
        // The waiting search resumes with its owner gone: it must not touch it.
        bool resumed = false;
        // Delivered through the event loop behind the search's own wait, so when the flag is set
        // the search has already resumed and asked its ticket.
        QObject::connect(
            &gate, &Gate::opened, &gate, [&resumed] { resumed = true; }, Qt::QueuedConnection);
        Q_EMIT gate.opened();
        QTRY_VERIFY(resumed);
    }
};

KIRU_TEST_GUILESS_MAIN(TestCoreState)
#include "tst_core_state.moc"
