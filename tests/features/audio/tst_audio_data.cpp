/*
 * Checks the audio data layer from JSON readers up to the state holders, with HTTP replies written
 * out in each test. Most tests set a handler on an AudioBackend, run a repository call to its end
 * with runTask, then compare the value or failure text and the request that was sent. Table rows
 * write an expected failure as "fail: " plus its text, so one column covers both outcomes. The
 * last tests drive the blocs through events and wait for their state.
 */
#include <QJsonDocument>
#include <QtTest>

#include "audio_backend.h"
#include "core/constants/app_config.h"
#include "features/audio/data/models/audio_models.h"
#include "features/audio/domain/usecases/audio_use_cases.h"
#include "features/audio/presentation/player/audio_stream_address.h"
#include "features/audio/presentation/states/audio_detail_bloc.h"
#include "features/audio/presentation/states/audio_form_bloc.h"
#include "support/fake_pickers.h"
#include "support/result_outcome.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// JSON written with single quotes, so it reads in the source.
QByteArray J(QByteArray text)
{
    // Every single quote is replaced, so the text cannot hold an apostrophe inside a value.
    return text.replace('\'', '"');
}

// Text that does not parse gives an empty object, not an error, so a typing slip shows up as
// missing fields.
QJsonObject object(const char *text)
{
    return QJsonDocument::fromJson(J(text)).object();
}

HttpReply jsonText(const QByteArray &body, int status = 200)
{
    return HttpReply::text(body, status, "application/json");
}

// Title, author and description are padded and the narrator is blank, so the request bodies below
// show the trimming. The author id and publication year stay unset unless a test adds them.
CreateAudioParams audioSubmission(std::optional<QString> coverPath, std::optional<int> duration)
{
    CreateAudioParams params;
    params.title = QStringLiteral(" Oromay ");
    params.authorName = QStringLiteral(" Bealu Girma ");
    params.category = QStringLiteral("Fiction");
    params.narrator = QStringLiteral("  ");
    params.duration = duration;
    params.language = QStringLiteral("Amharic");
    params.format = QStringLiteral("MP3");
    params.description = QStringLiteral(" Read in full ");
    params.coverPath = std::move(coverPath);
    return params;
}

} // namespace

