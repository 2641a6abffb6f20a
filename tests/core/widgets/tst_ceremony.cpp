/*
 * Tests the falling-petal overlay, from the arithmetic of a single petal up to a shown window that
 * loads its picture over HTTP. The first tests call the petal, clock and address functions
 * directly with fixed numbers. The later ones put an overlay in a window through showOverlay() and
 * watch what it requests and draws. They share one fake web service, whose request log init()
 * empties before each test, so request counts belong to the running test alone.
 */
#include <QStandardPaths>
#include <QtTest>

#include "core/constants/app_config.h"
#include "core/widgets/ceremony/ceremony_petals.h"
#include "core/widgets/ceremony/ceremony_rain_overlay.h"
#include "core/widgets/images/image_cache.h"
#include "core/widgets/reduced_motion.h"
#include "support/fake_web_service.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "widget_test_support.h"

using namespace kiru;
using namespace kiru::test;

class CeremonyTest : public QObject {
    Q_OBJECT

    FakeWebService m_service;

    // Shows an overlay over a coloured area and waits for its picture.
    static bool showOverlay(QWidget &area, CeremonyRainOverlay *&overlay, const QString &url)
    {
        // The area owns the overlay as its Qt parent, so callers never delete it.
        overlay = new CeremonyRainOverlay(&area);
        area.setStyleSheet(QStringLiteral("background: #003B64;"));
        area.resize(600, 300);
        overlay->setGeometry(area.rect());
        overlay->setImageUrl(url);
        area.show();
        // True means only that the window is exposed. The picture may still be on its way, so
        // callers poll for it with QTRY_ macros.
        return QTest::qWaitForWindowExposed(&area);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Test mode must already be on here: it redirects the cache location, and without it this
        // would delete the user's real cache folder.
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
        installTheme();
        AppConfig::overrideApiBaseUrl(m_service.baseUrl());
        const QByteArray petal = pngBytes(QColor(0xFF, 0xC1, 0x07), QSize(24, 24));
        // The handler captures the bytes by value because it runs long after this function has
        // returned.
        m_service.on(QStringLiteral("/petals/rose.png"),
                     [petal](const HttpRequest &) { return HttpReply::text(petal, 200, "image/png"); });
        m_service.on(QStringLiteral("/petals/missing.png"),
                     [](const HttpRequest &) { return HttpReply::text("gone", 404, "text/plain"); });
    }

    void init()
    {
        m_service.clearRequests();
        ImageCache::instance().clearMemory();
        // Set before each test, so one that failed with animations off cannot affect the next.
        overrideAnimationsDisabled(false);
    }

    void newPetalsTakeTheirDrawsInOrder()
    {
        // Seven draws for seven fields. Size is 10 + 0.5 * (18 - 10) = 14, and a draw of 0.25
        // gives a quarter turn, pi / 2. An extra draw would call takeFirst() on an empty list.
        QList<double> draws{0.5, 0.0, 0.5, 1.0 - 1e-12, 0.5, 0.25, 0.0};
        const Petal petal = randomPetal([&draws] { return draws.takeFirst(); }, 10, 18);
        QCOMPARE(petal.x, 0.5);
        QCOMPARE(petal.y, -0.2);
        QCOMPARE(petal.size, 14.0);
        QVERIFY(qAbs(petal.fallSpeed - 0.2) < 1e-9);
        QCOMPARE(petal.drift, 0.0);
        QCOMPARE(petal.angle, M_PI / 2);
        QCOMPARE(petal.spin, -0.8);
    }

