/*
 * Runs the whole app against the in-process sample service with delayed replies and checks when
 * PageReadyWait reports the page ready or gives up. The data function supplies three rows, and the
 * test body builds a new service, container and app for each. The two callbacks only store what
 * they see in local variables; the assertions after the wait compare those with the row.
 */
#include <QtTest>

#include "app/kiru_books_app.h"
#include "core/navigation/app_router.h"
#include "core/updates/app_update_gate.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "page_ready_wait.h"
#include "support/sample_service_fixture.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// The snap tool takes its picture when the window shows the location's page
// with what it asked for, never the update check's page over an empty one;
// on a service too slow for its limit it says what it waited for.
class TestPageReadyWait : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void waitsUntilTheWindowShowsThePage_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("requireUpdate");
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<QString>("failure");
        QTest::newRow("slow service") << 2500 << false << 60000 << QString();
        QTest::newRow("update required") << 1500 << true << 60000 << QString();
        // Each reply is held for 2500 ms but the limit is 1500 ms, so the wait gives up before the
        // first answer arrives.
        QTest::newRow("limit reached") << 2500 << false << 1500
                                       << QStringLiteral("the update check has not ended (\"Checking for updates…\" "
                                                         "covers the page)");
    }

    void waitsUntilTheWindowShowsThePage()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, requireUpdate);
        QFETCH(int, limitMs);
        QFETCH(QString, failure);
        SampleService sample;
        sample.context.options.requireUpdate = requireUpdate;
        sample::registerAllRoutes(sample.context);
        sample.server.setReplyDelay(delayMs);
        TestContainer container(sample.url());
        KiruBooksApp app(container.locator, nullptr, QStringLiteral("/books"));
        app.resize(1280, 800);
        app.show();

        bool ready = false;
        // Starts as true, so the check below passes only if the callback has read the gate.
        bool checking = true;
        bool updateShown = false;
        int cards = 0;
        QString failed;
        snap::PageReadyWait::Limits limits;
        limits.limitMs = limitMs;
        const snap::PageReadyWait wait(
            app, sample.server, limits,
            [&] {
                ready = true;
                // The window is read inside the callback, so the assertions judge the moment the
                // wait called it ready, not a later one.
                const AppUpdateGate *gate = AppUpdateGate::of(app.router().view());
                checking = gate->isChecking();
                updateShown = gate->pending().has_value();
                const QWidget *page = app.router().currentPage();
                if (const auto *grid = page->findChild<CatalogGridView *>(); grid && page->isVisible())
                    cards = grid->count();
            },
            [&](const QString &reason) { failed = reason; });
        // Allows ten seconds beyond the wait's own limit (11500 ms in the last row), so its
        // failure report comes before this time-out.
        QTRY_VERIFY_WITH_TIMEOUT(ready || !failed.isEmpty(), limitMs + 10000);

        QCOMPARE(failed, failure);
        QCOMPARE(ready, failure.isEmpty());
        // After a failure the ready callback has not filled the variables below, so there is
        // nothing more to compare.
        if (!ready)
            return;
        QVERIFY(!checking);
        QCOMPARE(updateShown, requireUpdate);
        // The books list with its cards, or the update card instead of it.
        QCOMPARE(cards > 0, !requireUpdate);
    }
};

KIRU_TEST_MAIN(TestPageReadyWait)
#include "tst_page_ready_wait.moc"
