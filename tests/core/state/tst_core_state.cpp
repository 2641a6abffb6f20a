#include <QSignalSpy>
#include <QtTest>

#include "core/di/service_locator.h"
#include "core/state/state_holder.h"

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
        sl().registerFactoryParam<Chat, int, std::optional<int>>(
            [](int user, std::optional<int> book) { return std::make_shared<Chat>(Chat{user, book}); });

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
};

QTEST_GUILESS_MAIN(TestCoreState)
#include "tst_core_state.moc"