// Tests that need the service build a new AudioBackend, so handlers and recorded requests do not
// carry over from one to the next.
class TestAudioData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. The cover address below is completed from this base, while
    // requests still go to the fake service, whose url the client was given.
    void initTestCase() { AppConfig::overrideApiBaseUrl(QStringLiteral("https://kirubooks.com")); }

    // ---- readers

    void listItemsReadLeniently()
    {
        // Each field has an awkward type: the id is text, the author a number, the narrator null,
        // and the title is absent.
        const AudioBookEntity item =
            AudioModels::listItemFromJson(object("{'audio_book_id':'17','author_name':5,'narrator':null,"
                                                 "'cover_url':'/uploads/a.jpg','category':' '}"));
        QCOMPARE(item.audioBookId, 17);
        QCOMPARE(item.title, QString());
        QCOMPARE(item.authorName, std::optional<QString>(QStringLiteral("5")));
        QVERIFY(!item.narrator);
        // A blank category is kept as it came; the reader neither trims it nor treats it as
        // absent.
        QCOMPARE(item.category, std::optional<QString>(QStringLiteral(" ")));
        QCOMPARE(item.coverUrl, std::optional<QString>(QStringLiteral("https://kirubooks.com/uploads/a.jpg")));
        // An id that is not a number reads as 0 and does not fail the row.
        QCOMPARE(AudioModels::listItemFromJson(object("{'audio_book_id':'x'}")).audioBookId, 0);

        const AudioBookDetailEntity detail = AudioModels::detailFromJson(
            object("{'audio_book_id':3,'title':'T','duration':630,'author_id':'9','publication_year':'2019'}"));
        // Duration is text in the details, so the number 630 becomes "630", while ids and years go
        // the other way, from text to number.
        QCOMPARE(detail.duration, std::optional<QString>(QStringLiteral("630")));
        QCOMPARE(detail.authorId, std::optional<int>(9));
        QCOMPARE(detail.publicationYear, std::optional<int>(2019));
        QVERIFY(!detail.description);
    }

    void mySubmissionsTakeTheirStatus_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("status"); // "<none>" when absent
        QTest::newRow("status") << J("{'status':'approved','approval_status':'pending'}") << "approved";
        // A null status counts as absent and lets approval_status through; in the row above, a
        // status that is present wins.
        QTest::newRow("status null, approval status") << J("{'status':null,'approval_status':'pending'}") << "pending";
        QTest::newRow("approval status only") << J("{'approval_status':'rejected'}") << "rejected";
        QTest::newRow("neither") << J("{'title':'T'}") << "<none>";
    }
    void mySubmissionsTakeTheirStatus()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, status);
        const MyAudioItemEntity item = AudioModels::myItemFromJson(QJsonDocument::fromJson(row).object());
        QCOMPARE(item.status.value_or(QStringLiteral("<none>")), status);
    }

    // ---- replies

    void listRepliesGiveTheirRowsOrText_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("ids"); // "fail: <text>" when the load fails
        // With both lists present the books are read and item 9 is ignored. The text id '2' reads
        // the same as a number.
        QTest::newRow("books first") << J("{'success':true,'books':[{'audio_book_id':1},{'audio_book_id':'2'}],"
                                          "'items':[{'audio_book_id':9}]}")
                                     << "1,2";
        QTest::newRow("items when no books") << J("{'success':true,'books':null,'items':[{'audio_book_id':9}]}") << "9";
        // A success without either list is an empty result, not a failure.
        QTest::newRow("neither") << J("{'success':true}") << "";
        // Success must be the JSON value true. The text 'true' here and the number 1 in the next
        // row both count as refusals, and the server's message, if it has one, replaces the
        // default text.
        QTest::newRow("success as text") << J("{'success':'true','books':[]}") << "fail: Failed to load audio books";
        QTest::newRow("success as 1, own message") << J("{'success':1,'message':'Closed'}") << "fail: Closed";
        // A list of the wrong type fails the load, unlike a null one, which falls through to the
        // items.
        QTest::newRow("books of the wrong type")
            << J("{'success':true,'books':{'a':1}}") << "fail: Unexpected response from server";
        // One bad row fails the whole list; it is not skipped.
        QTest::newRow("a row that is no object")
            << J("{'success':true,'books':[1]}") << "fail: Unexpected response from server";
    }
    void listRepliesGiveTheirRowsOrText()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, ids);
        AudioBackend backend;
        backend.service.on(kAudioApi, [reply](const HttpRequest &) { return jsonText(reply); });
        const auto outcome = runTask(backend.repository->getAudioBooks());
        if (ids.startsWith("fail: ")) {
            // The prefix "fail: " is six characters long, so mid(6) leaves the text alone.
            QCOMPARE(failureOf(outcome), ids.mid(6));
        } else {
            const std::optional<QList<AudioBookEntity>> items = valueOf(outcome);
            QVERIFY(items);
            QStringList read;
            for (const AudioBookEntity &item : *items)
                read << QString::number(item.audioBookId);
            QCOMPARE(read.join(','), ids);
        }
        // Checked for failed rows too. The empty query matters because details and own submissions
        // use the same address and differ by their id or action.
        const HttpRequest sent = backend.service.last(kAudioApi);
        QCOMPARE(sent.method, QByteArray("GET"));
        QVERIFY(sent.query.isEmpty());
    }

    void myAudioAsksForItsAction()
    {
        AudioBackend backend;
        backend.service.on(kAudioApi, [](const HttpRequest &) {
            return jsonText(J("{'success':true,'items':[{'audio_book_id':4,'approval_status':'pending'}]}"));
        });
        const std::optional<QList<MyAudioItemEntity>> items = valueOf(runTask(backend.repository->getMyAudio()));
        QVERIFY(items);
        QCOMPARE(items->size(), 1);
        QCOMPARE(items->first().status, std::optional<QString>(QStringLiteral("pending")));
        QCOMPARE(backend.service.last(kAudioApi).queryValue("action"), QStringLiteral("my"));

        // The new handler takes the place of the first for the next call. This call has its own
        // default text, separate from that of the full list.
        backend.service.on(kAudioApi, [](const HttpRequest &) { return jsonText(J("{'success':false}")); });
        QCOMPARE(failureOf(runTask(backend.repository->getMyAudio())), QStringLiteral("Failed to load my audio"));
    }

    void detailNeedsItsObject_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("outcome"); // the title, or "fail: <text>"
        QTest::newRow("book") << J("{'success':true,'book':{'title':'A'},'item':{'title':'B'}}") << "A";
        QTest::newRow("item") << J("{'success':true,'item':{'title':'B'}}") << "B";
        // Success is not enough for details: without a book or an item the call fails, with the
        // reply's message if there is one and a fixed text otherwise.
        QTest::newRow("neither, own message") << J("{'success':true,'message':'Gone'}") << "fail: Gone";
        QTest::newRow("neither") << J("{'success':true}") << "fail: Audio book not found";
        QTest::newRow("refused") << J("{'success':false,'message':'Invalid id'}") << "fail: Invalid id";
        // A list where the object belongs is reported as a malformed reply, not as a missing book.
        QTest::newRow("book a list") << J("{'success':true,'book':[1]}") << "fail: Unexpected response from server";
    }
    void detailNeedsItsObject()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, outcome);
        AudioBackend backend;
        backend.service.on(kAudioApi, [reply](const HttpRequest &) { return jsonText(reply); });
        const auto result = runTask(backend.repository->getAudioDetails(12));
        if (outcome.startsWith("fail: ")) {
            QCOMPARE(failureOf(result), outcome.mid(6));
        } else {
            const std::optional<AudioBookDetailEntity> item = valueOf(result);
            QVERIFY(item);
            QCOMPARE(item->title, outcome);
        }
        QCOMPARE(backend.service.last(kAudioApi).queryValue("id"), QStringLiteral("12"));
    }

    // ---- the submission

    void aSubmissionWithoutCoverIsJson()
    {
        AudioBackend backend;
        // The new id arrives as the text '41' and must come out as the number 41.
        backend.service.on(kAudioApi,
                           [](const HttpRequest &) { return jsonText(J("{'success':true,'audio_book_id':'41'}")); });
        QCOMPARE(valueOf(runTask(backend.repository->createAudio(audioSubmission(std::nullopt, std::nullopt)))),
                 std::optional<int>(41));
        const HttpRequest sent = backend.service.last(kAudioApi);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.queryValue("action"), QStringLiteral("create"));
        // The body is compared byte for byte, so the order of the keys is part of the check. An
        // unset duration, author id and year are left out, while the blank narrator is trimmed and
        // sent as an empty text.
        QCOMPARE(sent.body, J("{'action':'create','title':'Oromay','author_name':'Bealu Girma','category':'Fiction',"
                              "'narrator':'','language':'Amharic','format':'MP3','description':'Read in full'}"));

        // The cover path is set here but empty, which must count as no cover: the body is still
        // JSON. The numbers are sent as JSON numbers, each at its fixed place among the keys.
        CreateAudioParams full = audioSubmission(QString(), 630);
        full.authorId = 9;
        full.publicationYear = 1983;
        runTask(backend.repository->createAudio(full));
        QCOMPARE(backend.service.last(kAudioApi).body,
                 J("{'action':'create','title':'Oromay','author_id':9,'author_name':'Bealu Girma',"
                   "'category':'Fiction','narrator':'','duration':630,'language':'Amharic','format':'MP3',"
                   "'publication_year':1983,'description':'Read in full'}"));
    }

    void aSubmissionWithCoverIsMultipart()
    {
        AudioBackend backend;
        Fixtures fixtures;
        backend.service.on(kAudioApi,
                           [](const HttpRequest &) { return jsonText(J("{'success':true,'audio_book_id':7}")); });
        const QString cover = fixtures.image("cover.png");
        QCOMPARE(valueOf(runTask(backend.repository->createAudio(audioSubmission(cover, std::nullopt)))),
                 std::optional<int>(7));
        const HttpRequest sent = backend.service.last(kAudioApi);
        QCOMPARE(sent.queryValue("action"), QStringLiteral("create"));
        QStringList names;
        for (const MultipartPart &part : sent.parts()) {
            names << part.name;
            // The part must carry the bare file name, not the whole path handed to the repository.
            if (part.name == QLatin1String("cover_image"))
                QCOMPARE(part.filename, QStringLiteral("cover.png"));
        }
        // Multipart differs from JSON for an unset duration: the field is sent, but empty. The
        // unset author id and year are left out in both forms.
        QCOMPARE(names, (QStringList{"action", "title", "author_name", "category", "narrator", "duration", "language",
                                     "format", "description", "cover_image"}));
        // The list of names above shows that the field exists; this shows that it has no content.
        QCOMPARE(sent.field("duration"), QString());
        QCOMPARE(sent.field("title"), QStringLiteral("Oromay"));
    }

    void aSubmissionNeedsANewId_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("text");
        // A success counts only with an id above 0, so 0, -3 and a missing id all fail. A message
        // in the reply, such as 'Queued', takes the place of the fixed text.
        QTest::newRow("id 0") << J("{'success':true,'audio_book_id':0}") << "Missing audio_book_id";
        QTest::newRow("no id, own message") << J("{'success':true,'message':'Queued'}") << "Queued";
        QTest::newRow("negative") << J("{'success':true,'audio_book_id':-3}") << "Missing audio_book_id";
        QTest::newRow("refused") << J("{'success':false}") << "Failed to create audio book";
    }
    void aSubmissionNeedsANewId()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, text);
        AudioBackend backend;
        backend.service.on(kAudioApi, [reply](const HttpRequest &) { return jsonText(reply); });
        QCOMPARE(failureOf(runTask(backend.repository->createAudio(audioSubmission(std::nullopt, 10)))), text);
    }

    // ---- the stream address

    void streamInfoReadsItsAddress_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("outcome"); // "address|title|parts", or "fail: <text>"
        // The signed address wins over the plain one. The part number '2' is text in the reply and
        // a number in the entity, printed here as "2:Two".
        QTest::newRow("signed first") << J("{'success':true,'signed_url':'https://s/a?sig=1','stream_url':'/b',"
                                           "'title':'Oromay','parts':[{'part_number':'2','title':'Two'}]}")
                                      << "https://s/a?sig=1|Oromay|2:Two";
        // A signed address of spaces counts as none, so the stream address is used with its
        // padding removed. It stays relative at this stage, and a missing title becomes "Audio".
        QTest::newRow("blank signed, padded stream")
            << J("{'success':true,'signed_url':'  ','stream_url':' /b.mp3 '}") << "/b.mp3|Audio|";
        // The message 'ok' is not shown as the failure text here, unlike in the detail and
        // submission replies.
        QTest::newRow("both blank, whatever the message")
            << J("{'success':true,'signed_url':'','stream_url':' ','message':'ok'}") << "fail: No stream URL";
        QTest::newRow("refused") << J("{'success':false}") << "fail: Failed to load stream";
    }
    void streamInfoReadsItsAddress()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, outcome);
        AudioBackend backend;
        backend.service.on(kAudioStreamApi, [reply](const HttpRequest &) { return jsonText(reply); });
        const auto result = runTask(backend.repository->getStreamInfo(5, 2));
        // The request is checked before the outcome is split, so the failing rows verify the id
        // and part as well.
        const HttpRequest sent = backend.service.last(kAudioStreamApi);
        QCOMPARE(sent.queryValue("id"), QStringLiteral("5"));
        QCOMPARE(sent.queryValue("part"), QStringLiteral("2"));
        if (outcome.startsWith("fail: ")) {
            QCOMPARE(failureOf(result), outcome.mid(6));
            return;
        }
        const std::optional<AudioStreamInfoEntity> info = valueOf(result);
        QVERIFY(info);
        QStringList parts;
        for (const AudioPartEntity &part : info->parts)
            parts << QString::number(part.partNumber) + ':' + part.title;
        QCOMPARE(info->streamUrl + '|' + info->title + '|' + parts.join(','), outcome);
    }

    // The base address decides what may play. With the https base just https passes; with a
    // loopback http base, http to a loopback host passes too.
    void onlyHttpsStreamsPlayOutsideALoopbackBuild_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("played"); // empty: refused
        const QString live = QStringLiteral("https://kiru.example");
        const QString sample = QStringLiteral("http://127.0.0.1:8765");
        QTest::newRow("https") << "https://cdn.example/a.mp3" << live << "https://cdn.example/a.mp3";
        // A path is completed with the scheme and host of the base, then judged like any other
        // address.
        QTest::newRow("relative path") << "/media/a.mp3" << live << "https://kiru.example/media/a.mp3";
        QTest::newRow("loopback http, live build") << "http://127.0.0.1:9000/a.mp3" << live << "";
        QTest::newRow("localhost http, live build") << "http://localhost/a.mp3" << live << "";
        // The port need not match the base: 9000 is accepted although the base uses 8765.
        QTest::newRow("loopback http, sample build")
            << "http://127.0.0.1:9000/a.mp3" << sample << "http://127.0.0.1:9000/a.mp3";
        QTest::newRow("other http, sample build") << "http://media.example/a.mp3" << sample << "";
        // Even the loopback base, the more permissive of the two, does not let a local file
        // through.
        QTest::newRow("file") << "file:///etc/passwd" << sample << "";
        // Joined to the https base, a leading double slash would name another host and still be
        // https. The empty result shows that such an address is refused and not completed like a
        // path.
        QTest::newRow("no host") << "//evil.example/a.mp3" << live << "";
    }
    void onlyHttpsStreamsPlayOutsideALoopbackBuild()
    {
        QFETCH(QString, address);
        QFETCH(QString, base);
        QFETCH(QString, played);
        const std::optional<QUrl> url = playableStreamUrl(address, QUrl(base));
        // A refusal comes back as no value and is turned into an empty text to match the table.
        QCOMPARE(url ? url->toString() : QString(), played);
    }

    // ---- state holders

    void detailKeepsItsItemThroughAFailure()
    {
        AudioBackend backend;
        backend.service.on(kAudioApi, [](const HttpRequest &) {
            return jsonText(J("{'success':true,'book':{'audio_book_id':3,'title':'A'}}"));
        });
        auto bloc = std::make_shared<AudioDetailBloc>(std::make_shared<GetAudioDetailsUseCase>(backend.repository));
        bloc->add(AudioDetailLoadRequested{3});
        // Nothing has run the event loop since the event was added, so loading must be set within
        // add() itself.
        QCOMPARE(bloc->state().status, AudioListStatus::loading);
        QTRY_COMPARE(bloc->state().status, AudioListStatus::success);
        // The same book is asked for again, now with a refusal, to see what a failed reload does
        // to the loaded item.
        backend.service.on(kAudioApi,
                           [](const HttpRequest &) { return jsonText(J("{'success':false,'message':'Down'}")); });
        bloc->add(AudioDetailLoadRequested{3});
        QTRY_COMPARE(bloc->state().status, AudioListStatus::failure);
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>(QStringLiteral("Down")));
        // The state must carry both the error and the earlier item, so a page can still show the
        // book.
        QVERIFY(bloc->state().data);
        QCOMPARE(bloc->state().data->title, QStringLiteral("A"));
    }

    void twoEqualFailuresAreTwoOutcomes()
    {
        AudioBackend backend;
        backend.service.on(kAudioApi,
                           [](const HttpRequest &) { return jsonText(J("{'success':false,'message':'Busy'}")); });
        auto bloc = std::make_shared<AudioFormBloc>(std::make_shared<CreateAudioUseCase>(backend.repository));
        int failures = 0;
        // Counts announcements and not just the final state, since the two failures have the same
        // status and message and the end state alone could not tell them apart.
        connect(bloc.get(), &StateHolder::stateChanged, this, [&] {
            if (bloc->state().status == AudioFormStatus::failure)
                ++failures;
        });
        bloc->add(AudioFormSubmitRequested{audioSubmission(std::nullopt, 1)});
        // The first failure must arrive before the second submission is added, so that the two do
        // not overlap.
        QTRY_COMPARE(failures, 1);
        bloc->add(AudioFormSubmitRequested{audioSubmission(std::nullopt, 1)});
        // Reached only if the second failure is announced although it equals the first; otherwise
        // the wait runs out with the count at 1.
        QTRY_COMPARE(failures, 2);
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>(QStringLiteral("Busy")));
    }
};

// The moc include below compiles the meta-object code for the Q_OBJECT class above, through which
// Qt Test finds the private slots.
KIRU_TEST_MAIN(TestAudioData)
#include "tst_audio_data.moc"
