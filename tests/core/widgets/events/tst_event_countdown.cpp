/*
 * Checks which text and mode EventCountdown derives from a start and an end time, using a clock
 * that a test moves by hand, so no test waits for real seconds. A ManualClockScope is set up
 * before a test and dropped after it, and countdowns are built while it is in place. The last test
 * covers the date parsing and label helpers on their own.
 */
#include <QtTest>

#include "core/utils/server_dates.h"
#include "core/widgets/events/event_countdown.h"
#include "support/manual_view_clock.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The clock stands at 2026-12-01 12:00 local time.
std::optional<QString> at(const char *text)
{
    // A null pointer stands for a missing time, which differs from a text that is present but
    // blank.
    if (!text)
        return std::nullopt;
    return QString::fromLatin1(text);
}

} // namespace

class TestEventCountdown : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every data row too, so time advanced in one test never carries over into the
    // next.
    void init() { m_scope = std::make_unique<ManualClockScope>(); }
    void cleanup() { m_scope.reset(); }

    void modesFromStartAndEnd_data()
    {
        QTest::addColumn<QString>("start"); // "<none>" for no text
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("shown");
        const QString none = QStringLiteral("<none>");
        QTest::newRow("no start") << none << none << "";
        QTest::newRow("blank start") << "  " << none << "";
        QTest::newRow("unparsable start") << "soon"
                                          << "2026-12-09 12:00:00"
                                          << "";
        // From 12:00:00 on the 1st to 14:03:04 on the 2nd is one day, 2 hours, 3 minutes and 4
        // seconds.
        QTest::newRow("1d 02h 03m 04s") << "2026-12-02 14:03:04" << none << "Starts in 1d 02h 03m 04s";
        QTest::newRow("exactly 2 days, with T") << "2026-12-03T12:00:00" << none << "Starts in 2d 00h 00m 00s";
        // Under one day the day part is dropped instead of being shown as 0d.
        QTest::newRow("five minutes") << "2026-12-01 12:05:00" << none << "Starts in 00h 05m 00s";
        QTest::newRow("started, no end") << "2026-12-01 11:00:00" << none << "";
        QTest::newRow("running") << "2026-12-01 11:00:00"
                                 << "2026-12-01 13:00:00"
                                 << "Happening Now";
        QTest::newRow("over") << "2026-11-30 11:00:00"
                              << "2026-12-01 11:59:59"
                              << "";
        // The end is exclusive: an event ending exactly at the clock's 12:00:00 is already over.
        QTest::newRow("ends now") << "2026-11-30 11:00:00"
                                  << "2026-12-01 12:00:00"
                                  << "";
    }
    void modesFromStartAndEnd()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, shown);
        // The columns hold plain QString, so a marker text is turned back into std::nullopt here;
        // blank text passes through as it is.
        const auto text = [](const QString &t) {
            return t == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(t);
        };
        EventCountdown countdown(text(start), text(end), true, false);
        QCOMPARE(countdown.shownText(), shown);
        if (shown.isEmpty())
            QCOMPARE(countdown.sizeHint(), QSize(0, 0));
    }

    void ticksIntoLiveAndOut()
    {
        // Start is 2 s ahead and end 4 s ahead. Advancing 1 s leaves 1 s, the next second reaches
        // the start and turns live, and 2 s more reach the end and hide the countdown.
        EventCountdown countdown(at("2026-12-01 12:00:02"), at("2026-12-01 12:00:04"), true, false);
        countdown.show();
        QVERIFY(countdown.isTicking());
        QCOMPARE(countdown.shownText(), QStringLiteral("Starts in 00h 00m 02s"));
        m_scope->clock->advance(1000);
        QCOMPARE(countdown.shownText(), QStringLiteral("Starts in 00h 00m 01s"));
        m_scope->clock->advance(1000);
        QCOMPARE(countdown.mode(), EventCountdown::Mode::live);
        m_scope->clock->advance(2000);
        QCOMPARE(countdown.mode(), EventCountdown::Mode::hidden);
        countdown.hide();
        QVERIFY(!countdown.isTicking());
    }

    void aNewStartAppliesAtOnce()
    {
        // 13:00 is one hour after the clock's 12:00, hence 3600. The clock is not advanced
        // afterwards, so setTimes must work out the mode itself rather than wait for a tick.
        EventCountdown countdown(at("2026-12-01 13:00:00"), std::nullopt, false, true);
        QCOMPARE(countdown.remainingSeconds(), 3600);
        countdown.setTimes(at("2026-12-01 11:00:00"), at("2026-12-01 14:00:00"));
        QCOMPARE(countdown.mode(), EventCountdown::Mode::live);
        countdown.setLook(true, false);
        QCOMPARE(countdown.mode(), EventCountdown::Mode::live);
    }

    void serverDatesAndLabels()
    {
        QCOMPARE(parseServerDateTime(QStringLiteral(" 2025-12-01 18:30:00 ")),
                 QDateTime(QDate(2025, 12, 1), QTime(18, 30)));
        // Blank text must give an invalid QDateTime, not some default date.
        QVERIFY(!parseServerDateTime(QStringLiteral("   ")).isValid());
        QCOMPARE(shortMonthDayLabel(QDate(2025, 12, 1)), QStringLiteral("Dec 1"));
        QCOMPARE(shortMonthDayLabel(QDate(2026, 3, 17)), QStringLiteral("Mar 17"));
    }

private:
    std::unique_ptr<ManualClockScope> m_scope;
};

KIRU_TEST_MAIN(TestEventCountdown)
#include "tst_event_countdown.moc"
