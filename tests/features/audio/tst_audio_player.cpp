/*
 * Tests the audio player from the route that opens it down to the bytes of a stream. Most tests
 * run the whole app in PlayerFixture, where a fake web service hands out stream addresses and a
 * fake audio platform records sources, seeks, saved positions and a shared log of calls. Others
 * run SampleAudioApp, which plays through the app's own engine on a sample service and is skipped
 * where WAV cannot be decoded. The relay tests talk to AudioStreamRelay directly over loopback
 * sockets. Saved places and service answers have to be set up before the page or part that reads
 * them is opened.
 */
#include <QAccessible>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMediaFormat>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTcpSocket>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

#include "audio_app.h"
#include "audio_player_fakes.h"
#include "core/media/media_playback_coordinator.h"
#include "core/network/reply_ptr.h"
#include "core/storage/app_local_storage.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/audio/presentation/pages/audio_player_page.h"
#include "features/audio/presentation/player/audio_playback_session.h"
#include "features/audio/presentation/player/audio_stream_relay.h"
#include "features/audio/presentation/player/qt_audio_engine.h"
#include "features/audio/presentation/widgets/audio_choice_sheet.h"
#include "features/audio/presentation/widgets/audio_player_panel.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "support/manual_view_clock.h"
#include "support/sample_service_fixture.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The fixture's handler and the request checks in the tests share this path, so a change here
// moves both together.
const QString kStreamApi = QStringLiteral("/api/audio-stream-url.php");

// Keeps the order of the list, and sends an empty title as an empty string instead of leaving the
// key out.
QJsonArray partsJson(const QList<QPair<int, QString>> &parts)
{
    QJsonArray rows;
    for (const auto &[number, title] : parts)
        rows.append(QJsonObject{{"part_number", number}, {"title", title}});
    return rows;
}

// The whole app with a fake audio platform; the stream service answers
// each part with its own address on the fake service, unless `replies`
// holds an answer for the part.
struct PlayerFixture {
    // The handler captures this and reads parts and replies when a request comes in, not when it
    // is registered. A test can therefore change either after construction, as long as it does so
    // before opening the page or changing the part.
    PlayerFixture()
    {
        app.service.on(kStreamApi, [this](const HttpRequest &request) {
            // A missing or non-numeric part reads as 0 and takes the same way as any other number.
            const int part = request.queryValue("part").toInt();
            // take() removes the answer, so it serves one request only. The next request for the
            // same part gets the general success below, which is what lets a retry after a refused
            // part succeed.
            if (replies.contains(part))
                return replies.take(part);
            return HttpReply::json(
                {{"success", true}, {"signed_url", address(part)}, {"title", "Oromay"}, {"parts", partsJson(parts)}});
        });
    }

    // Part 2 gives the service's own address followed by /stream/2.mp3?sig=s. Tests compare engine
    // sources with this string, so the handler and the expectations cannot drift apart.
    QString address(int part) const
    {
        return app.service.url().toString() + QStringLiteral("/stream/%1.mp3?sig=s").arg(part);
    }

    // The default location asks for book 12, part 2, so tests that pass nothing find their saved
    // place under audio_pos_12_p2.
    AudioPlayerPage *open(const QString &location = QStringLiteral("/audio/12/listen?part=2"))
    {
        return app.open<AudioPlayerPage>(location);
    }

    // The panel exists only once the stream service has answered, hence the wait. QTRY_VERIFY
    // leaves its function with a bare return, which a function returning a pointer does not allow,
    // so it is wrapped in a lambda.
    AudioPlayerPanel *loaded(AudioPlayerPage *page)
    {
        [&] { QTRY_VERIFY(page->panel()); }();
        return page->panel();
    }

    // Opens a player sheet with the chip and picks the row with this text.
    void choose(QPushButton *chip, const QString &text)
    {
        chip->click();
        AudioChoiceSheet *sheet = nullptr;
        // The search is repeated on each poll, because the sheet need not be there right after the
        // click.
        [&] { QTRY_VERIFY((sheet = app.app->findChild<AudioChoiceSheet *>()) != nullptr); }();
        TileButton *row = nullptr;
        // Rows are matched by their whole accessible name, so the text passed in has to be the
        // full wording of the row, such as "15 minutes".
        for (TileButton *candidate : sheet->findChildren<TileButton *>()) {
            if (candidate->accessibleName() == text)
                row = candidate;
        }
        QVERIFY2(row, qPrintable(text));
        row->click();
        // A closed sheet may linger hidden before it is deleted. Waiting for either state keeps
        // the next choose() from picking up this sheet instead of its own.
        QTRY_VERIFY(!app.app->findChild<AudioChoiceSheet *>() || app.app->findChild<AudioChoiceSheet *>()->isHidden());
    }

    // Members are built in this order and destroyed in reverse, so the fake platform and the
    // manual clock exist before the app is built and outlast it.
    FakeAudioPlatform platform;
    std::shared_ptr<ManualViewClock> clock = ManualViewClock::install();
    AudioAppFixture app;
    // Part 3 has no title on purpose of the list test: such a part is expected to be named by its
    // number, as "Part 3".
    QList<QPair<int, QString>> parts = {{1, "Part 1"}, {2, "Part 2"}, {3, ""}};
    // Answers by part number, each used up by the first request for that part.
    QHash<int, HttpReply> replies;
};

// The whole app on the sample web service, signed in as its sample account,
// playing through the app's own audio engine and key-value store.
struct SampleAudioApp {
    // The order matters: the container needs the address of the running sample service, and the
    // token is stored before the app is built so that the sign-in check at start finds it.
    SampleAudioApp()
    {
        container = std::make_unique<TestContainer>(sample.url());
        const int account = sample.store.accountByEmail(sample::SampleStore::kSampleEmail)->id;
        container->storeToken(sample.store.issueToken(account));
        app = std::make_unique<KiruBooksApp>(container->locator);
        // The window is given a size and shown because open() waits for a visible page and the
        // tests click on real widget positions.
        app->resize(1280, 800);
        app->show();
        // Pages built before the sign-in check settles are built again for
        // the account: a page opened earlier would go from under the test.
        const auto auth = container->get<AuthBloc>();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(auth->state().status == AuthStatus::Authenticated, 20'000); }();
    }

    // The app's own store, not a copy: a place written here before open() is the one the player
    // resumes from, and what the player saves can be read back here.
    QSettings &settings() const { return container->get<AppLocalStorage>()->store(); }

    AudioPlayerPage *open(const QString &location)
    {
        // Expects a signed-in app, which the constructor waits for. The route is only requested
        // here; the page is picked up by the polling below.
        app->router().go(location);
        // Stays null while another kind of page is current, since qobject_cast then gives null.
        // Callers check the result before using it.
        AudioPlayerPage *page = nullptr;
        // The whole app starts first (a busy machine takes a while).
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(
                (page = qobject_cast<AudioPlayerPage *>(app->router().currentPage())) && page->isVisible(), 20'000);
        }();
        return page;
    }

    // Destruction runs from the app back to the container and then the service, so the app is gone
    // before the locator it was given and the server it talks to.
    SampleService sample;
    std::unique_ptr<TestContainer> container;
    std::unique_ptr<KiruBooksApp> app;
};

// Where a click at `fraction` of the slider's groove lands, by the slider's
// own geometry.
QPoint sliderPoint(QSlider *slider, double fraction)
{
    // QSlider::initStyleOption is protected, so the fields that the style needs for the groove are
    // filled in from outside.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
    // The last pixel of the groove lies at width - 1, so a fraction of 1.0 still lands on the
    // groove. With left 10 and width 101, a fraction of 0.5 gives 10 + 50 = 60.
    const int x = groove.left() + int(fraction * (groove.width() - 1));
    return {x, groove.center().y()};
}

// The tile of a part in the list of parts, by the name it is read by.
TileButton *partTile(QWidget *page, int part)
{
    // Finds only tiles whose name is exactly "Part" and the number. A part with a title of another
    // form, such as "Opening", is not found and gives null.
    for (TileButton *candidate : page->findChildren<TileButton *>()) {
        if (candidate->accessibleName() == QStringLiteral("Part %1").arg(part))
            return candidate;
    }
    return nullptr;
}

// Asks Qt Multimedia whether its back-end can decode WAV, the format of the sample streams. The
// answer depends on the machine, so tests on the real engine skip when it is false instead of
// failing.
bool wavPlays()
{
    return QMediaFormat().supportedFileFormats(QMediaFormat::Decode).contains(QMediaFormat::Wave);
}

} // namespace

