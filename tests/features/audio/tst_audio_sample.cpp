/*
 * Exercises the audio repository end to end over HTTP, against a loopback server carrying the
 * sample audio routes. Each test has its own store and server, so a submission made in one cannot
 * change the counts seen in the other. Routes are registered before the server listens, and
 * containers are built from its base URL afterwards. A container without a stored token acts as a
 * guest, while one holding a token issued by that same store acts as the sample account.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>
#include <memory>

#include "features/audio/domain/repositories/audio_repository.h"
#include "sample_routes.h"
#include "support/fake_pickers.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// The sample web service's audio books, driven through the app's own
// repository.
class TestAudioSample : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void audioBooksAreListedOpenedAndSubmitted()
    {
        httpkit::LoopbackHttpServer server;
        sample::SampleStore store;
        sample::SampleContext context{server, store, {}};
        sample::registerAudioRoutes(context);
        QVERIFY(server.listen(0));

        // A guest sees twelve audio books, opens one, and has no library.
        TestContainer guest(QUrl(server.baseUrl()));
        auto asGuest = guest.get<AudioRepository>();
        // The task's value holds either a failure on the left or a result on the right, so the
        // tests read right() for data and left() for the message.
        const QList<AudioBookEntity> books = runTask(asGuest->getAudioBooks()).value->right();
        QCOMPARE(books.size(), 12);
        const AudioBookDetailEntity first = runTask(asGuest->getAudioDetails(books.first().audioBookId)).value->right();
        QCOMPARE(first.title, books.first().title);
        QVERIFY(first.duration);
        QCOMPARE(runTask(asGuest->getAudioDetails(0)).value->left().message, QStringLiteral("Audio book not found"));
        QVERIFY(runTask(asGuest->getMyAudio()).value->isLeft());

        // The sample account has three submissions, one in each status.
        TestContainer container(QUrl(server.baseUrl()));
        // The token has to come from the store behind this server, because that is where the
        // account was looked up. The guest container above stays without one.
        container.storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
        auto audio = container.get<AudioRepository>();
        QStringList statuses;
        const QList<MyAudioItemEntity> mine = runTask(audio->getMyAudio()).value->right();
        for (const MyAudioItemEntity &item : mine)
            statuses << item.status.value_or(QString());
        // The comparison covers order as well as content. An item without a status would have
        // become an empty string and failed here.
        QCOMPARE(statuses, (QStringList{"pending", "approved", "rejected"}));

        // A submission with a cover joins the library and opens.
        Fixtures fixtures;
        CreateAudioParams params;
        params.title = QStringLiteral("New Recording");
        params.authorName = QStringLiteral("Selam Tesfaye");
        params.category = QStringLiteral("Fiction");
        params.language = QStringLiteral("English");
        params.format = QStringLiteral("MP3");
        params.coverPath = fixtures.image("cover.png");
        const std::optional<int> id = runTask(audio->createAudio(params)).value->right();
        // A failed check returns from the test, so the dereferences of the id further down are
        // reached only when it holds a value.
        QVERIFY(id && *id > 0);
        // Three submissions existed before, so the new one makes four.
        QCOMPARE(runTask(audio->getMyAudio()).value->right().size(), 4);
        QCOMPARE(runTask(audio->getAudioDetails(*id)).value->right().title, QStringLiteral("New Recording"));
        // Only the category changes from the accepted parameters, which ties the refusal to that
        // field.
        params.category.clear();
        QCOMPARE(runTask(audio->createAudio(params)).value->left().message, QStringLiteral("Category is required"));
    }

    // Asks for the stream address as a guest and as the account, then fetches that address with a
    // plain network manager, outside the repository and without adding a token to the request.
    void eachPartStreamsASampleTone()
    {
        httpkit::LoopbackHttpServer server;
        sample::SampleStore store;
        sample::SampleContext context{server, store, {}};
        sample::registerAudioRoutes(context);
        QVERIFY(server.listen(0));

        // A guest gets no stream address.
        TestContainer guest(QUrl(server.baseUrl()));
        QVERIFY(runTask(guest.get<AudioRepository>()->getStreamInfo(402, 1)).value->isLeft());

        TestContainer container(QUrl(server.baseUrl()));
        container.storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
        auto audio = container.get<AudioRepository>();
        const AudioStreamInfoEntity info = runTask(audio->getStreamInfo(402, 2)).value->right();
        QCOMPARE(info.title, QStringLiteral("Oromay"));
        QCOMPARE(info.parts.size(), 3);
        QCOMPARE(info.parts.last().title, QString()); // shown as "Part 3"
        const QUrl address(info.streamUrl);
        // The host and port must be those of this test's server, since the requests below go to
        // the returned address as it stands.
        QCOMPARE(address.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(address.port(), int(server.port()));
        // The book has three parts, so part 4 lies just past the end and must give a failure.
        QVERIFY(runTask(audio->getStreamInfo(402, 4)).value->isLeft());

        // The address serves a WAV tone, whole or from a byte range.
        QNetworkAccessManager network;
        QNetworkRequest whole(address);
        // The reply is declared after the manager and so is destroyed first. The manager is its
        // parent and would otherwise delete it a second time.
        std::unique_ptr<QNetworkReply> reply(network.get(whole));
        // The retrying check keeps the event loop running, which the transfer needs to make
        // progress.
        QTRY_VERIFY(reply->isFinished());
        const QByteArray tone = reply->readAll();
        QVERIFY(tone.startsWith("RIFF"));
        // The bound works out at 320,000 bytes.
        QVERIFY(tone.size() > 8000 * 2 * 20); // long enough to leave and resume
        QNetworkRequest ranged(address);
        // Range offsets start at zero and this one has no end, so it skips bytes 0 to 99 and
        // matches tone.mid(100). Status 206 shows that the range was honoured, where 200 would
        // mean the whole body.
        ranged.setRawHeader("Range", "bytes=100-");
        std::unique_ptr<QNetworkReply> part(network.get(ranged));
        QTRY_VERIFY(part->isFinished());
        QCOMPARE(part->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 206);
        QCOMPARE(part->readAll(), tone.mid(100));
    }
};

KIRU_TEST_MAIN(TestAudioSample)
#include "tst_audio_sample.moc"
