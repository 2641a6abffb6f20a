/*
 * Checks the small helpers the rest of the program builds on: loose JSON reading, HTML entities,
 * prices and money, search texts, media and share addresses, logging and time limits. Most tests
 * are a table of rows in a _data function and a body that runs once for each row and compares one
 * helper's result with the expected column. initTestCase() sets the base address once for the
 * whole run, and the address tests expect it in their results. The helpers at the top serve two
 * tests: a message handler that collects what the media filter lets through, and a coroutine step
 * ended by hand, which lets the time limit be tested without a network.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>
#include <coroutine>
#include <limits>

#include "core/constants/app_config.h"
#include "core/constants/listing_options.h"
#include "core/utils/json_parse.h"
#include "core/utils/logging.h"
#include "core/utils/media_url.h"
#include "core/utils/money.h"
#include "core/utils/public_urls.h"
#include "core/utils/text_format.h"
#include "core/utils/time_limit.h"
#include "core/utils/value_text.h"
#include "support/test_main.h"

using namespace kiru;

// Lets these types be used as data columns; QFETCH needs them known to Qt's type system.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {
// initTestCase() makes this the API base, so expected addresses are built from it and stay right
// if it changes.
const QString kBase = QStringLiteral("https://kirubooks.example");
}

// What reached the message handler that the media filter passes messages on to.
QStringList &passedMessages()
{
    // A message handler is a plain function pointer and can carry no state, so the list lives in a
    // static. It is not cleared between tests.
    static QStringList messages;
    return messages;
}

// Puts the category in front of the text, so the test can tell a media library message from one of
// the app's own.
void keepPassedMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    passedMessages() << QString::fromLatin1(context.category) + QLatin1Char(' ') + message;
}

// A step a test ends by hand, as a reply's handler ends the request it
// answers.
struct HandEndedStep {
    // A plain handle that does not own the coroutine. It is null until the step is awaited and may
    // be resumed once for that wait.
    std::coroutine_handle<> waiter;
};

// Suspends at each await, because await_ready() is false, and leaves the handle in the step for
// the test to resume. The result is always 7, which differs from the 0 that TimeLimitedOutcome
// starts with.
struct HandEndedAwaiter {
    HandEndedStep &step;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { step.waiter = handle; }
    int await_resume() const noexcept { return 7; }
};

// The step is passed by pointer and used after the first suspension, so it has to outlive the
// task.
QCoro::Task<int> handEnded(HandEndedStep *step)
{
    co_return co_await HandEndedAwaiter{*step};
}

// Written by awaitWithin() and read by the test. A value still 0 means that no result was handed
// on.
struct TimeLimitedOutcome {
    bool ended = false;
    int value = 0;
    bool timedOut = false;
};

// Awaits the step under the limit and turns the timeout into a flag. Another exception would leave
// ended false, so the test would notice it.
QCoro::Task<> awaitWithin(HandEndedStep *step, std::chrono::milliseconds limit, TimeLimitedOutcome *outcome)
{
    bool timedOut = false;
    try {
        outcome->value = co_await withTimeLimit(handEnded(step), limit);
    } catch (const TimeLimitExceeded &) {
        timedOut = true;
    }
    outcome->timedOut = timedOut;
    // Set last, so a test that sees ended also sees the final value and timedOut.
    outcome->ended = true;
}

class TestCoreUtils : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppConfig::overrideApiBaseUrl(kBase); }

    // A warning the media library repeats at every part played is logged
    // once; the app's own messages, and other warnings, all pass.
    void mediaLibraryWarningsAreLoggedOnce()
    {
        // The collecting handler goes in first, so that the filter installed next finds it as the
        // handler to pass messages on to. In the other order it would replace the filter and
        // collect the repeats as well.
        const QtMessageHandler testsOwn = qInstallMessageHandler(keepPassedMessage);
        logMediaLibraryWarningsOnce();
        const QLoggingCategory player("qt.multimedia.player");
        const QLoggingCategory ui("kiru.ui");
        // The loop sends six messages and the line after it a seventh. Five are expected: the
        // refused connection once, the app's own warning three times, and the other library
        // warning.
        for (int part = 1; part <= 3; ++part) {
            qCWarning(player, "Warning: \"Failed to connect: Connection refused\"");
            qCWarning(ui, "a media player could not pause");
        }
        qCWarning(player, "Warning: \"Could not open resource for reading.\"");
        // The test's own handler is put back before the comparison, so a failure is reported in
        // the usual way.
        qInstallMessageHandler(testsOwn);
        const QString refused =
            QStringLiteral("qt.multimedia.player Warning: \"Failed to connect: Connection refused\"");
        const QString pause = QStringLiteral("kiru.ui a media player could not pause");
        QCOMPARE(
            passedMessages(),
            QStringList({refused, pause, pause, pause,
                         QStringLiteral("qt.multimedia.player Warning: \"Could not open resource for reading.\"")}));
    }

    void asIntReadsLoosely_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<std::optional<int>>("expected");
        QTest::newRow("number") << QJsonValue(7) << std::optional<int>(7);
        QTest::newRow("text with blanks") << QJsonValue(QStringLiteral(" 42 ")) << std::optional<int>(42);
        // Fractions are cut toward zero, not rounded: "3.9" gives 3 and -3.9 gives -3.
        QTest::newRow("fraction truncates") << QJsonValue(QStringLiteral("3.9")) << std::optional<int>(3);
        QTest::newRow("negative fraction") << QJsonValue(-3.9) << std::optional<int>(-3);
        // Hexadecimal text is read by its prefix: 0x1F is 1 * 16 + 15 = 31.
        QTest::newRow("hex text") << QJsonValue(QStringLiteral("0x1F")) << std::optional<int>(31);
        QTest::newRow("exponent") << QJsonValue(QStringLiteral("1e3")) << std::optional<int>(1000);
        QTest::newRow("letters") << QJsonValue(QStringLiteral("abc")) << std::optional<int>();
        QTest::newRow("empty text") << QJsonValue(QStringLiteral("")) << std::optional<int>();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << std::optional<int>();
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << std::optional<int>();
        QTest::newRow("NaN text") << QJsonValue(QStringLiteral("NaN")) << std::optional<int>();
        QTest::newRow("Infinity text") << QJsonValue(QStringLiteral("Infinity")) << std::optional<int>();
        // A boolean is not read as 1 or 0; it counts as no number.
        QTest::newRow("boolean") << QJsonValue(true) << std::optional<int>();
        QTest::newRow("out of range") << QJsonValue(QStringLiteral("99999999999")) << std::optional<int>();
        // Converting a double to an int that cannot hold it is undefined in C++, so the range has
        // to be checked before the conversion.
        QTest::newRow("huge number") << QJsonValue(1e308) << std::optional<int>();
        QTest::newRow("huge negative") << QJsonValue(-1e19) << std::optional<int>();
        // The fraction is cut before the range counts: 2147483647.9 becomes 2147483647, which
        // still fits. A check that the raw value is at most the largest int would refuse it.
        QTest::newRow("largest int") << QJsonValue(2147483647.9) << std::optional<int>(2147483647);
    }
    void asIntReadsLoosely()
    {
        QFETCH(QJsonValue, value);
        QFETCH(std::optional<int>, expected);
        QCOMPARE(asInt(value), expected);
    }

    void fallbacksApplyOnlyWhenAbsent()
    {
        QCOMPARE(asIntOr(QJsonValue::Undefined), 0);
        QCOMPARE(asIntOr(QJsonValue::Undefined, 5), 5);
        QCOMPARE(asIntOr(QStringLiteral("8"), 5), 8);
        QCOMPARE(asDoubleOr(QStringLiteral("2.5")), 2.5);
        // Text that is no number takes the fallback just as an absent value does.
        QCOMPARE(asDoubleOr(QStringLiteral("x"), 1.5), 1.5);
        QCOMPARE(asDouble(QStringLiteral(".5")), std::optional<double>(0.5));
        // asNum() hands NaN on, while asInt() turns the same text into no value. NaN never equals
        // itself, hence isnan() instead of a comparison.
        QVERIFY(std::isnan(*asNum(QStringLiteral("NaN"))));
    }

    void asBoolAcceptsNumbersAndWords_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        // Numbers and text follow different rules: the number 2 is true, but the text "2" is
        // false. Of the texts tried, "1", "yes" and "true" count, in any case and with blanks
        // around them.
        QTest::newRow("2") << QJsonValue(2) << true;
        QTest::newRow("0.0") << QJsonValue(0.0) << false;
        QTest::newRow("text 1") << QJsonValue(QStringLiteral("1")) << true;
        QTest::newRow("Yes with blanks") << QJsonValue(QStringLiteral(" Yes ")) << true;
        QTest::newRow("TRUE") << QJsonValue(QStringLiteral("TRUE")) << true;
        QTest::newRow("on") << QJsonValue(QStringLiteral("on")) << false;
        QTest::newRow("text 0") << QJsonValue(QStringLiteral("0")) << false;
        QTest::newRow("text 2") << QJsonValue(QStringLiteral("2")) << false;
        QTest::newRow("empty") << QJsonValue(QStringLiteral("")) << false;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
    }
    void asBoolAcceptsNumbersAndWords()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, expected);
        QCOMPARE(asBool(value), expected);
    }

    void verificationBadge_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<QString>("expected");
        // The badge is trimmed and put in lower case before it is compared.
        QTest::newRow("bookstore in any case")
            << QJsonObject{{"author_badge", " Bookstore "}} << QStringLiteral("bookstore");
        QTest::newRow("author") << QJsonObject{{"author_badge", "author"}} << QStringLiteral("author");
        // An unknown badge does not end the search. The flag is read next, and its text "1" counts
        // as true, which gives "author".
        QTest::newRow("other word falls back to the flag")
            << QJsonObject{{"author_badge", "gold"}, {"is_verified_author", "1"}} << QStringLiteral("author");
        QTest::newRow("flag only") << QJsonObject{{"is_verified_author", true}} << QStringLiteral("author");
        QTest::newRow("none") << QJsonObject{{"author_badge", "gold"}} << QString();
    }
    void verificationBadge()
    {
        QFETCH(QJsonObject, object);
        QFETCH(QString, expected);
        // An absent badge and an empty one look the same here, because value_or() turns the first
        // into the second.
        QCOMPARE(asVerificationBadge(object).value_or(QString()), expected);
    }

    void htmlEntities_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ampersand") << QStringLiteral("Tom &amp; Jerry") << QStringLiteral("Tom & Jerry");
        QTest::newRow("named set") << QStringLiteral("&lt;b&gt; &quot;x&quot; &apos;y&apos;&nbsp;z")
                                   << QStringLiteral("<b> \"x\" 'y' z");
        QTest::newRow("decimal") << QStringLiteral("caf&#233;") << QStringLiteral("café");
        // U+1F600 does not fit in one 16-bit unit, so the decoder has to write a surrogate pair.
        QTest::newRow("hex lower x") << QStringLiteral("&#x1F600;") << QString::fromUcs4(U"\U0001F600");
        // Only the lower case x starts a hexadecimal reference; with X the text is left as it is.
        QTest::newRow("upper X is not a reference") << QStringLiteral("&#X41;") << QStringLiteral("&#X41;");
        QTest::newRow("Ethiopic") << QStringLiteral("&#4608;") << QString::fromUcs4(U"\u1200");
        // 1114112 is 0x110000, one above the last Unicode code point, so the reference stays as
        // text.
        QTest::newRow("beyond U+10FFFF stays") << QStringLiteral("&#1114112;") << QStringLiteral("&#1114112;");
        // The text is decoded in a single pass: &amp; becomes &, and the &lt; this forms is not
        // decoded again into <.
        QTest::newRow("decoded once") << QStringLiteral("&amp;lt;") << QStringLiteral("&lt;");
        QTest::newRow("unknown name stays") << QStringLiteral("&copy; &AMP;") << QStringLiteral("&copy; &AMP;");
        // A reference without its semicolon stays untouched, as does a lone ampersand at the end.
        QTest::newRow("unterminated") << QStringLiteral("a &#12 b &") << QStringLiteral("a &#12 b &");
        QTest::newRow("empty") << QString() << QStringLiteral("");
    }
    void htmlEntities()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(decodeHtmlEntities(input), expected);
    }

    void htmlEntitiesOrNullKeepsAbsence()
    {
        QVERIFY(!decodeHtmlEntitiesOrNull(std::nullopt).has_value());
        QCOMPARE(*decodeHtmlEntitiesOrNull(QStringLiteral("&amp;")), QStringLiteral("&"));
        // A null string comes back as an empty one that is not null. The "empty" row cannot show
        // this, because QString compares null and empty as equal.
        QVERIFY(!decodeHtmlEntities(QString()).isNull());
    }

    void priceDisplay_data()
    {
        QTest::addColumn<std::optional<double>>("price");
        QTest::addColumn<bool>("negotiable");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << std::optional<double>(250) << false << QStringLiteral("ETB 250");
        // Prices are shown in whole units: 99.5 rounds up to 100, and 12345.4 down to 12345.
        QTest::newRow("half rounds up") << std::optional<double>(99.5) << false << QStringLiteral("ETB 100");
        QTest::newRow("no grouping") << std::optional<double>(12345.4) << false << QStringLiteral("ETB 12345");
        // With the negotiable flag, a price of zero or less reads as negotiable instead of as an
        // amount.
        QTest::newRow("zero negotiable") << std::optional<double>(0) << true << QStringLiteral("Negotiable");
        QTest::newRow("negative negotiable") << std::optional<double>(-5) << true << QStringLiteral("Negotiable");
        QTest::newRow("absent") << std::optional<double>() << false << QStringLiteral("Price not set");
        // Found by fuzzing: a positive price below a half rounds to 0 and still shows.
        QTest::newRow("below a half") << std::optional<double>(0.1) << false << QStringLiteral("ETB 0");
        // Beyond 2^53 a double holds no exact whole number to show.
        QTest::newRow("largest exact") << std::optional<double>(9007199254740992.0) << false
                                       << QStringLiteral("ETB 9007199254740992");
        QTest::newRow("1e19") << std::optional<double>(1e19) << false << QStringLiteral("Price not set");
        // A price too large to show falls back like a missing one: the flag gives "Negotiable",
        // and without it the text is "Price not set".
        QTest::newRow("1e308 negotiable") << std::optional<double>(1e308) << true << QStringLiteral("Negotiable");
        QTest::newRow("infinity") << std::optional<double>(qInf()) << false << QStringLiteral("Price not set");
        QTest::newRow("NaN") << std::optional<double>(qQNaN()) << false << QStringLiteral("Price not set");
    }
    void priceDisplay()
    {
        QFETCH(std::optional<double>, price);
        QFETCH(bool, negotiable);
        QFETCH(QString, expected);
        QCOMPARE(formatPriceDisplay(price, negotiable), expected);
    }

    void moneyComparesWholeCents_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<double>("balance");
        QTest::addColumn<bool>("covers");
        QTest::newRow("99.9 x 3, balance 299.70") << 99.9 << 3 << 299.70 << true;
        QTest::newRow("99.9 x 3, a cent short") << 99.9 << 3 << 299.69 << false;
        // In binary, 0.1 * 3 is 0.30000000000000004, slightly more than 0.3. Compared directly the
        // balance would fall short; as cents both are 30.
        QTest::newRow("0.1 x 3, balance 0.30") << 0.1 << 3 << 0.3 << true;
        QTest::newRow("19.99 x 7, balance 139.93") << 19.99 << 7 << 139.93 << true;
        QTest::newRow("10.05 x 10, balance 100.50") << 10.05 << 10 << 100.5 << true;
        QTest::newRow("1.15 x 9, balance 10.35") << 1.15 << 9 << 10.35 << true;
        QTest::newRow("more than the balance") << 250.0 << 2 << 499.99 << false;
        // 1e300 in cents fits no integer type, so such a balance must not pass through a plain
        // integer conversion. It still covers the price of 1e7.
        QTest::newRow("a balance beyond the limit covers") << 1e6 << 10 << 1e300 << true;
    }
    void moneyComparesWholeCents()
    {
        QFETCH(double, price);
        QFETCH(int, quantity);
        QFETCH(double, balance);
        QFETCH(bool, covers);
        // Both functions take the balance first and the cost second, and have to agree on each
        // row.
        QCOMPARE(moneyCovers(balance, price * quantity), covers);
        QCOMPARE(moneyAtLeast(balance, price * quantity), covers);
    }

    // A maximum offered to the user is rounded down to whole cents, so the
    // amount shown and filled in never exceeds what the web service grants;
    // the noise of a sum just under a whole cent does not lose that cent.
    void moneyMaximumShownIsOneItAccepts_data()
    {
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QString>("shown");
        // Half of 1000.07 is 500.035. Rounding up to 500.04 would offer more than the maximum, so
        // the result is 500.03.
        QTest::newRow("half of 1000.07") << 1000.07 * 0.5 << "500.03";
        QTest::newRow("half of 0.01") << 0.01 * 0.5 << "0.00";
        QTest::newRow("a third") << 1000.0 / 3.0 << "333.33";
        QTest::newRow("whole cents stay") << 1000.14 * 0.5 << "500.07";
        QTest::newRow("sum noise under the cent") << 0.7 - 0.1 << "0.60";
        QTest::newRow("total less the advance") << (0.1 + 0.2) - 0.2 << "0.10";
        // Down means toward minus infinity, not toward zero, so -50.005 becomes -50.01.
        QTest::newRow("negative") << -50.005 << "-50.01";
    }
    void moneyMaximumShownIsOneItAccepts()
    {
        QFETCH(double, maximum);
        QFETCH(QString, shown);
        const double offered = moneyFlooredToCents(maximum);
        QCOMPARE(QString::number(offered, 'f', 2), shown);
        // The small allowance is for a maximum just under a whole cent, which is lifted to that
        // cent and so may lie a trace above the input.
        QVERIFY(offered <= maximum + 1e-9);
        // The text the user sees, read back as a number, has to be accepted, and one cent more has
        // to be refused.
        QVERIFY(!moneyExceeds(shown.toDouble(), offered));
        QVERIFY(moneyExceeds(offered + 0.01, offered));
    }

    void moneyComparesTheLimits()
    {
        // 333.3333 and 333.33 are the same number of cents, 33333, so the first does not exceed
        // the second.
        QVERIFY(!moneyExceeds(1000.0 / 3.0, 333.33));
        QVERIFY(moneyExceeds(1e300, 1e6));
        // NaN counts as not exceeding the limit, even when the limit is 0.
        QVERIFY(!moneyExceeds(std::numeric_limits<double>::quiet_NaN(), 0.0));
        // An amount too large to be counted in cents comes back unchanged.
        QCOMPARE(moneyFlooredToCents(1e300), 1e300);
    }

    void moneyDecimalTextIsPlain_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // A whole amount keeps one decimal, "500.0", and further zeros are dropped, so 12.5 is not
        // written as "12.50".
        QTest::newRow("whole") << 500.0 << "500.0";
        QTest::newRow("one decimal") << 12.5 << "12.5";
        QTest::newRow("cents") << 99.99 << "99.99";
        // The sum is 0.30000000000000004 in binary; rounding to cents removes the trace.
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.3";
        QTest::newRow("below a cent") << 0.004 << "0.0";
        QTest::newRow("negative") << -3.5 << "-3.5";
        QTest::newRow("largest accepted") << 999999999999.99 << "999999999999.99";
        // Beyond the limit there is no text at all, rather than one in exponent form such as
        // 1e+23.
        QTest::newRow("beyond the limit") << 1e23 << "";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "";
    }
    void moneyDecimalTextIsPlain()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(moneyDecimalText(amount), text);
        // Ties the two functions together: an amount has a text exactly when it is within the
        // limit, so neither limit can change alone.
        QCOMPARE(moneyWithinLimit(amount), !text.isEmpty());
    }

    void detailLinesSkipBlankParts()
    {
        const QString dot = QStringLiteral(" \u00B7 ");
        // The missing part leaves no second dot behind, and the blanks around "Amharic" are
        // trimmed.
        QCOMPARE(joinFilledParts({QStringLiteral("Fiction"), std::nullopt, QStringLiteral(" Amharic ")}),
                 QStringLiteral("Fiction") + dot + QStringLiteral("Amharic"));
        QCOMPARE(joinFilledParts({QStringLiteral("  "), QString(), std::nullopt}), QString());
        QCOMPARE(joinFilledParts({QStringLiteral("Addis Ababa")}), QStringLiteral("Addis Ababa"));
    }

    void searchHintAndMinimum()
    {
        QCOMPARE(marketplaceSearchHint(0), QStringLiteral("Search books..."));
        // A count below ten is shown as it is; rounding it down to tens would give "0+".
        QCOMPARE(marketplaceSearchHint(7), QStringLiteral("Search 7+ books..."));
        // Larger counts are rounded down to tens, so that the "+" stays true: 1234 becomes 1,230.
        QCOMPARE(marketplaceSearchHint(1234), QStringLiteral("Search 1,230+ books..."));
        QCOMPARE(marketplaceSearchHint(1234567), QStringLiteral("Search 1,234,560+ books..."));
        // One Ethiopic character is enough to start a search, while Latin text and blanks need
        // two.
        QCOMPARE(searchMinChars(QString::fromUcs4(U"\u1200")), 1);
        QCOMPARE(searchMinChars(QStringLiteral("ab")), 2);
        QCOMPARE(searchMinChars(QStringLiteral("   ")), 2);
        QVERIFY(!containsEthiopic(QStringLiteral("Fikir")));
        // A single Ethiopic character within Latin text is enough.
        QVERIFY(containsEthiopic(QString::fromUcs4(U"Book \u134D")));
    }

    void groupedNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("small") << 150.0 << "150";
        QTest::newRow("thousands") << 1250.0 << "1,250";
        QTest::newRow("millions with decimals") << 1234567.5 << "1,234,567.5";
        QTest::newRow("three decimals at most") << 0.12345 << "0.123";
        QTest::newRow("negative") << -2500.0 << "-2,500";
        // The value rounds to zero at three decimals, and the minus sign must not remain in front
        // of it.
        QTest::newRow("negative zero") << -0.0001 << "0";
    }
    void groupedNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // The system locale never changes the form.
        const QLocale before;
        // German swaps the signs and writes 1.234.567,5, so a number formatted with the default
        // locale would fail here. The former default is put back afterwards because it holds for
        // the whole process.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(kiru::groupedNumber(value), text);
        QLocale::setDefault(before);
    }

    void resolveMediaUrl_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blank") << QStringLiteral("  ") << QString();
        QTest::newRow("absolute kept") << QStringLiteral(" https://cdn.example/a.jpg ")
                                       << QStringLiteral("https://cdn.example/a.jpg");
        // A path under uploads/ goes through the script, without that folder name. The rest
        // becomes one query value, so the slash turns into %2F and the blank into %20.
        QTest::newRow("protected upload") << QStringLiteral("uploads/covers/a b.jpg")
                                          << kBase + QStringLiteral("/protected_uploads.php?file=covers%2Fa%20b.jpg");
        // The leading "../" parts are removed before the uploads/ prefix is looked for, so this
        // path takes the protected route too.
        QTest::newRow("parent folders dropped") << QStringLiteral("../../uploads/covers/x.png")
                                                << kBase + QStringLiteral("/protected_uploads.php?file=covers%2Fx.png");
        QTest::newRow("rooted path") << QStringLiteral("/assets/logo.png")
                                     << kBase + QStringLiteral("/assets/logo.png");
        QTest::newRow("dot slash") << QStringLiteral("./img/a.png") << kBase + QStringLiteral("/img/a.png");
        QTest::newRow("bare path") << QStringLiteral("img/a.png") << kBase + QStringLiteral("/img/a.png");
    }
    void resolveMediaUrl()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // The namespace is needed because the test method has the same name and would be found
        // first.
        QCOMPARE(kiru::resolveMediaUrl(path), expected);
    }

    void mediaCacheKey_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        // The key is the decoded file value alone. A changed v parameter gives a new address but
        // the same key, so the cached picture is still found.
        QTest::newRow("protected with cache buster")
            << kBase + QStringLiteral("/protected_uploads.php?v=3&file=covers%2Fx.png")
            << QStringLiteral("protected:covers/x.png");
        QTest::newRow("no query") << QStringLiteral("https://cdn.example/a.jpg")
                                  << QStringLiteral("https://cdn.example/a.jpg");
        // The query's content goes, but the "?" and the fragment stay in the key.
        QTest::newRow("query dropped") << QStringLiteral("https://cdn.example/a.jpg?w=200#top")
                                       << QStringLiteral("https://cdn.example/a.jpg?#top");
        QTest::newRow("blank") << QStringLiteral("   ") << QString();
    }
    void mediaCacheKey()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(kiru::mediaCacheKey(url), expected);
    }

    void publicAndShareAddresses()
    {
        QCOMPARE(bookPublicUrl(12), kBase + QStringLiteral("/book?id=12"));
        QCOMPARE(reviewPublicUrl(3), kBase + QStringLiteral("/review?id=3"));
        // The shared address is one query value, so its own "?", "=" and slashes are encoded;
        // otherwise they could be taken for parts of the outer address.
        QCOMPARE(
            facebookShareUrl(QStringLiteral("https://k.example/book?id=1")),
            QStringLiteral("https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fk.example%2Fbook%3Fid%3D1"));
        // An unencoded "&" in the text would end the parameter after "Read ".
        QCOMPARE(telegramShareUrl(QStringLiteral("https://k.example/b"), QStringLiteral("Read & share")),
                 QStringLiteral("https://t.me/share/url?url=https%3A%2F%2Fk.example%2Fb&text=Read%20%26%20share"));
        // A plain "+" in a query is often read as a blank, so it is sent as %2B.
        QCOMPARE(whatsappShareUrl(QStringLiteral("a+b")), QStringLiteral("https://wa.me/?text=a%2Bb"));
    }

    void listingOptions()
    {
        QCOMPARE(bookConditionOptions().size(), 5);
        QCOMPARE(conditionPreferenceOptions().first().displayLabel(), QStringLiteral("Any condition"));
        // One entry more than the five book conditions, with "Any condition" in first place.
        QCOMPARE(conditionPreferenceOptions().size(), 6);
        // This line and the next also fix the order of the options, because they ask for an entry
        // by its position.
        QCOMPARE(payoutProviderOptions().at(1).displayLabel(), QStringLiteral("CBE"));
        QCOMPARE(identityDocumentOptions().at(2).displayLabel(), QStringLiteral("Driver's License"));
        QCOMPARE(ethiopianCities().size(), 36);
        QCOMPARE(ethiopianCities().last(), QStringLiteral("Other"));
    }

    void valueTextsAndQueries()
    {
        // A double keeps its decimal even when it is whole, "150.0", while the integer 3 stays
        // "3".
        QCOMPARE(valueText(150.0), QStringLiteral("150.0"));
        QCOMPARE(valueText(99.5), QStringLiteral("99.5"));
        QCOMPARE(valueText(3), QStringLiteral("3"));
        QCOMPARE(valueText(true), QStringLiteral("true"));
        // Parameters keep the order they are given in. A list repeats its key for each entry, and
        // an invalid value leaves its key out.
        QCOMPARE(encodeQuery({{"q", QStringLiteral("C++ & more")},
                              {"tag", QStringList{QStringLiteral("a"), QStringLiteral("b")}},
                              {"skip", QVariant()},
                              {"min", 150.0}}),
                 QStringLiteral("q=C%2B%2B%20%26%20more&tag=a&tag=b&min=150.0"));
        // Here an invalid value is written as null, not left out as in the query. The keys stay in
        // the given order, z before a, where a QJsonObject would sort them.
        QCOMPARE(writeOrderedJson({{"z", 1}, {"a", QStringLiteral("x\"y")}, {"p", 150.0}, {"n", QVariant()}}),
                 QByteArray("{\"z\":1,\"a\":\"x\\\"y\",\"p\":150.0,\"n\":null}"));
    }

    void logTextsHoldNoSecrets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("plain") << "Secure store locked"
                               << "Secure store locked";
        // The whole query is hidden, including the harmless next=/x, because the filter need not
        // know which names are secret. The hiding stops at the blank, so the server's reply stays
        // readable.
        QTest::newRow("address query")
            << "Error transferring https://kirubooks.com/api/bridge.php?token=abc123&next=/x - server replied: Gone"
            << "Error transferring https://kirubooks.com/api/bridge.php?(hidden) - server replied: Gone";
        // A fragment is hidden like a query, since it can carry values too, and the same
        // "?(hidden)" takes its place.
        QTest::newRow("fragment") << "open http://127.0.0.1:9/cb#state=s3cr3t failed"
                                  << "open http://127.0.0.1:9/cb?(hidden) failed";
        QTest::newRow("bearer") << "Authorization: Bearer eyJ.abc.def was refused"
                                << "Authorization: Bearer (hidden) was refused";
        // A location without scheme or host is covered as well.
        QTest::newRow("app location") << "no navigator for /reset-password?token=t0k"
                                      << "no navigator for /reset-password?(hidden)";
        QTest::newRow("address without query") << "https://kirubooks.com/help"
                                               << "https://kirubooks.com/help";
    }
    void logTextsHoldNoSecrets()
    {
        QFETCH(QString, text);
        QFETCH(QString, logged);
        QCOMPARE(withoutSecrets(text), logged);
    }

    void swallowedExceptionsAreLogged()
    {
        // The expected message has to be announced before it is logged, and the test fails if it
        // does not come. The exception's own text passes through the filter too: ?key=1 is hidden.
        QTest::ignoreMessage(QtWarningMsg, "could not save the draft: disk full at file:///tmp/d?(hidden)");
        try {
            throw std::runtime_error("disk full at file:///tmp/d?key=1");
        } catch (...) {
            // No exception is passed in, so the function has to look up the one being handled.
            // That works only inside the catch block.
            logSwallowed(lcUi, "could not save the draft");
        }
        QTest::ignoreMessage(QtWarningMsg, "could not read the token: an exception of unknown type");
        try {
            // An int has no what() text, so the log names an unknown type instead.
            throw 42;
        } catch (...) {
            logSwallowed(lcNet, "could not read the token");
        }
    }

    // A task that ends within its time hands its value on at once, not
    // behind what the event queue holds; one that runs out of time fails
    // with TimeLimitExceeded from the event loop, and its late end is
    // dropped.
    void timeLimitedTasks()
    {
        using namespace std::chrono_literals;
        // The step and the outcome are declared before the task that points to them, so they are
        // destroyed after it.
        HandEndedStep quick;
        TimeLimitedOutcome inTime;
        // The task runs at once up to the hand-ended step; without that, quick.waiter would still
        // be null when it is resumed below.
        QCoro::Task<> waiting = awaitWithin(&quick, 5s, &inTime);
        QVERIFY(!inTime.ended);
        // No event loop runs between this line and the checks, so the value has to travel through
        // the whole chain before resume() returns.
        quick.waiter.resume();
        QVERIFY(inTime.ended);
        QCOMPARE(inTime.value, 7);
        QVERIFY(!inTime.timedOut);

        HandEndedStep slow;
        TimeLimitedOutcome late;
        QCoro::Task<> tooSlow = awaitWithin(&slow, 50ms, &late);
        // This macro runs the event loop while it waits, which the timer behind the limit needs in
        // order to fire.
        QTRY_VERIFY(late.ended);
        QVERIFY(late.timedOut);
        // Ends the step after its time limit has passed. Its result 7 must go nowhere, so
        // late.value keeps its initial 0.
        slow.waiter.resume();
        QCOMPARE(late.value, 0);
    }
};

KIRU_TEST_GUILESS_MAIN(TestCoreUtils)
#include "tst_core_utils.moc"
