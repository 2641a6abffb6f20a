#include <QPointer>
#include <QTabBar>
#include <QtTest>

#include "features/digitals/presentation/pages/digitals_hub_page.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

struct HubFixture : WholeAppFixture {
    HubFixture()
    {
        serveAccount(true);
        start(true);
    }
};

} // namespace

class TestDigitalsHub : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theLocationPicksTheFirstTab_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("tab");
        QTest::newRow("no tab") << "/digitals" << 0;
        QTest::newRow("audio") << "/digitals?tab=audio" << 1;
        QTest::newRow("AUDIO") << "/digitals?tab=AUDIO" << 0;
        QTest::newRow("pdfs") << "/digitals?tab=pdfs" << 0;
    }
    void theLocationPicksTheFirstTab()
    {
        QFETCH(QString, location);
        QFETCH(int, tab);
        HubFixture f;
        auto *hub = f.open<DigitalsHubPage>(location);
        QCOMPARE(hub->currentTab(), tab);
        QCOMPARE(hub->tabBar()->tabText(0), QStringLiteral("PDFs"));
        QCOMPARE(hub->tabBar()->tabText(1), QStringLiteral("Audio"));
        // Only the tab shown is built: the other store asks for nothing.
        QVERIFY(hub->tabPage(tab));
        QVERIFY(!hub->tabPage(1 - tab));
        QCOMPARE(hub->tabPage(tab)->objectName(),
                 tab == 1 ? QStringLiteral("audioListEmbedded") : QStringLiteral("pdfsCatalogPage"));
    }

    void openingTheHubAgainSwitchesTheSamePage()
    {
        HubFixture f;
        QPointer<DigitalsHubPage> hub = f.open<DigitalsHubPage>("/digitals");
        QCOMPARE(hub->currentTab(), 0);
        f.router().go("/digitals?tab=audio");
        QCOMPARE(f.router().currentPage(), hub.data());
        QCOMPARE(hub->currentTab(), 1);
        f.router().go("/digitals");
        QCOMPARE(f.router().currentPage(), hub.data());
        QCOMPARE(hub->currentTab(), 0);

        // A tab the user chose stays when the same location opens again.
        hub->tabBar()->setCurrentIndex(1);
        f.router().go("/digitals");
        QCOMPARE(f.router().currentPage(), hub.data());
        QCOMPARE(hub->currentTab(), 1);
        QVERIFY(hub->tabPage(0) && hub->tabPage(1));
    }
};

KIRU_TEST_MAIN(TestDigitalsHub)
#include "tst_digitals_hub.moc"
