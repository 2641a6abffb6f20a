/*
 * Checks the hub page with its two tabs inside the running app: which tab a location opens, how
 * the audio tab is laid out, and what happens when the hub is opened again. HubFixture starts the
 * app, open() brings up the page for a location, and the tests then read the page or click in it.
 * The layout test measures in two ways: widget rectangles mapped into the audio page, and pixels
 * of the drawn tab bar. Checks on layout and on clicks wait with the QTRY macros until the page
 * has settled.
 */
#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include "features/audio/presentation/pages/audio_list_page.h"
#include "features/digitals/presentation/pages/digitals_hub_page.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The account is set up before the app starts, so a test can open a page straight after building
// the fixture.
struct HubFixture : WholeAppFixture {
    HubFixture()
    {
        serveAccount(true);
        start(true);
    }
};

// The widest run of blank columns between the first and the last inked
// column of a tab, as drawn (its amber mark under it left out): the space
// between the tab's icon and its label, or between two words.
int widestGapInTab(QTabBar *tabs, int index)
{
    // tabRect() counts in logical pixels and the grabbed image in device pixels, hence the factor
    // on each coordinate below.
    const QImage image = tabs->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect tab = tabs->tabRect(index);
    // The background is sampled just inside the tab's top left corner, so this measure needs that
    // corner to be free of ink.
    const QColor blank = image.pixelColor(QPoint(int(tab.left() * ratio) + 1, int(tab.top() * ratio) + 1));
    QList<bool> inked;
    // QRect::right() is the last column inside the rectangle, so the end is one further: a tab
    // from 0 to 99 at ratio 2 is scanned over columns 0 to 199.
    for (int x = int(tab.left() * ratio); x < int((tab.right() + 1) * ratio); ++x) {
        bool ink = false;
        // One inked pixel settles a column, so the scan stops there. With a tab whose top is 0 and
        // bottom() is 39, rows 0 to 34 are read at ratio 1.
        for (int y = int(tab.top() * ratio); y < int((tab.bottom() - 4) * ratio) && !ink; ++y) {
            const QColor color = image.pixelColor(x, y);
            // The differences of the three channels are added up, so faint smoothing at the edges
            // stays blank: 30 off in each channel gives 90, which is not yet ink.
            ink = std::abs(color.red() - blank.red()) + std::abs(color.green() - blank.green()) +
                      std::abs(color.blue() - blank.blue()) >
                  90;
        }
        inked << ink;
    }
    const qsizetype first = inked.indexOf(true);
    const qsizetype last = inked.lastIndexOf(true);
    int widest = 0;
    int run = 0;
    // Starting at the first inked column and ending at the last leaves the tab's padding out. Ink,
    // blank, blank, ink, blank, ink gives runs 0, 1, 2, 0, 1, 0 and a widest gap of 2. Without any
    // ink first is -1, the loop is skipped and the result is 0.
    for (qsizetype x = first; first >= 0 && x <= last; ++x) {
        run = inked[x] ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    // Back to logical pixels, so the caller's limit holds on any screen scale; 20 device columns
    // at ratio 2 give 10.
    return int(widest / ratio);
}

// Widgets with different parents can be compared once both are mapped to the same page; mapTo()
// needs that page to be an ancestor of the widget.
QRect geometryIn(QWidget *widget, QWidget *page)
{
    return QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
}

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
        // The value is matched by case: "AUDIO" falls back to the first tab, as "pdfs" and a
        // missing value do.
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
        // With two tabs, 1 - tab is the index of the other one.
        QVERIFY(!hub->tabPage(1 - tab));
        QCOMPARE(hub->tabPage(tab)->objectName(),
                 tab == 1 ? QStringLiteral("audioListEmbedded") : QStringLiteral("pdfsCatalogPage"));
    }

    // The audio store inside the hub: one white row with its two tabs, each
    // icon beside its label, and the marketplace's "Add audio" at its end;
    // no back arrow to the hub it is already in.
    void theAudioTabIsOneRowOfTabsAndItsAction_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("800") << 800;
        QTest::newRow("1280") << 1280;
        QTest::newRow("1920") << 1920;
    }
    void theAudioTabIsOneRowOfTabsAndItsAction()
    {
        QFETCH(int, width);
        HubFixture f;
        f.app->resize(width, 800);
        auto *hub = f.open<DigitalsHubPage>("/digitals?tab=audio");
        auto *audio = qobject_cast<AudioListPage *>(hub->tabPage(DigitalsHubPage::kAudioTab));
        QVERIFY(audio);
        // Geometry is read below, so the page must first be shown and have taken the hub's width.
        QTRY_VERIFY(audio->isVisible() && audio->width() == hub->width());
        saveSnapshot(f.app.get(), QStringLiteral("digitals_audio_%1").arg(width));

        // The names of unwanted buttons are collected so that a failure says which ones they are.
        QStringList ways;
        for (QAbstractButton *button : audio->findChildren<QAbstractButton *>()) {
            if (button->isVisibleTo(audio) && button->accessibleName() == QLatin1String("Digitals"))
                ways << button->objectName();
        }
        QVERIFY2(ways.isEmpty(), qPrintable(ways.join(", ")));

        QTabBar *tabs = audio->tabBar();
        for (int index = 0; index < tabs->count(); ++index) {
            const int gap = widestGapInTab(tabs, index);
            QVERIFY2(gap <= 12, qPrintable(QStringLiteral("%1: %2 px").arg(tabs->tabText(index)).arg(gap)));
        }

        QPushButton *add = nullptr;
        for (QPushButton *button : audio->findChildren<QPushButton *>()) {
            if (button->text() == QLatin1String("Add audio") && button->isVisibleTo(audio)) {
                // Finding a second visible button with this text fails here, so the position
                // checks below concern the one action there is.
                QVERIFY2(!add, "two Add audio actions");
                add = button;
            }
        }
        QVERIFY(add);
        const QRect tabRow = geometryIn(tabs, audio);
        const QRect action = geometryIn(add, audio);
        // The two need to overlap in height, not line up exactly: tabs at 0 to 47 and an action at
        // 8 to 40 pass, an action starting at 47 or lower does not.
        QVERIFY2(action.top() < tabRow.bottom() && action.bottom() > tabRow.top(),
                 qPrintable(QStringLiteral("tabs %1-%2, action %3-%4")
                                .arg(tabRow.top())
                                .arg(tabRow.bottom())
                                .arg(action.top())
                                .arg(action.bottom())));
        QVERIFY(action.left() > tabRow.right());
        QVERIFY(action.right() <= audio->width());
        // Together with the two checks above, this holds the action right of the tabs and within
        // 40 pixels of the page's right edge.
        QVERIFY(audio->width() - action.right() < 40);

        // "My library" has an add button of its own; the marketplace's goes.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QTRY_COMPARE(audio->currentTab(), 1);
        QVERIFY(!add->isVisible());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QTRY_VERIFY(add->isVisible());
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/audio/create"));
    }

    void openingTheHubAgainSwitchesTheSamePage()
    {
        HubFixture f;
        // A QPointer turns null when its page is deleted, so a hub that was replaced shows up as a
        // mismatch and not as a dangling pointer.
        QPointer<DigitalsHubPage> hub = f.open<DigitalsHubPage>("/digitals");
        QCOMPARE(hub->currentTab(), 0);
        f.router().go("/digitals?tab=audio");
        QCOMPARE(f.router().currentPage(), hub.data());
        QCOMPARE(hub->currentTab(), 1);
        // The location changes here, from the audio tab to none, so the hub goes back to the first
        // tab.
        f.router().go("/digitals");
        QCOMPARE(f.router().currentPage(), hub.data());
        QCOMPARE(hub->currentTab(), 0);

        // A tab the user chose stays when the same location opens again.
        hub->tabBar()->setCurrentIndex(1);
        // The location is the same as before, unlike the call above, so the tab picked by hand is
        // kept.
        f.router().go("/digitals");
        QCOMPARE(f.router().currentPage(), hub.data());
        QCOMPARE(hub->currentTab(), 1);
        // Both tabs have been shown by now, so both pages exist.
        QVERIFY(hub->tabPage(0) && hub->tabPage(1));
    }
};

KIRU_TEST_MAIN(TestDigitalsHub)
#include "tst_digitals_hub.moc"
