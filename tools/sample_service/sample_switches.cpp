/*
 * Defines the command-line switches of the sample web service and turns their parsed values into
 * SampleOptions. addSampleSwitches has to run before the parser processes the arguments, and
 * readSampleSwitches after it. Flags are copied as they are; switches with a value are checked in
 * turn, and the first bad one ends the reading with a message. A value switch that is not given
 * leaves its option at the default SampleOptions holds.
 */
#include <QCommandLineParser>

#include "sample_routes.h"

namespace kiru::sample {

namespace {

const QString kRequireUpdate = QStringLiteral("require-update");
const QString kListings = QStringLiteral("listings");
// The snap tool's main also asks the parser for this switch by its literal text, so a rename has
// to be made there too: isSet on an undefined name only warns and returns false.
const QString kCoverSize = QStringLiteral("cover-size");
const QString kDelay = QStringLiteral("delay");
const QString kCreditDeposits = QStringLiteral("credit-deposits");
const QString kCeremony = QStringLiteral("ceremony");
const QString kAuthorRegistration = QStringLiteral("author-registration");
const QString kReviewer = QStringLiteral("reviewer");
const QString kQuizExpired = QStringLiteral("quiz-expired");
const QString kResourcesOff = QStringLiteral("resources-off");
const QString kPresaleTerms = QStringLiteral("presale-terms");

// Large enough for any measurement, small enough that a typo cannot make
// the service draw for minutes.
constexpr int kMaxListings = 100000;
constexpr int kMaxCoverSide = 4000;
// The snap tool adds eight delays to its 30000 ms time limit, so this ceiling gives 510000 ms,
// well within an int.
constexpr int kMaxDelayMs = 60000;

} // namespace

// The parser may already hold the caller's own options. addOption reports a taken name only by its
// return value, which is dropped here, so a new switch needs a name no caller uses.
void addSampleSwitches(QCommandLineParser &parser)
{
    parser.addOption({kRequireUpdate, QStringLiteral("Publish a policy that requires a newer build.")});
    // The third argument, the value's name, is what makes a switch take a value; without it the
    // parser treats the switch as a flag.
    parser.addOption({kListings, QStringLiteral("Serve N marketplace listings (titles repeat)."), QStringLiteral("N")});
    parser.addOption({kCoverSize, QStringLiteral("Draw the listing photos at WIDTHxHEIGHT (default 300x420)."),
                      QStringLiteral("WxH")});
    parser.addOption({kDelay, QStringLiteral("Answer every request after MS milliseconds."), QStringLiteral("MS")});
    parser.addOption({kCreditDeposits, QStringLiteral("Approve wallet deposits at once and credit the balance.")});
    parser.addOption({kCeremony, QStringLiteral("Name a ceremony in the home feed (petals over the hero).")});
    parser.addOption({kAuthorRegistration,
                      QStringLiteral("The sample account's author application: none, pending, approved or rejected."),
                      QStringLiteral("STATE")});
    parser.addOption({kReviewer, QStringLiteral("The sample account in the reviewer studio: roadmap or monetized."),
                      QStringLiteral("STATE")});
    parser.addOption({kQuizExpired, QStringLiteral("Refuse every quiz submission as expired.")});
    parser.addOption({kResourcesOff, QStringLiteral("Switch the public catalogue of community resources off.")});
    parser.addOption({kPresaleTerms, QStringLiteral("The author presale terms: accepted or pending (the default)."),
                      QStringLiteral("STATE")});
}

// On false, error holds the message and options may be partly filled, a refused value included, so
// the caller must not use them. On success error is left untouched.
bool readSampleSwitches(const QCommandLineParser &parser, SampleOptions &options, QString &error)
{
    options.requireUpdate = parser.isSet(kRequireUpdate);
    options.creditDeposits = parser.isSet(kCreditDeposits);
    options.ceremony = parser.isSet(kCeremony);
    options.quizExpired = parser.isSet(kQuizExpired);
    options.resourcesOff = parser.isSet(kResourcesOff);
    bool ok = true;
    if (parser.isSet(kListings)) {
        // Text that is no number gives 0 with ok false. A plain 0 is refused as well; the snap
        // tool takes a count above 0 as the sign that the switch was given.
        options.listings = parser.value(kListings).toInt(&ok);
        if (!ok || options.listings < 1 || options.listings > kMaxListings) {
            error = QStringLiteral("--listings takes a count from 1 to %1").arg(kMaxListings);
            return false;
        }
    }
    if (parser.isSet(kCoverSize)) {
        const QStringList parts = parser.value(kCoverSize).toLower().split(QLatin1Char('x'));
        bool wOk = false, hOk = false;
        // value() returns an empty string for a missing part, so "300" fails in toInt instead of
        // reading past the list. "300X420" passes thanks to toLower, and "300x420x1" fails on the
        // part count.
        const int w = parts.value(0).toInt(&wOk), h = parts.value(1).toInt(&hOk);
        if (parts.size() != 2 || !wOk || !hOk || w < 16 || h < 16 || w > kMaxCoverSide || h > kMaxCoverSide) {
            error = QStringLiteral("--cover-size takes WIDTHxHEIGHT, each from 16 to %1").arg(kMaxCoverSide);
            return false;
        }
        options.coverSize = QSize(w, h);
    }
    if (parser.isSet(kDelay)) {
        // toInt sets ok anew, so nothing carries over from --listings. Here 0 is allowed and means
        // no delay.
        options.delayMs = parser.value(kDelay).toInt(&ok);
        if (!ok || options.delayMs < 0 || options.delayMs > kMaxDelayMs) {
            error = QStringLiteral("--delay takes milliseconds from 0 to %1").arg(kMaxDelayMs);
            return false;
        }
    }
    if (parser.isSet(kAuthorRegistration)) {
        options.authorRegistration = parser.value(kAuthorRegistration);
        static const QStringList states{QStringLiteral("none"), QStringLiteral("pending"), QStringLiteral("approved"),
                                        QStringLiteral("rejected")};
        // The match is exact and case-sensitive: "Approved" is refused.
        if (!states.contains(options.authorRegistration)) {
            error = QStringLiteral("--author-registration takes none, pending, approved or rejected");
            return false;
        }
    }
    if (parser.isSet(kPresaleTerms)) {
        options.presaleTerms = parser.value(kPresaleTerms);
        if (options.presaleTerms != QLatin1String("accepted") && options.presaleTerms != QLatin1String("pending")) {
            error = QStringLiteral("--presale-terms takes accepted or pending");
            return false;
        }
    }
    // There is no word for an account outside the studio; leaving the switch out keeps the
    // default.
    if (parser.isSet(kReviewer)) {
        options.reviewer = parser.value(kReviewer);
        if (options.reviewer != QLatin1String("roadmap") && options.reviewer != QLatin1String("monetized")) {
            error = QStringLiteral("--reviewer takes roadmap or monetized");
            return false;
        }
    }
    return true;
}

} // namespace kiru::sample
