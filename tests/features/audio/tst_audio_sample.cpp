#include <QtTest>

#include "features/audio/domain/repositories/audio_repository.h"
#include "sample_routes.h"
#include "support/fake_pickers.h"
#include "support/task_runner.h"
#include "support/test_container.h"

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
        const QList<AudioBookEntity> books = runTask(asGuest->getAudioBooks()).value->right();
        QCOMPARE(books.size(), 12);
        const AudioBookDetailEntity first = runTask(asGuest->getAudioDetails(books.first().audioBookId)).value->right();
        QCOMPARE(first.title, books.first().title);
        QVERIFY(first.duration);
        QCOMPARE(runTask(asGuest->getAudioDetails(0)).value->left().message, QStringLiteral("Audio book not found"));
        QVERIFY(runTask(asGuest->getMyAudio()).value->isLeft());

        // The sample account has three submissions, one in each status.
        TestContainer container(QUrl(server.baseUrl()));
        container.storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
        auto audio = container.get<AudioRepository>();
        QStringList statuses;
        const QList<MyAudioItemEntity> mine = runTask(audio->getMyAudio()).value->right();
        for (const MyAudioItemEntity &item : mine)
            statuses << item.status.value_or(QString());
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
        QVERIFY(id && *id > 0);
        QCOMPARE(runTask(audio->getMyAudio()).value->right().size(), 4);
        QCOMPARE(runTask(audio->getAudioDetails(*id)).value->right().title, QStringLiteral("New Recording"));
        params.category.clear();
        QCOMPARE(runTask(audio->createAudio(params)).value->left().message, QStringLiteral("Category is required"));
    }
};

QTEST_MAIN(TestAudioSample)
#include "tst_audio_sample.moc"