    void petalsWrapAround_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("newX");
        QTest::addColumn<double>("newY");
        // Leaving at the bottom changes both coordinates, while leaving at a side keeps y.
        QTest::newRow("leaves at the bottom") << 0.7 << 1.16 << 0.1 << -0.18;
        QTest::newRow("leaves on the left") << -0.11 << 0.5 << 1.05 << 0.5;
        QTest::newRow("leaves on the right") << 1.11 << 0.5 << -0.05 << 0.5;
        QTest::newRow("stays") << 0.5 << 0.5 << 0.5 << 0.5;
    }
    void petalsWrapAround()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, newX);
        QFETCH(double, newY);
        Petal petal;
        petal.x = x;
        petal.y = y;
        // A step of zero seconds rules out movement by speed, so only wrapping can change the
        // position.
        advancePetal(petal, 0.0);
        QVERIFY2(qAbs(petal.x - newX) < 1e-9, qPrintable(QString::number(petal.x)));
        QCOMPARE(petal.y, newY);
    }

    void clockSkipsPausesAndStalls()
    {
        // step() takes a time in milliseconds and returns seconds to advance. The skipped frame at
        // 132 still becomes the new reference: 148 - 132 gives 0.016, whereas measuring from 32
        // would give another stall of 116 ms.
        CeremonyClock clock;
        QCOMPARE(clock.step(16), 0.0);    // first frame
        QCOMPARE(clock.step(32), 0.016);  // regular frame
        QCOMPARE(clock.step(132), 0.0);   // 0.1 s later: stalled, skipped
        QCOMPARE(clock.step(148), 0.016); // moves again from where it was
        QCOMPARE(clock.step(148), 0.0);
    }

    void cacheBustingKeepsTheQuery()
    {
        const QString base = m_service.baseUrl();
        // An existing _kb value is replaced, not added a second time.
        QCOMPARE(ceremonyImageUrl(QStringLiteral("/petals/rose.png?size=small&_kb=1"), true, 42),
                 base + QStringLiteral("/petals/rose.png?size=small&_kb=42"));
        // An uploads/ path becomes the file parameter without that prefix and with its slash
        // encoded. The address then already has a query, so _kb joins with an ampersand.
        QCOMPARE(ceremonyImageUrl(QStringLiteral("uploads/fx/rose.png"), true, 7),
                 base + QStringLiteral("/protected_uploads.php?file=fx%2Frose.png&_kb=7"));
        QCOMPARE(ceremonyImageUrl(QStringLiteral("/petals/rose.png"), false, 7),
                 base + QStringLiteral("/petals/rose.png"));
        QCOMPARE(ceremonyImageUrl(QStringLiteral("  "), true, 7), QString());
    }

    void failingPictureIsTriedOnceMore()
    {
        QWidget area;
        CeremonyRainOverlay *overlay = nullptr;
        QVERIFY(showOverlay(area, overlay, QStringLiteral("/petals/missing.png?v=3")));
        QVERIFY(m_service.waitForRequests(QStringLiteral("/petals/missing.png"), 2));
        // A request can arrive before its reply is sent. Waiting for two answers makes the pause
        // below start after the second failure.
        QTRY_COMPARE(m_service.answeredCount(QStringLiteral("/petals/missing.png")), 2);
        // No third try may follow the second failure: a short moment for a wrong one.
        QTest::qWait(100);
        const QList<HttpRequest> requests = m_service.requestsTo(QStringLiteral("/petals/missing.png"));
        QCOMPARE(requests.size(), 2);
        // Only the retry carries _kb, and it keeps the caller's own v=3.
        QVERIFY(!requests.first().hasQuery(QStringLiteral("_kb")));
        QVERIFY(requests.last().hasQuery(QStringLiteral("_kb")));
        QCOMPARE(requests.last().queryValue(QStringLiteral("v")), QStringLiteral("3"));
        QVERIFY(!overlay->hasPicture());
        QVERIFY(!overlay->isTicking());
        QVERIFY(!overlay->drewPetals());
    }

    void blankAddressMakesNoRequest()
    {
        QWidget area;
        CeremonyRainOverlay *overlay = nullptr;
        QVERIFY(showOverlay(area, overlay, QStringLiteral("   ")));
        // Nothing may be fetched: a short moment for a wrong request to arrive.
        QTest::qWait(100);
        QCOMPARE(m_service.requests().size(), 0);
        QVERIFY(!overlay->drewPetals());
        QVERIFY(overlay->petals().isEmpty());
    }

    void petalsFallOnceThePictureArrives()
    {
        QWidget area;
        CeremonyRainOverlay *overlay = nullptr;
        QVERIFY(showOverlay(area, overlay, QStringLiteral("/petals/rose.png")));
        QTRY_VERIFY(overlay->hasPicture());
        QTRY_VERIFY(overlay->drewPetals());
        QCOMPARE(overlay->petals().size(), 10);
        for (const Petal &petal : overlay->petals())
            QVERIFY(petal.size >= 10 && petal.size <= 18);
        // This copy keeps the old values, so the comparison below turns true once a petal has
        // moved.
        const QList<Petal> before = overlay->petals();
        QTRY_VERIFY(overlay->petals() != before);
        saveSnapshot(&area, QStringLiteral("ceremony_overlay"));

        // Hidden: no frame work; the petals stay where they are.
        area.hide();
        // Checked without waiting, so hiding has to stop the ticking at once.
        QVERIFY(!overlay->isTicking());
        const QList<Petal> hidden = overlay->petals();
        // Nothing may move: the pause spans several frames of a ticking overlay.
        QTest::qWait(100);
        QCOMPARE(overlay->petals(), hidden);
    }

    void animationsOffDrawNothingButStillLoad()
    {
        // Set before the overlay is built, so it never runs with animations on.
        overrideAnimationsDisabled(true);
        QWidget area;
        CeremonyRainOverlay *overlay = nullptr;
        QVERIFY(showOverlay(area, overlay, QStringLiteral("/petals/rose.png")));
        QTRY_VERIFY(overlay->hasPicture());
        // repaint() paints immediately, so the check below follows a real paint with the picture
        // loaded.
        overlay->repaint();
        QVERIFY(!overlay->drewPetals());
        overrideAnimationsDisabled(std::nullopt);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
KIRU_TEST_MAIN(CeremonyTest)
#include "tst_ceremony.moc"