// QtTest runs the private slots, and a slot with a _data partner once for each row. Fixtures are
// local to the slot, so a row starts with its own app, service and saved positions.
class TestAudioPlayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every row, when the row's fixture is already destroyed. It takes out the manual
    // clock that PlayerFixture installed, which is process-wide and would otherwise reach the
    // tests on the real engine.
    void cleanup() { ViewClock::install(nullptr); }

    void thePathsBookAndPartResumeWhereTheUserLeft()
    {
        PlayerFixture f;
        // Places are stored in whole seconds under the book and part number, while the engine is
        // started in milliseconds: 42 here becomes a start of 42'000 below. It has to be there
        // before the page opens.
        f.platform.positions->values.insert("audio_pos_12_p2", 42);
        AudioPlayerPage *page = f.open();
        QCOMPARE(page->audioId(), 12);
        // The request must have arrived before last() is asked for its query.
        QVERIFY(f.app.service.waitForRequests(kStreamApi));
        QCOMPARE(f.app.service.last(kStreamApi).queryValue("id"), QStringLiteral("12"));
        QCOMPARE(f.app.service.last(kStreamApi).queryValue("part"), QStringLiteral("2"));
        f.loaded(page);
        QTRY_COMPARE(f.platform.engine->sources.size(), 1);
        QCOMPARE(f.platform.engine->sources[0].url.toString(), f.address(2));
        QCOMPARE(f.platform.engine->sources[0].startMs, 42'000);
        QTRY_VERIFY(f.platform.engine->isPlaying());
        // One source leads to one item on the system's media controls, identified by book and part
        // as 12-2.
        QCOMPARE(f.platform.controls->items.size(), 1);
        QCOMPARE(f.platform.controls->items[0], (AudioMediaItem{"12-2", "Oromay", "KiruBooks audiobook", true}));
        QCOMPARE(page->appBar()->title(), QStringLiteral("Oromay"));
    }

    void positionsAreSavedEveryWholeFiveSeconds_data()
    {
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<int>("saved"); // -1: nothing
        // The position is cut to whole seconds, and the rows expect a save only when that second
        // is a multiple of five. 4900 ms is second 4 and is not rounded up to 5; 5990 ms is still
        // second 5 and is saved; 7400 ms is second 7 and is not.
        QTest::newRow("4.9 s") << qint64(4900) << -1;
        QTest::newRow("5.0 s") << qint64(5000) << 5;
        QTest::newRow("5.99 s") << qint64(5990) << 5;
        QTest::newRow("10.2 s") << qint64(10'200) << 10;
        QTest::newRow("7.4 s") << qint64(7400) << -1;
    }
    void positionsAreSavedEveryWholeFiveSeconds()
    {
        QFETCH(qint64, positionMs);
        QFETCH(int, saved);
        PlayerFixture f;
        f.loaded(f.open());
        // A position counts only once the part plays, so the move waits for that.
        QTRY_VERIFY(f.platform.engine->isPlaying());
        f.platform.engine->moveTo(positionMs);
        // An absent key reads as no value and turns into -1, which keeps "nothing saved" apart
        // from a saved 0.
        const std::optional<int> stored = f.platform.positions->read("audio_pos_12_p2");
        QCOMPARE(stored.value_or(-1), saved);
    }

    void pausingAndSeekingSaveNothingLeavingSavesThePosition()
    {
        PlayerFixture f;
        AudioPlayerPage *page = f.open();
        AudioPlayerPanel *panel = f.loaded(page);
        QTRY_VERIFY(f.platform.engine->isPlaying());
        // Gives the slider its range. Without a length it stays disabled, and the value set below
        // would be clamped.
        f.platform.engine->setDuration(60'000);
        // The positions in this test avoid multiples of five seconds, so the regular save cannot
        // hide a wrong one: 7.4 s is second 7, the seek goes to second 21, and skipping back 15 s
        // from 21.3 s gives 6.3 s, second 6.
        f.platform.engine->moveTo(7400);
        page->findChild<QToolButton *>("audioPlayPause")->click();
        QVERIFY(!f.platform.engine->isPlaying());
        panel->slider()->setValue(21'300);
        page->findChild<QToolButton *>("audioSkipBack")->click();
        // Looks at the writes made, not at the stored values, so a save that was later overwritten
        // would show too.
        QVERIFY(f.platform.positions->writes.isEmpty());
        // Puts the position back to a known place before leaving: 7400 ms is expected to be saved
        // as 7.
        f.platform.engine->moveTo(7400);
        f.app.router().go("/digitals");
        QTRY_COMPARE(f.platform.positions->values.value("audio_pos_12_p2"), 7);
    }

    void aPartChangeStopsTheOldPartFirst()
    {
        PlayerFixture f;
        f.platform.positions->values.insert("audio_pos_12_p1", 33);
        AudioPlayerPage *page = f.open();
        f.loaded(page);
        QTRY_VERIFY(f.platform.engine->isPlaying());
        // 12.6 s is not on a five-second mark, so the 12 found below can come only from the save
        // made when the part is left.
        f.platform.engine->moveTo(12'600);
        // Drops the entries from starting part 2, so that the first entry afterwards belongs to
        // the part change.
        f.platform.log->clear();
        page->changePart(1);
        // The part left keeps its place; the old source stops before any
        // other is set, so none of its positions lands under part 1.
        QCOMPARE(f.platform.positions->values.value("audio_pos_12_p2"), 12);
        // Checked without waiting, as is the saved place: both must have happened by the time
        // changePart returns. value(0) gives an empty string for an empty log, so a missing stop
        // fails the comparison instead of reading past the end.
        QCOMPARE(f.platform.log->value(0), QStringLiteral("stop"));
        QTRY_COMPARE(f.platform.engine->sources.size(), 2);
        QCOMPARE(f.platform.engine->sources[1].url.toString(), f.address(1));
        // The new part starts from its own saved 33 s, not from the 12.6 s reached in the part
        // before.
        QCOMPARE(f.platform.engine->sources[1].startMs, 33'000);
        QCOMPARE(f.platform.controls->items.last().id, QStringLiteral("12-1"));
    }

    void skipsStayWithinThePart_data()
    {
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<qint64>("durationMs"); // 0: not known
        QTest::addColumn<QString>("button");
        QTest::addColumn<qint64>("landsAt");
        // Back moves 15 s and forward 30 s. 10 - 15 would be negative and is held at 0, while 40 -
        // 15 gives 25 s unchanged.
        QTest::newRow("back at 00:10") << qint64(10'000) << qint64(60'000) << "audioSkipBack" << qint64(0);
        QTest::newRow("back at 00:40") << qint64(40'000) << qint64(60'000) << "audioSkipBack" << qint64(25'000);
        QTest::newRow("forward near the end")
            << qint64(45'000) << qint64(60'000) << "audioSkipForward" << qint64(60'000);
        // 45 + 30 is 75 s. With a known length of 60 s, as in the row before, the skip stops at
        // the end; without a length there is no upper bound to hold it to.
        QTest::newRow("forward, length unknown") << qint64(45'000) << qint64(0) << "audioSkipForward" << qint64(75'000);
    }
    void skipsStayWithinThePart()
    {
        QFETCH(qint64, positionMs);
        QFETCH(qint64, durationMs);
        QFETCH(QString, button);
        QFETCH(qint64, landsAt);
        PlayerFixture f;
        AudioPlayerPage *page = f.open();
        f.loaded(page);
        QTRY_VERIFY(f.platform.engine);
        // A length of 0 is left unset, so the player sees a stream whose length it has not been
        // told.
        if (durationMs > 0)
            f.platform.engine->setDuration(durationMs);
        f.platform.engine->moveTo(positionMs);
        page->findChild<QToolButton *>(button)->click();
        // Takes the first seek, with -1 standing for none, because 0 is a valid target. The start
        // of a part is passed along with its source and does not show up as a seek.
        QCOMPARE(f.platform.engine->seeks.value(0, -1), landsAt);
    }

    void theSliderWaitsForTheLength()
    {
        PlayerFixture f;
        AudioPlayerPanel *panel = f.loaded(f.open());
        // With no length there is nothing to scale the bar by, so it is disabled and both times
        // read zero.
        QVERIFY(!panel->slider()->isEnabled());
        QCOMPARE(panel->timeLabel()->text(), QStringLiteral("00:00 / 00:00"));
        QTRY_VERIFY(f.platform.engine);
        f.platform.engine->setDuration(3'600'000);
        f.platform.engine->moveTo(3'599'000);
        QVERIFY(panel->slider()->isEnabled());
        QCOMPARE(panel->slider()->maximum(), 3'600'000);
        // The position is one second short of an hour and the length exactly an hour, so the label
        // shows both forms at once: hours appear from 3'600'000 ms on.
        QCOMPARE(panel->timeLabel()->text(), QStringLiteral("59:59 / 1:00:00"));
        // The bar's value reaches screen readers as milliseconds; its
        // description tells the place as the clock does.
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(panel->slider());
        QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Position"));
        QCOMPARE(bar->text(QAccessible::Description), QStringLiteral("59:59 of 1:00:00"));
        saveSnapshot(f.app.app.get(), "audio_player");
        // The second picture shows the same state in a narrow window.
        f.app.app->resize(420, 800);
        saveSnapshot(f.app.app.get(), "audio_player_narrow");
    }

    void aClickOnTheBarSeeksToThePointClicked_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<qint64>("landsAt");
        QTest::newRow("0 %") << 0.0 << qint64(0);
        // The targets are the fraction of the 60 s length set in the test: half gives 30'000 ms
        // and 80 % gives 48'000 ms.
        QTest::newRow("50 %") << 0.5 << qint64(30'000);
        QTest::newRow("80 %") << 0.8 << qint64(48'000);
        QTest::newRow("100 %") << 1.0 << qint64(60'000);
    }
    void aClickOnTheBarSeeksToThePointClicked()
    {
        QFETCH(double, fraction);
        QFETCH(qint64, landsAt);
        PlayerFixture f;
        AudioPlayerPanel *panel = f.loaded(f.open());
        QTRY_VERIFY(f.platform.engine && f.platform.engine->isPlaying());
        f.platform.engine->setDuration(60'000);
        // The start is far from all four targets: the nearest, 30'000, is 2'990 ms away, more than
        // the 1'200 ms allowed below. A click that moved the bar only by a small step would
        // therefore fail in every row.
        f.platform.engine->moveTo(27'010);
        QSlider *slider = panel->slider();
        QTest::mouseClick(slider, Qt::LeftButton, {}, sliderPoint(slider, fraction));
        QVERIFY(!f.platform.engine->seeks.isEmpty());
        // The slider measures from the handle's centre, so a point of the
        // groove lands within 2 % of it (a page step moved 10 ms).
        const qint64 seek = f.platform.engine->seeks.last();
        // 1'200 ms is 2 % of the 60'000 ms length.
        QVERIFY2(std::abs(seek - landsAt) <= 1200, qPrintable(QString::number(seek)));
        // The keys keep their steps.
        const int before = slider->value();
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        // After the click at 100 % the slider can already stand at its maximum, where a key press
        // cannot move it further; min() covers that row.
        QCOMPARE(slider->value(), std::min(before + slider->singleStep(), slider->maximum()));
    }

    void aSavedPlaceResumesOnTheRealEngine_data()
    {
        QTest::addColumn<int>("changeTo"); // 0: the first part plays on
        QTest::newRow("the first part") << 0;
        QTest::newRow("after a part change") << 2;
    }
    void aSavedPlaceResumesOnTheRealEngine()
    {
        QFETCH(int, changeTo);
        if (!wavPlays())
            QSKIP("Qt Multimedia cannot play WAV here: the GStreamer plug-ins of scripts/install-deps are missing");
        SampleAudioApp f;
        // Both parts get the same saved place, so one expectation of 20 s fits either row. The
        // values must be in the store before the page is opened.
        f.settings().setValue("audio_pos_401_p1", 20);
        f.settings().setValue("audio_pos_401_p2", 20);
        AudioPlayerPage *page = f.open("/audio/401/listen");
        QVERIFY(page);
        const int part = changeTo > 0 ? changeTo : 1;
        // The number inside the file name tells the addresses of the two parts apart in the
        // listener below.
        const QString stream = QStringLiteral("/401-%1.wav").arg(part);
        QList<qint64> heard;
        // Only positions reported while the chosen part's address is the active one are kept, so
        // the first part's progress does not mix in. A late position of the old part counted under
        // the new address would be caught here.
        connect(&page->session().engine(), &AudioEngine::positionChanged, page, [&](qint64 ms) {
            if (page->session().activeUrl().value_or(QString()).contains(stream))
                heard << ms;
        });
        if (changeTo > 0) {
            // The first part plays before the listener moves on.
            QTRY_VERIFY_WITH_TIMEOUT(page->session().engine().isPlaying() && page->session().engine().position() > 0,
                                     20'000);
            // The part is changed by a real click on its tile, the way a listener does it, and not
            // through changePart.
            TileButton *tile = partTile(page, part);
            QVERIFY(tile);
            QTest::mouseClick(tile, Qt::LeftButton);
        }
        // Playback moves on from where it starts.
        QTRY_VERIFY_WITH_TIMEOUT(heard.size() >= 3 && heard.last() > heard.first(), 20'000);
        // The first position heard must already be near the saved 20 s. A start at 0 followed by a
        // jump would fail here.
        QVERIFY2(std::abs(heard.first() - 20'000) <= 1000, qPrintable(QString::number(heard.first())));
        // The smallest value guards the rest of the run: a later fall back to the beginning fails
        // even when the first position was right.
        QVERIFY2(*std::min_element(heard.begin(), heard.end()) >= 19'000, qPrintable(QString::number(heard.first())));
        f.app->router().go("/digitals");
        QTRY_VERIFY(!f.app->findChild<AudioPlayerPage *>());
        // Read only after the page is gone, because leaving is what saves the place. Playback
        // started at 20 s and moved on, so a smaller number means that the place was lost.
        QVERIFY(f.settings().value(QStringLiteral("audio_pos_401_p%1").arg(part)).toInt() >= 20);
    }

    // The engine asks again for every seek and may be answered differently
    // than the player's first look: a redirect on a GET leads on only while
    // it stays on the stream's origin.
    void aRedirectedStreamOnTheRealEngine_data()
    {
        QTest::addColumn<QString>("target"); // <elsewhere>: another loopback server
        QTest::addColumn<bool>("plays");
        QTest::newRow("to another host") << "<elsewhere>/tone.wav" << false;
        QTest::newRow("on its own origin") << "/sample-media/audio-stream/401-2.wav?sig=moved" << true;
    }
    void aRedirectedStreamOnTheRealEngine()
    {
        QFETCH(QString, target);
        QFETCH(bool, plays);
        if (!wavPlays())
            QSKIP("Qt Multimedia cannot play WAV here: the GStreamer plug-ins of scripts/install-deps are missing");
        SampleAudioApp f;
        // A second server on a port of its own, hence another origin than the sample service.
        FakeWebService elsewhere;
        // The other server's port is known only at run time, so the row carries a placeholder that
        // is filled in here.
        target.replace(QStringLiteral("<elsewhere>"), elsewhere.url().toString());
        f.sample.server.on(QStringLiteral("/sample-media/audio-stream/401-1.wav"),
                           [target](const HttpRequest &request) {
                               // HEAD succeeds and only other requests are redirected, so the
                               // player's first look at the address finds nothing wrong. What
                               // decides the row is how the engine's own GET is handled.
                               if (request.method == "HEAD")
                                   return HttpReply::text({}, 200, "audio/wav");
                               HttpReply reply = HttpReply::text({}, 302);
                               reply.headers.append({"Location", target.toUtf8()});
                               return reply;
                           });
        AudioPlayerPage *page = f.open("/audio/401/listen");
        QVERIFY(page);
        if (plays) {
            QTRY_VERIFY_WITH_TIMEOUT(page->session().engine().isPlaying() && page->session().engine().position() > 0,
                                     20'000);
            // Shows that the redirect was followed: part 2's file is asked for although part 1 was
            // opened.
            QVERIFY(f.sample.server.requestCount("/sample-media/audio-stream/401-2.wav") > 0);
            return;
        }
        QLabel *error = nullptr;
        // The label is looked up on each poll, since playback fails only some time after the page
        // has opened.
        QTRY_VERIFY_WITH_TIMEOUT((error = page->findChild<QLabel *>("audioPlaybackErrorText")) && error->isVisible(),
                                 20'000);
        QCOMPARE(error->text(), QStringLiteral("Could not play this audio. This stream address cannot be played."));
        QStringList heard;
        // Writes out method, user agent and path of each request, so that a failure tells who
        // contacted the other server.
        for (const HttpRequest &request : elsewhere.requests())
            heard << QString::fromLatin1(request.method + ' ' + request.header("user-agent")) + ' ' + request.path;
        QVERIFY2(heard.isEmpty(), qPrintable(heard.join(", ")));
    }

    // The part being left stops answering (its signed address expired, or it
    // now leads off its origin) before the listener picks another part: the
    // stopped engine asks nothing more of it, what it says of it is never
    // taken for the chosen part, and that part plays from its own place.
    void aPartChangeOutlivesTheStreamLeftOnTheRealEngine_data()
    {
        QTest::addColumn<bool>("redirected");
        QTest::newRow("refused") << false;
        QTest::newRow("redirected off its origin") << true;
    }
    void aPartChangeOutlivesTheStreamLeftOnTheRealEngine()
    {
        QFETCH(bool, redirected);
        if (!wavPlays())
            QSKIP("Qt Multimedia cannot play WAV here: the GStreamer plug-ins of scripts/install-deps are missing");
        SampleAudioApp f;
        FakeWebService elsewhere;
        // Only the second part has a saved place, so its start at 20 s cannot be mistaken for
        // progress carried over from the first part.
        f.settings().setValue("audio_pos_404_p2", 20);
        AudioPlayerPage *page = f.open("/audio/404/listen");
        QVERIFY(page);
        AudioEngine &engine = page->session().engine();
        // The first part must really be playing before its stream is cut off; otherwise the test
        // would only see a part that failed to start.
        QTRY_VERIFY_WITH_TIMEOUT(engine.isPlaying() && engine.position() > 1000, 20'000);

        const QString left = QStringLiteral("/sample-media/audio-stream/404-1.wav");
        const QByteArray target = (elsewhere.url().toString() + QStringLiteral("/tone.wav")).toUtf8();
        // Replaces the working stream while it is playing. From here on a new request for the
        // first part gets 403 or a redirect to the other server, depending on the row.
        f.sample.server.on(left, [redirected, target](const HttpRequest &) {
            if (!redirected)
                return HttpReply::text("Forbidden", 403);
            HttpReply reply = HttpReply::text({}, 302);
            reply.headers.append({"Location", target});
            return reply;
        });
        // Counted after the switch and right before the part change, so that the comparison at the
        // end covers what the engine asks during and after the change.
        const int askedBefore = f.sample.server.requestCount(left);
        QList<qint64> heard;
        connect(&engine, &AudioEngine::positionChanged, page, [&](qint64 ms) {
            if (page->session().activeUrl().value_or(QString()).contains(QLatin1String("/404-2.wav")))
                heard << ms;
        });
        TileButton *tile = partTile(page, 2);
        QVERIFY(tile);
        QTest::mouseClick(tile, Qt::LeftButton);

        // Three positions with a rising value show that the second part moves on and did not just
        // report its start.
        QTRY_VERIFY_WITH_TIMEOUT(heard.size() >= 3 && heard.last() > heard.first(), 20'000);
        QVERIFY2(std::abs(heard.first() - 20'000) <= 1000, qPrintable(QString::number(heard.first())));
        QVERIFY(engine.isPlaying());
        QVERIFY2(!page->session().playbackError(), qPrintable(page->session().playbackError().value_or(QString())));
        // An equal count means that the stopped engine made no further request for the part it
        // left.
        QCOMPARE(f.sample.server.requestCount(left), askedBefore);
        QVERIFY(elsewhere.requests().isEmpty());
    }

    // The stand-in engine reports the part being left as failed at each
    // step of a part change: only a failure of the chosen part is shown.
    void aFailureOfThePartLeftNeverCountsAgainstTheNext_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("before the new address arrives") << "answer";
        QTest::newRow("while the new address is looked at") << "check";
        QTest::newRow("once the new part plays") << "playing";
    }
    void aFailureOfThePartLeftNeverCountsAgainstTheNext()
    {
        QFETCH(QString, when);
        PlayerFixture f;
        f.platform.positions->values.insert("audio_pos_12_p1", 33);
        HttpReply answer = HttpReply::json(
            {{"success", true}, {"signed_url", f.address(1)}, {"title", "Oromay"}, {"parts", partsJson(f.parts)}});
        // A delay of 300 ms keeps the stream service's answer back, so the failure reported below
        // arrives before the new address is known.
        answer.delayMs = when == QLatin1String("answer") ? 300 : 0;
        f.replies.insert(1, answer);
        // The player looks at an address before giving it to the engine. Holding that look back
        // for 300 ms opens the second window, in which the address is known but the source is not
        // yet set.
        f.app.service.on(QStringLiteral("/stream/1.mp3"), [when](const HttpRequest &) {
            HttpReply reply = HttpReply::text({}, 200, "audio/mpeg");
            reply.delayMs = when == QLatin1String("check") ? 300 : 0;
            return reply;
        });
        AudioPlayerPage *page = f.open();
        f.loaded(page);
        QTRY_VERIFY(f.platform.engine->isPlaying());
        // Copied while the first source is the only one. This address marks the failure as
        // belonging to the part being left.
        const QUrl left = f.platform.engine->sources[0].url;
        const QString readFailed = QStringLiteral("The audio could not be read.");

        QTest::mouseClick(partTile(page, 1), Qt::LeftButton);
        // Waits until the look has reached the service. Its answer is still held back, so the
        // failure falls in between.
        if (when == QLatin1String("check"))
            QVERIFY(f.app.service.waitForRequests(QStringLiteral("/stream/1.mp3"), 1));
        if (when == QLatin1String("playing"))
            QTRY_VERIFY(f.platform.engine->sources.size() == 2 && f.platform.engine->isPlaying());
        // The signal carries the address it is about, and that is the only thing that tells a late
        // failure from one of the chosen part. In the "answer" row it follows the click at once.
        Q_EMIT f.platform.engine->failed(left, readFailed);

        // The change has to run to its end despite the failure: a second source, its own address
        // and its own place.
        QTRY_COMPARE(f.platform.engine->sources.size(), 2);
        QCOMPARE(f.platform.engine->sources[1].url.toString(), f.address(1));
        QCOMPARE(f.platform.engine->sources[1].startMs, 33'000);
        QTRY_VERIFY(f.platform.engine->isPlaying());
        QVERIFY2(!page->session().playbackError(), qPrintable(page->session().playbackError().value_or(QString())));
        QCOMPARE(page->session().activeUrl(), std::optional<QString>(f.address(1)));

        // The chosen part's own failure is shown.
        Q_EMIT f.platform.engine->failed(f.platform.engine->sources[1].url, readFailed);
        auto *error = page->findChild<QLabel *>("audioPlaybackErrorText");
        // Same text and same signal as before; only the address differs, and now the error line
        // must appear.
        QTRY_VERIFY(error && error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Could not play this audio. The audio could not be read."));
    }

    // The relay goes with the engine while a request is on its way to the
    // stream's server: nothing answers into what is gone.
    void anEngineClosedWhileItsStreamIsOnItsWay()
    {
        if (!wavPlays())
            QSKIP("Qt Multimedia cannot play WAV here: the GStreamer plug-ins of scripts/install-deps are missing");
        FakeWebService stream;
        stream.on("/slow.wav", [](const HttpRequest &) {
            // The body is filler and not a playable file. The test needs only a request that is
            // under way when the engine goes.
            HttpReply reply = HttpReply::text(QByteArray(64 * 1024, 'x'), 200, "audio/wav");
            reply.delayMs = 300;
            return reply;
        });
        auto engine = std::make_unique<QtAudioEngine>();
        engine->setSource(QUrl(stream.url().toString() + "/slow.wav"), 0);
        engine->play();
        // Without this wait the engine could be destroyed before it has asked for anything, and
        // the test would prove nothing.
        QVERIFY(stream.waitForRequests("/slow.wav", 1, 20'000));
        // Destroys the engine while the server still holds its answer back for the rest of the 300
        // ms.
        engine.reset();
        // The server must get as far as answering, so that the answer arrives after the engine is
        // gone.
        QTRY_COMPARE(stream.answeredCount("/slow.wav"), 1);
        // The late answer is written; any handler left behind would run now.
        QTest::qWait(50);
    }

    // The engine's only way to a stream. Its requests are made again from
    // here, with their range; a redirect leads on only on the stream's own
    // origin, and the host it would lead to hears nothing.
    void theRelayServesOnlyTheStreamsOwnOrigin_data()
    {
        QTest::addColumn<QString>("source"); // a path on the stream's server
        QTest::addColumn<QString>("path");   // empty: the stream's own; "previous": the stream before it
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::addColumn<bool>("refused");
        // Twenty bytes that all differ, so that a wrong offset or length shows in the body.
        const QByteArray bytes = "0123456789abcdefghij";
        QTest::newRow("the whole stream") << "/bytes.wav"
                                          << "" << QByteArray() << 200 << bytes << QByteArray() << false;
        // An open-ended range from 10 covers the last ten bytes, "abcdefghij", reported as 10-19
        // of 20.
        QTest::newRow("a seek's range") << "/bytes.wav"
                                        << "" << QByteArray("bytes=10-") << 206 << bytes.mid(10)
                                        << QByteArray("bytes 10-19/20") << false;
        // The range has to survive the redirect: bytes 5 to 9 are "56789". If it were dropped on
        // the second request, the whole body would come back with status 200.
        QTest::newRow("a redirect on the stream's origin")
            << "/moved.wav"
            << "" << QByteArray("bytes=5-9") << 206 << bytes.mid(5, 5) << QByteArray("bytes 5-9/20") << false;
        QTest::newRow("a GET redirected to another host, its HEAD not")
            << "/head-only.wav"
            << "" << QByteArray() << 502 << QByteArray() << QByteArray() << true;
        // Host and port stay the same and only the scheme changes, which is enough to make it
        // another origin.
        QTest::newRow("a redirect to another scheme")
            << "/scheme.wav"
            << "" << QByteArray() << 502 << QByteArray() << QByteArray() << true;
        // Each hop stays on the stream's origin, so this one is refused for going on without end
        // and not for where it leads.
        QTest::newRow("redirects without end") << "/loop.wav"
                                               << "" << QByteArray() << 502 << QByteArray() << QByteArray() << true;
        // An unknown path is answered with 404 and not counted as a refused stream: it says
        // nothing about the stream being played.
        QTest::newRow("another path") << "/bytes.wav"
                                      << "/00112233445566778899aabbccddeeff" << QByteArray() << 404 << QByteArray()
                                      << QByteArray() << false;
        // Opening a second stream retires the address given out for the first.
        QTest::newRow("the previous stream's path")
            << "/bytes.wav"
            << "previous" << QByteArray() << 404 << QByteArray() << QByteArray() << false;
    }
    void theRelayServesOnlyTheStreamsOwnOrigin()
    {
        QFETCH(QString, source);
        QFETCH(QString, path);
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentRange);
        QFETCH(bool, refused);
        FakeWebService stream;
        FakeWebService elsewhere;
        const QByteArray bytes = "0123456789abcdefghij";
        // Builds the 302 answers; the location may be a bare path, which is then relative to the
        // stream's server.
        const auto redirect = [](const QByteArray &location) {
            HttpReply reply = HttpReply::text({}, 302);
            reply.headers.append({"Location", location});
            return reply;
        };
        stream.on("/bytes.wav", [bytes](const HttpRequest &request) {
            HttpReply reply = HttpReply::text(bytes, 200, "audio/wav");
            reply.headers.append({QByteArray("Accept-Ranges"), QByteArray("bytes")});
            // Reads one range with an optional end: "bytes=5-9" gives 5 and 9, "bytes=10-" gives
            // 10 and an empty end. Any other header, or none, leaves the full answer with status
            // 200.
            const QRegularExpressionMatch asked =
                QRegularExpression("^bytes=(\\d+)-(\\d*)$").match(QString::fromLatin1(request.header("range")));
            if (asked.hasMatch()) {
                const int from = asked.captured(1).toInt();
                // Both ends are inclusive, so an open end means size - 1. For "bytes=10-" that is
                // 19, and the slice below takes 19 - 10 + 1 = 10 bytes.
                const int to = asked.captured(2).isEmpty() ? int(bytes.size()) - 1 : asked.captured(2).toInt();
                reply.status = 206;
                reply.body = bytes.mid(from, to - from + 1);
                reply.headers.append({QByteArray("Content-Range"),
                                      QStringLiteral("bytes %1-%2/%3").arg(from).arg(to).arg(bytes.size()).toLatin1()});
            }
            return reply;
        });
        stream.on("/moved.wav", [redirect](const HttpRequest &) { return redirect("/bytes.wav?sig=moved"); });
        stream.on("/loop.wav", [redirect](const HttpRequest &) { return redirect("/loop.wav"); });
        stream.on("/scheme.wav", [redirect, &stream](const HttpRequest &) {
            return redirect(QStringLiteral("https://127.0.0.1:%1/bytes.wav").arg(stream.port()).toLatin1());
        });
        const QByteArray stolen = elsewhere.url().toString().toLatin1() + "/stolen.wav";
        stream.on("/head-only.wav", [redirect, stolen](const HttpRequest &request) {
            return request.method == "HEAD" ? HttpReply::text({}, 200, "audio/wav") : redirect(stolen);
        });

        AudioStreamRelay relay;
        // Set up before anything is opened, so that no refusal goes unnoticed.
        QSignalSpy refusals(&relay, &AudioStreamRelay::refused);
        // Opened in every row and at once replaced by the next one. Only the "previous" row asks
        // for it.
        const std::optional<QUrl> first = relay.open(QUrl(stream.url().toString() + "/bytes.wav"));
        QVERIFY(first);
        const std::optional<QUrl> opened = relay.open(QUrl(stream.url().toString() + source));
        QVERIFY(opened);
        QCOMPARE(opened->host(), QStringLiteral("127.0.0.1"));
        // Starts from the address the relay gave out, so that host and port stay right and at most
        // the path is changed.
        QUrl asked = *opened;
        if (path == QLatin1String("previous"))
            asked = *first;
        else if (!path.isEmpty())
            asked.setPath(path);
        // Takes the engine's place: like the media back-end, it knows only the loopback address
        // and sends an ordinary GET.
        QNetworkAccessManager engine;
        QNetworkRequest request(asked);
        if (!range.isEmpty())
            request.setRawHeader("Range", range);
        const ReplyPtr reply(engine.get(request));
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        QCOMPARE(reply->readAll(), body);
        // A header that is absent reads as an empty array, which matches the rows that expect no
        // range.
        QCOMPARE(reply->rawHeader("Content-Range"), contentRange);
        QCOMPARE(refusals.size(), refused ? 1 : 0);
        // Holds for every row, including those whose redirect points to the other server.
        QCOMPARE(elsewhere.requests().size(), 0);
        // The relay turns down a wrong path by itself. The empty list also shows that open() alone
        // does not contact the stream's server.
        if (status == 404)
            QCOMPARE(stream.requests().size(), 0);
    }

    // A body larger than what the relay lets wait on either side arrives
    // whole, taken at the pace of its reader.
    void theRelayPassesALargeStreamOnAsItIsRead()
    {
        FakeWebService stream;
        QByteArray bytes(6 * 1024 * 1024, Qt::Uninitialized);
        // The pattern repeats every 251 bytes, which does not divide the usual block sizes. Losing
        // a block of 16'384 bytes, for example, shifts the rest by 69 places, so missing, repeated
        // or swapped blocks show up in the comparison.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i % 251);
        stream.on("/long.wav", [bytes](const HttpRequest &) { return HttpReply::text(bytes, 200, "audio/wav"); });
        AudioStreamRelay relay;
        const std::optional<QUrl> opened = relay.open(QUrl(stream.url().toString() + "/long.wav"));
        QVERIFY(opened);
        QTcpSocket engine;
        // Makes this a slow reader: once 16 KiB wait unread, the socket takes no more, and the
        // data backs up into the relay.
        engine.setReadBufferSize(16 * 1024);
        engine.connectToHost(QHostAddress::LocalHost, quint16(opened->port()));
        // The request is written by hand on a plain socket, because the size of the read buffer is
        // what the test needs to control.
        engine.write("GET " + opened->path().toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray received;
        QObject::connect(&engine, &QTcpSocket::readyRead, &engine, [&] { received += engine.readAll(); });
        // The relay closes once all is passed on.
        QTRY_VERIFY_WITH_TIMEOUT(engine.state() == QAbstractSocket::UnconnectedState, 20'000);
        // Takes what was still in the buffer when the connection closed.
        received += engine.readAll();
        // The head ends with an empty line; the four bytes of that separator are skipped to reach
        // the body.
        const qsizetype bodyStart = received.indexOf("\r\n\r\n") + 4;
        QVERIFY(received.startsWith("HTTP/1.1 200"));
        QVERIFY(received.left(bodyStart).contains("Content-Length: " + QByteArray::number(bytes.size())));
        // The sizes are compared first, so a body that was cut short fails with both numbers; the
        // next check then covers the content.
        QCOMPARE(received.mid(bodyStart).size(), bytes.size());
        QVERIFY(received.mid(bodyStart) == bytes);
    }

    // Other programs of this machine hold connections to the relay, silent
    // or part-way through a request (every one a descriptor of the app's):
    // the relay keeps only a few of them, none past its head time-out, and
    // the player still gets its stream meanwhile.
    void otherProgramsCannotHoldTheRelay_data()
    {
        QTest::addColumn<QByteArray>("sends"); // by each other connection before it falls silent
        QTest::newRow("idle") << QByteArray();
        // Lacks the empty line that ends a request head, so the relay is left waiting for the
        // rest.
        QTest::newRow("half-sent request heads") << QByteArray("GET /00112233445566778899aabbccddeeff HTTP/1.1\r\n");
        // A complete request, but for a path the relay did not give out.
        QTest::newRow("requests for another path") << QByteArray("GET /x HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    void otherProgramsCannotHoldTheRelay()
    {
        QFETCH(QByteArray, sends);
        FakeWebService stream;
        const QByteArray bytes(64 * 1024, 'a');
        stream.on("/bytes.wav", [bytes](const HttpRequest &) { return HttpReply::text(bytes, 200, "audio/wav"); });
        AudioStreamRelay relay;
        const std::optional<QUrl> opened = relay.open(QUrl(stream.url().toString() + "/bytes.wav"));
        QVERIFY(opened);

        // Keeps the sockets alive for the whole test. If they were destroyed here, they would
        // close from this side and the counts below would say nothing about the relay.
        std::vector<std::unique_ptr<QTcpSocket>> others;
        for (int i = 0; i < 200; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, quint16(opened->port()));
            // The system completes the connection before the relay has accepted it, so this
            // succeeds even for sockets that the relay drops a moment later.
            QVERIFY(socket->waitForConnected(2000));
            if (!sends.isEmpty()) {
                socket->write(sends);
                // The bytes must have left this socket before it goes silent.
                QVERIFY(socket->waitForBytesWritten(2000));
            }
            others.push_back(std::move(socket));
            // The relay takes each in as the app would, between its other work.
            QCoreApplication::processEvents();
        }
        // Counts the connections that the relay has not closed yet. A socket learns of the closing
        // only through the event loop, so the count is meaningful inside the polling checks.
        const auto stillOpen = [&others] {
            return std::count_if(others.cbegin(), others.cend(), [](const std::unique_ptr<QTcpSocket> &socket) {
                return socket->state() == QAbstractSocket::ConnectedState;
            });
        };
        // Out of 200 connections at most four may remain open.
        QTRY_VERIFY2(stillOpen() <= 4, qPrintable(QString::number(stillOpen())));

        QNetworkAccessManager player;
        // Asked while up to four of the others may still be connected, which shows that they do
        // not use up the room the player needs.
        const ReplyPtr reply(player.get(QNetworkRequest(*opened)));
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->readAll(), bytes);
        // The remaining ones must go too, although they never send anything more; the relay's
        // time-out for request heads has to end them within the 5 s allowed.
        QTRY_COMPARE_WITH_TIMEOUT(stillOpen(), 0, 5000);
    }

    void timesAreWrittenAsOnAClock_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        // 425'900 ms is cut to 425 s, which is 7 minutes and 5 seconds; the 900 ms are dropped and
        // not rounded up.
        QTest::newRow("7:05") << qint64(425'900) << "07:05";
        QTest::newRow("59:59") << qint64(3'599'000) << "59:59";
        QTest::newRow("1:00:00") << qint64(3'600'000) << "1:00:00";
        // 3723 s is one hour, two minutes and three seconds. Minutes keep two digits, the hour has
        // no leading zero.
        QTest::newRow("1:02:03") << qint64(3'723'000) << "1:02:03";
    }
    void timesAreWrittenAsOnAClock()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(AudioPlaybackSession::formatTime(ms), text);
    }

    // The chip shows the speed chosen; screen readers keep meeting it as
    // "Speed", and hear the speed as what it tells.
    void theSpeedChipShowsTheChosenSpeed()
    {
        PlayerFixture f;
        AudioPlayerPanel *panel = f.loaded(f.open());
        QAccessibleInterface *chip = QAccessible::queryAccessibleInterface(panel->speedChip());
        // At normal speed the chip shows its own name and no number.
        QCOMPARE(panel->speedChip()->text(), QStringLiteral("Speed"));
        f.choose(panel->speedChip(), QString::fromUtf8("1.25\u00D7"));
        QCOMPARE(f.platform.engine->speed(), 1.25);
        QCOMPARE(panel->speedChip()->text(), QString::fromUtf8("1.25\u00D7"));
        QVERIFY(panel->speedChip()->property("active").toBool());
        QCOMPARE(chip->text(QAccessible::Name), QStringLiteral("Speed"));
        QCOMPARE(chip->text(QAccessible::Description), QString::fromUtf8("1.25\u00D7"));
        // Going back to normal restores the name on the chip and clears its highlight, while the
        // description still tells the speed in words.
        f.choose(panel->speedChip(), QString::fromUtf8("Normal (1.0\u00D7)"));
        QCOMPARE(panel->speedChip()->text(), QStringLiteral("Speed"));
        QVERIFY(!panel->speedChip()->property("active").toBool());
        QCOMPARE(chip->text(QAccessible::Name), QStringLiteral("Speed"));
        QCOMPARE(chip->text(QAccessible::Description), QString::fromUtf8("Normal (1.0\u00D7)"));
    }

    void theSleepTimerReplacesCancelsAndFires()
    {
        PlayerFixture f;
        AudioPlayerPage *page = f.open();
        AudioPlayerPanel *panel = f.loaded(page);
        QTRY_VERIFY(f.platform.engine->isPlaying());
        QCOMPARE(panel->sleepChip()->text(), QStringLiteral("Sleep timer"));
        f.choose(panel->sleepChip(), QStringLiteral("60 minutes"));
        QCOMPARE(panel->sleepChip()->text(), QStringLiteral("Sleeps in 60 min"));
        // Chosen while the 60-minute timer runs. The single active timer below shows that the
        // first was replaced and not left to fire later.
        f.choose(panel->sleepChip(), QStringLiteral("15 minutes"));
        QCOMPARE(panel->sleepChip()->text(), QStringLiteral("Sleeps in 15 min"));
        QCOMPARE(f.clock->activeTimers(), 1);
        // 14 minutes 30 seconds of the 15 leave half a minute, which is shown as 1 min: the time
        // left is rounded up, so the chip does not read 0 while the timer still runs.
        f.clock->advance(14 * 60'000 + 30'000);
        // Tells the panel to read the time left again before its text is checked.
        page->session().changed();
        QCOMPARE(panel->sleepChip()->text(), QStringLiteral("Sleeps in 1 min"));
        QVERIFY(f.platform.engine->isPlaying());

        // 93.4 s is not on a five-second mark, so the 93 found below was saved by the timer firing
        // and not by regular progress. A pause by hand, in contrast, saves nothing.
        f.platform.engine->moveTo(93'400);
        // Completes the 15 minutes exactly.
        f.clock->advance(30'000);
        QVERIFY(!f.platform.engine->isPlaying());
        QCOMPARE(f.platform.positions->values.value("audio_pos_12_p2"), 93);
        QCOMPARE(panel->sleepChip()->text(), QStringLiteral("Sleep timer"));
        QVERIFY(!panel->sleepChip()->property("active").toBool());

        // "Cancel timer" is offered only while a timer runs.
        f.choose(panel->sleepChip(), QStringLiteral("10 minutes"));
        f.choose(panel->sleepChip(), QStringLiteral("Cancel timer"));
        QCOMPARE(panel->sleepChip()->text(), QStringLiteral("Sleep timer"));
        // Cancelling must take the timer off the clock and not only change the chip.
        QCOMPARE(f.clock->activeTimers(), 0);
        panel->sleepChip()->click();
        AudioChoiceSheet *sheet = nullptr;
        // Also asks for visibility, as the sheet of the last choice may still exist in hidden
        // form.
        QTRY_VERIFY((sheet = f.app.app->findChild<AudioChoiceSheet *>()) && sheet->isVisible());
        for (TileButton *row : sheet->findChildren<TileButton *>())
            QVERIFY(row->accessibleName() != QLatin1String("Cancel timer"));
    }

    void partsAreListedOnlyForABookInParts()
    {
        PlayerFixture f;
        // Replaced before the page opens; the handler sends the list as it stands when the request
        // arrives.
        f.parts = {{1, "Opening"}};
        AudioPlayerPage *page = f.open();
        f.loaded(page);
        QVERIFY(!page->findChild<QLabel *>("audioPartsHeading"));

        PlayerFixture many;
        AudioPlayerPage *second = many.open("/audio/12/listen?part=3");
        many.loaded(second);
        QTRY_VERIFY(second->findChild<QLabel *>("audioPartsHeading"));
        // Of the three parts, the one playing carries a different object name, so only two are
        // found under this one.
        QCOMPARE(second->findChildren<TileButton *>("audioPart").size(), 2);
        auto *current = second->findChild<TileButton *>("audioPartCurrent");
        QVERIFY(current);
        // The part was sent without a title and is named by its number.
        QCOMPARE(current->accessibleName(), QStringLiteral("Part 3"));
        QVERIFY(current->findChild<QLabel *>("audioPartPlaying"));
    }

    void reTappingThePlayingPartPlaysAgain()
    {
        PlayerFixture f;
        AudioPlayerPage *page = f.open();
        f.loaded(page);
        QTRY_VERIFY(f.platform.engine->isPlaying());
        auto *current = page->findChild<TileButton *>("audioPartCurrent");
        current->click();
        // Checked right after the click, without waiting: the old playback stops before the
        // address is asked for again.
        QVERIFY(!f.platform.engine->isPlaying());
        QTRY_COMPARE(f.platform.engine->sources.size(), 2);
        // The service gives the same address for the same part, so the source is set a second time
        // although nothing in it changed.
        QCOMPARE(f.platform.engine->sources[1].url, f.platform.engine->sources[0].url);
        QTRY_VERIFY(f.platform.engine->isPlaying());
    }

    void aFailedPartPlaysFromItsPlaceAfterARetry()
    {
        PlayerFixture f;
        f.platform.positions->values.insert("audio_pos_12_p3", 75);
        AudioPlayerPage *page = f.open();
        f.loaded(page);
        QTRY_COMPARE(f.platform.engine->sources.size(), 1);
        // Added after part 2 has loaded and used up by the change below. The retry then gets the
        // fixture's general answer.
        f.replies.insert(3, HttpReply::json({{"success", false}, {"message", "Part is not ready"}}));
        page->changePart(3);
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::failure);
        QCOMPARE(audioErrorText(page->statusBody()), QStringLiteral("Part is not ready"));
        page->statusBody()->findChild<QPushButton *>("retryButton")->click();
        QTRY_COMPARE(f.platform.engine->sources.size(), 2);
        // The retry must ask for the part that failed, not for part 2 from the page's address.
        QCOMPARE(f.app.service.last(kStreamApi).queryValue("part"), QStringLiteral("3"));
        QCOMPARE(f.platform.engine->sources[1].url.toString(), f.address(3));
        // The saved 75 s must survive the failure and apply to the later start.
        QCOMPARE(f.platform.engine->sources[1].startMs, 75'000);
    }

    void onlySafeStreamAddressesPlay_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("plays"); // empty: refused
        QTest::newRow("a local file") << "file:///x"
                                      << "";
        QTest::newRow("inline data") << "data:audio/wav;base64,UklGRg=="
                                     << "";
        QTest::newRow("ftp") << "ftp://x/a.mp3"
                             << "";
        QTest::newRow("plain http elsewhere") << "http://media.example.com/a.mp3"
                                              << "";
        QTest::newRow("a protocol-relative address") << "//media.example.com/a.mp3"
                                                     << "";
        QTest::newRow("https") << "https://media.example.com/a.mp3?sig=1"
                               << "https://media.example.com/a.mp3?sig=1";
        // A bare path is completed with the service's own address.
        QTest::newRow("a path of the service") << "/media/a.mp3"
                                               << "<service>/media/a.mp3";
        // The media back-end would follow any redirect: only those that stay
        // on the stream's origin lead on.
        QTest::newRow("a redirect on the same origin") << "<service>/moved/here.mp3"
                                                       << "<service>/stream/9.mp3?sig=s";
        // The host is the same, but another port makes it another origin.
        QTest::newRow("a redirect to another port") << "<service>/moved/port.mp3"
                                                    << "";
        QTest::newRow("a redirect to another scheme") << "<service>/moved/file.mp3"
                                                      << "";
        QTest::newRow("redirects without end") << "<service>/moved/loop.mp3"
                                               << "";
    }
    void onlySafeStreamAddressesPlay()
    {
        QFETCH(QString, address);
        QFETCH(QString, plays);
        PlayerFixture f;
        const auto redirect = [](const QByteArray &location) {
            HttpReply reply = HttpReply::text({}, 302);
            reply.headers.append({"Location", location});
            return reply;
        };
        f.app.service.on(QStringLiteral("/moved/here.mp3"),
                         [redirect](const HttpRequest &) { return redirect("/stream/9.mp3?sig=s"); });
        f.app.service.on(QStringLiteral("/moved/port.mp3"),
                         [redirect](const HttpRequest &) { return redirect("http://127.0.0.1:9/a.mp3"); });
        f.app.service.on(QStringLiteral("/moved/file.mp3"),
                         [redirect](const HttpRequest &) { return redirect("file:///etc/passwd"); });
        // Leads back to itself, so following it comes to no end.
        f.app.service.on(QStringLiteral("/moved/loop.mp3"),
                         [redirect](const HttpRequest &) { return redirect("/moved/loop.mp3"); });
        // The service's port is known only at run time; the placeholder is replaced in both the
        // address and the expected result.
        address.replace(QStringLiteral("<service>"), f.app.service.url().toString());
        // Answers the request for part 2, which is the part the default location opens.
        f.replies.insert(2, HttpReply::json({{"success", true}, {"signed_url", address}, {"title", "Oromay"}}));
        AudioPlayerPage *page = f.open();
        f.loaded(page);
        if (plays.isEmpty()) {
            auto *error = page->findChild<QLabel *>("audioPlaybackErrorText");
            QTRY_VERIFY(error && error->isVisible());
            QVERIFY(error->text().startsWith(QStringLiteral("Could not play this audio. ")));
            // Looked at only after the error line is up, when the decision has been made: a
            // refused address must not reach the engine.
            QVERIFY(f.platform.engine->sources.isEmpty());
            QVERIFY(!f.platform.engine->isPlaying());
            return;
        }
        plays.replace(QStringLiteral("<service>"), f.app.service.url().toString());
        QTRY_COMPARE(f.platform.engine->sources.size(), 1);
        // For the redirect row this is the address at the end of the redirect and not the one the
        // service gave out.
        QCOMPARE(f.platform.engine->sources[0].url.toString(), plays);
    }

    void aSourceThatFailsShowsTheErrorLine()
    {
        PlayerFixture f;
        // The store of saved places fails as well, so the player has to reach its source, and then
        // the error line, without a place to resume from.
        f.platform.positions->failing = true;
        QPointer<AudioPlayerPage> page = f.open();
        QTRY_VERIFY(f.platform.engine);
        // Has to be set once the engine exists but before the page gives it a source, hence the
        // wait above and loaded() only afterwards.
        f.platform.engine->failSource = QStringLiteral("Exception: no decoder for this format");
        f.loaded(page);
        auto *error = page->findChild<QLabel *>("audioPlaybackErrorText");
        QTRY_VERIFY(error && error->isVisible());
        // The leading "Exception: " of the engine's message is cut off before it is shown.
        QCOMPARE(error->text(), QStringLiteral("Could not play this audio. no decoder for this format"));
        // A source that failed must not stay behind as the active one.
        QVERIFY(!page->session().activeUrl());
    }

    void startingPausesTheOtherPlayersFirst_data()
    {
        QTest::addColumn<bool>("pauseFails");
        QTest::newRow("the video pauses") << false;
        QTest::newRow("the video fails to pause") << true;
    }
    void startingPausesTheOtherPlayersFirst()
    {
        QFETCH(bool, pauseFails);
        PlayerFixture f;
        int video = 0;
        std::shared_ptr<QStringList> log = f.platform.log;
        // The lambda holds its own reference to the log, which the fake engine writes to as well.
        // Both kinds of entries therefore stand in one list, and their order can be compared.
        MediaPlaybackCoordinator::instance().registerOwner(&video, [log, pauseFails]() -> QCoro::Task<> {
            *log << QStringLiteral("video pause");
            if (pauseFails)
                throw std::runtime_error("the video is gone");
            co_return;
        });
        // QtTest fails the test if the announced message does not come, so this row also checks
        // that the failed pause is logged.
        if (pauseFails)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("a media player could not pause"));
        AudioPlayerPage *page = f.open();
        f.loaded(page);
        // Playback has to start in both rows: a player that cannot pause does not hold up the
        // audio.
        QTRY_VERIFY(f.platform.engine && f.platform.engine->isPlaying());
        const qsizetype paused = log->indexOf(QStringLiteral("video pause"));
        // indexOf gives -1 for a missing entry, which would pass the order check below, so it is
        // ruled out first.
        QVERIFY(paused >= 0);
        QVERIFY(paused < log->indexOf(QStringLiteral("play")));
        // The coordinator is shared by the whole process and would otherwise keep a key that
        // points at a local variable.
        MediaPlaybackCoordinator::instance().unregisterOwner(&video);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so moc's output is included after it; it holds
// the meta-object through which QtTest finds the slots.
KIRU_TEST_MAIN(TestAudioPlayer)
#include "tst_audio_player.moc"
