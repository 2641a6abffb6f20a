/*
 * Serves a small audio book catalogue: listing, details, submissions by signed-in accounts,
 * covers, and playable sound for each part. Registration fills one AudioSample from the seed
 * table, and the catalogue, stream-address and cover handlers share it. To play a part, a client
 * first asks for its stream address, then fetches that address, where a tone is generated and kept
 * for later requests. Submitted books are stored per account and are found by id like the seeded
 * ones. All of this is held in memory and starts afresh with each registration.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QtEndian>
#include <cmath>
#include <numbers>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

const QString kAudioCoverPrefix = QStringLiteral("/sample-media/audio-cover/");
const QString kAudioStreamPrefix = QStringLiteral("/sample-media/audio-stream/");
// Each part is a short tone, made when first asked for.
constexpr int kToneRate = 8000;
// Every part lasts this long, whatever duration the book's listing states.
constexpr int kToneSeconds = 30;

// The text fields must not be null, because audioBook reads their first character. An empty
// author, narrator or description leaves that key out of the book.
struct AudioSeed {
    const char *title;
    const char *author;
    const char *narrator;
    const char *category;
    int duration;
    const char *language;
    int year;
    int parts;
    const char *description;
};

// Twelve audio books of the marketplace; several come in parts.
const AudioSeed kAudioSeeds[] = {
    {"Fikir Eske Mekabir", "Haddis Alemayehu", "Abebe Balcha", "Fiction", 1260, "Amharic", 1965, 6,
     "The classic novel read in full, in six parts."},
    {"Oromay", "Bealu Girma", "Tigist Alemu", "Fiction", 630, "Amharic", 1983, 3,
     "A tense story of the revolution years, recorded in a quiet studio."},
    {"Tobbya", "Afework Gebre Iyesus", "Dawit Tesfaye", "Fiction", 240, "Amharic", 1908, 1, ""},
    {"The Beautiful Things That Heaven Bears", "Dinaw Mengestu", "Samuel Getachew", "Fiction", 480, "English", 2007, 2,
     "A shopkeeper in Washington remembers Addis Ababa."},
    {"Notes from the Hyena's Belly", "Nega Mezlekia", "", "Biography", 540, "English", 2000, 2,
     "A memoir of growing up in Jijiga."},
    {"Kadmas Bashager", "Bealu Girma", "Meron Haile", "Fiction", 420, "Amharic", 1970, 1, ""},
    {"Sememen", "Sisay Nigusu", "Yonas Tadesse", "Romance", 300, "Amharic", 2012, 1, "A love story across two cities."},
    {"Ethiopian Proverbs for Children", "", "Hana Bekele", "Children", 45, "Oromo", 2019, 1,
     "Short proverbs with their meaning, read slowly for young listeners."},
    {"A History of Aksum", "Tekle Tsadik Mekuria", "Abel Girma", "History", 720, "English", 1959, 4,
     "From the obelisks to the coins: the kingdom's story in four parts."},
    {"Coffee: A Journey from Kaffa", "Liya Mekonnen", "Liya Mekonnen", "Non-fiction", 180, "English", 2021, 1,
     "Where coffee began and how it travelled."},
    {"Daily Prayers", "", "", "Religion", 60, "Tigrinya", 2015, 1, ""},
    {"Learning Amharic Letters", "Selam Tesfaye", "Selam Tesfaye", "Education", 95, "Amharic", 2022, 2,
     "The fidel, one family of letters at a time."},
};

// Seeded books take ids from here in table order, so the twelve rows get 401 to 412. Reordering
// the table changes which book an id means.
constexpr int kAudioFirstId = 401;

struct AudioSample {
    QList<QJsonObject> books;
    // Submissions of each account, newest last.
    QHash<int, QList<QJsonObject>> submissions;
    // Title and author for a cover's caption, keyed by the book id as text.
    QHash<QString, std::pair<QString, QString>> covers;
    // Picture bytes under the same keys; audioCreate puts an uploaded cover here.
    QHash<QString, QByteArray> drawn;
    // The first submission gets 501, which leaves room for 100 seeded books before ids would
    // collide.
    int nextId = kAudioFirstId + 100;
};

QJsonObject audioBook(const AudioSeed &seed, int id)
{
    QJsonObject book{{QStringLiteral("audio_book_id"), id},
                     {QStringLiteral("title"), QString::fromUtf8(seed.title)},
                     {QStringLiteral("category"), QString::fromUtf8(seed.category)},
                     {QStringLiteral("duration"), seed.duration},
                     {QStringLiteral("language"), QString::fromUtf8(seed.language)},
                     {QStringLiteral("format"), QStringLiteral("MP3")},
                     {QStringLiteral("publication_year"), seed.year},
                     {QStringLiteral("parts_count"), seed.parts},
                     {QStringLiteral("cover_url"), kAudioCoverPrefix + QString::number(id) + QStringLiteral(".jpg")}};
    // A missing key, rather than an empty string, lets clients meet books whose author is absent.
    if (*seed.author)
        book.insert(QStringLiteral("author_name"), QString::fromUtf8(seed.author));
    if (*seed.narrator)
        book.insert(QStringLiteral("narrator"), QString::fromUtf8(seed.narrator));
    if (*seed.description)
        book.insert(QStringLiteral("description"), QString::fromUtf8(seed.description));
    return book;
}

// Looks through the catalogue first, then the submissions of every account. The result points into
// those lists, so use it before anything is added to them; it is null when no book has the id.
const QJsonObject *audioBookById(const AudioSample &sample, int id)
{
    for (const QJsonObject &book : sample.books) {
        if (book.value(QLatin1String("audio_book_id")).toInt() == id)
            return &book;
    }
    for (const QList<QJsonObject> &mine : sample.submissions) {
        for (const QJsonObject &book : mine) {
            if (book.value(QLatin1String("audio_book_id")).toInt() == id)
                return &book;
        }
    }
    return nullptr;
}

QJsonObject submission(AudioSample &sample, const QJsonObject &fields, const QString &status, int id)
{
    QJsonObject book{{QStringLiteral("audio_book_id"), id},
                     {QStringLiteral("status"), status},
                     {QStringLiteral("cover_url"), kAudioCoverPrefix + QString::number(id) + QStringLiteral(".jpg")}};
    // "action" tells the service what to do with the request and is not a property of the book.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() != QLatin1String("action"))
            book.insert(it.key(), it.value());
    }
    // The cover address written above is served from this entry. A book without an author gets an
    // empty second text.
    sample.covers.insert(QString::number(id), {book.value(QLatin1String("title")).toString(),
                                               book.value(QLatin1String("author_name")).toString()});
    return book;
}

httpkit::HttpReply audioCreate(AudioSample &sample, int accountId, const httpkit::HttpRequest &request)
{
    const QJsonObject fields = requestFields(request);
    if (fields.value(QLatin1String("title")).toString().trimmed().isEmpty())
        return fail(QStringLiteral("Title is required"));
    if (fields.value(QLatin1String("category")).toString().trimmed().isEmpty())
        return fail(QStringLiteral("Category is required"));
    // The id is taken only after both required fields have passed, so a refused request uses none
    // up.
    const int id = sample.nextId++;
    QJsonObject book = submission(sample, fields, QStringLiteral("pending"), id);
    // An uploaded picture is stored under the new book's id. An empty upload is ignored, which
    // leaves the book with only its caption entry.
    for (const httpkit::MultipartPart &part : request.parts()) {
        if (part.name == QLatin1String("cover_image") && !part.content.isEmpty())
            sample.drawn.insert(QString::number(id), part.content);
    }
    // operator[] creates the account's list on its first submission.
    sample.submissions[accountId].append(book);
    return ok({{QStringLiteral("message"), QStringLiteral("Audio book submitted for review")},
               {QStringLiteral("audio_book_id"), id}});
}

void seedAudioSubmissions(AudioSample &sample, int accountId)
{
    // The key column varies where the status is written: two books use "status" and the third
    // "approval_status", so clients meet both spellings.
    const struct {
        const char *title;
        const char *status;
        const char *key;
    } seeds[] = {{"Poems of the Highlands", "pending", "status"},
                 {"Stories from Harar", "approved", "status"},
                 {"Market Day in Mercato", "rejected", "approval_status"}};
    for (const auto &seed : seeds) {
        const int id = sample.nextId++;
        QJsonObject book = submission(sample,
                                      {{QStringLiteral("title"), QString::fromUtf8(seed.title)},
                                       {QStringLiteral("author_name"), QStringLiteral("Selam Tesfaye")},
                                       {QStringLiteral("narrator"), QStringLiteral("Selam Tesfaye")},
                                       {QStringLiteral("category"), QStringLiteral("Fiction")}},
                                      QString(), id);
        // submission() has just written an empty status. Removing it first means the third book
        // carries only approval_status.
        book.remove(QStringLiteral("status"));
        book.insert(QString::fromLatin1(seed.key), QString::fromLatin1(seed.status));
        sample.submissions[accountId].append(book);
    }
}

// A mono 16-bit WAV file: a soft tone whose pitch tells the part.
QByteArray sampleTone(int part)
{
    // 8000 samples a second for 30 seconds is 240,000 samples, or 480,000 bytes at two bytes each.
    // With the 44-byte header the file is 480,044 bytes.
    const int samples = kToneRate * kToneSeconds;
    const quint32 dataBytes = quint32(samples) * 2;
    QByteArray wav;
    wav.reserve(int(44 + dataBytes));
    // WAV numbers are little-endian, so they are converted explicitly instead of copying the
    // host's byte order.
    auto put32 = [&wav](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        wav.append(bytes, 4);
    };
    auto put16 = [&wav](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        wav.append(bytes, 2);
    };
    wav.append("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 480,036 for a file of 480,044.
    put32(36 + dataBytes);
    wav.append("WAVEfmt ");
    // Length of the format chunk, which is the 16 bytes written by the next six calls.
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(kToneRate);
    // Bytes per second, then bytes per sample frame, then bits per sample. These must agree with
    // the rate, the single channel and the 16-bit samples, or players misread the data.
    put32(kToneRate * 2);
    put16(2);
    put16(16);
    wav.append("data");
    put32(dataBytes);
    // Part 1 sounds at 330 Hz, part 2 at 385 and part 6 at 605; part 7 starts again at 330.
    const double pitch = 330.0 + 55.0 * ((part - 1) % 6);
    for (int i = 0; i < samples; ++i) {
        const double value = 0.2 * std::sin(2.0 * std::numbers::pi * pitch * i / kToneRate);
        // The peak is about 6553, well inside 16 bits. The value goes through qint16 first because
        // converting a negative double straight to an unsigned type is undefined.
        put16(quint16(qint16(value * 32767)));
    }
    return wav;
}

// The stream answer of one part: a signed address on this service, the
// book's title and its parts.
httpkit::HttpReply audioStreamInfo(const QJsonObject &book, int part, quint16 port)
{
    // A count that is missing or not a JSON number is read as 1, and zero or less is raised to 1,
    // so each book has at least one part to play.
    const int parts = std::max(1, book.value(QLatin1String("parts_count")).toInt(1));
    if (part < 1 || part > parts)
        return fail(QStringLiteral("Part not found"), 404);
    const int id = book.value(QLatin1String("audio_book_id")).toInt();
    QJsonArray rows;
    // A six-part book lists "Part 1" to "Part 5" and then an empty title, while a two-part book
    // names both.
    for (int number = 1; number <= parts; ++number) {
        // The last part of a long book has no title of its own.
        const QString title = number == parts && parts > 2 ? QString() : QStringLiteral("Part %1").arg(number);
        rows.append(QJsonObject{{QStringLiteral("part_number"), number}, {QStringLiteral("title"), title}});
    }
    // Part 2 of book 402 becomes "402-2.wav" under the stream prefix, the form audioStreamFile
    // matches. That function reads the path and the range header, so the query does not change its
    // answer.
    const QString address = QStringLiteral("http://127.0.0.1:%1%2%3-%4.wav?expires=4102444800&sig=sample")
                                .arg(port)
                                .arg(kAudioStreamPrefix)
                                .arg(id)
                                .arg(part);
    return ok({{QStringLiteral("signed_url"), address},
               {QStringLiteral("title"), book.value(QLatin1String("title"))},
               {QStringLiteral("parts"), rows}});
}

// The tone of "<id>-<part>.wav", whole or from a "bytes=N-" range.
httpkit::HttpReply audioStreamFile(const httpkit::HttpRequest &request, QHash<QString, QByteArray> &tones)
{
    static const QRegularExpression name(QStringLiteral("^(\\d+)-(\\d+)\\.wav$"));
    const QRegularExpressionMatch match = name.match(request.path.mid(kAudioStreamPrefix.size()));
    if (!match.hasMatch())
        return httpkit::HttpReply::text(QByteArray(), 404);
    const QString key = match.captured(0);
    // The tone is made on the first request for this name and kept, so the range requests that
    // follow are cut from the same bytes. Only the part number shapes the sound; the book id just
    // separates the entries.
    if (!tones.contains(key))
        tones.insert(key, sampleTone(match.captured(2).toInt()));
    const QByteArray &tone = tones[key];
    httpkit::HttpReply reply = httpkit::HttpReply::text(tone, 200, "audio/wav");
    reply.headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
    static const QRegularExpression range(QStringLiteral("^bytes=(\\d+)-(\\d*)$"));
    const QRegularExpressionMatch asked = range.match(QString::fromLatin1(request.header("range")));
    // A range in another form, such as "bytes=-500" or several ranges at once, does not match and
    // gets the whole file with status 200.
    if (asked.hasMatch()) {
        const qsizetype from = asked.captured(1).toLongLong();
        // Both ends are inclusive. "bytes=1000-" on a 480,044-byte tone runs from 1000 to 480043
        // and returns 479,044 bytes. An end past the file is pulled back to the last byte.
        qsizetype to = asked.captured(2).isEmpty() ? tone.size() - 1 : asked.captured(2).toLongLong();
        to = std::min(to, tone.size() - 1);
        // Catches a start beyond the last byte as well as a reversed range such as "bytes=5-2".
        if (from > to)
            return httpkit::HttpReply::text(QByteArray(), 416);
        reply.status = 206;
        reply.body = tone.mid(from, to - from + 1);
        reply.headers.append(qMakePair(QByteArray("Content-Range"), QByteArray("bytes ") + QByteArray::number(from) +
                                                                        '-' + QByteArray::number(to) + '/' +
                                                                        QByteArray::number(tone.size())));
    }
    return reply;
}

} // namespace

void registerAudioRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    // The handlers capture this pointer by value, so the data lives as long as any of them does.
    auto sample = std::make_shared<AudioSample>();
    int index = 0;
    for (const AudioSeed &seed : kAudioSeeds) {
        const int id = kAudioFirstId + index++;
        sample->books.append(audioBook(seed, id));
        sample->covers.insert(QString::number(id), {QString::fromUtf8(seed.title), QString::fromUtf8(seed.author)});
    }
    // The sample account should already be in the store here, since its id decides who owns the
    // seeded submissions; without it they go to account 1.
    const SampleStore::Account *owner = store.accountByEmail(QString::fromLatin1(SampleStore::kSampleEmail));
    seedAudioSubmissions(*sample, owner ? owner->id : 1);

    context.server.on(QStringLiteral("/api/audio-api.php"), [&store, sample](const httpkit::HttpRequest &request) {
        const SampleStore::Account *account = store.signedIn(request);
        const QString action = request.queryValue(QStringLiteral("action"));
        // Listing and details come before the sign-in check, so they work without an account. The
        // account pointer may be null until that check has passed.
        if (request.method == "GET" && action.isEmpty()) {
            const QString id = request.queryValue(QStringLiteral("id"));
            if (id.isEmpty()) {
                QJsonArray rows;
                for (const QJsonObject &book : sample->books)
                    rows.append(book);
                return ok({{QStringLiteral("books"), rows}});
            }
            const QJsonObject *book = audioBookById(*sample, id.toInt());
            if (!book)
                return fail(QStringLiteral("Audio book not found"), 404);
            return ok({{QStringLiteral("book"), *book}});
        }
        if (!account)
            return fail(QStringLiteral("Please sign in."), 401);
        if (action == QLatin1String("my") && request.method == "GET") {
            QJsonArray rows;
            // value() gives an empty list for an account with no submissions and does not create
            // an entry for it.
            for (const QJsonObject &book : sample->submissions.value(account->id))
                rows.append(book);
            return ok({{QStringLiteral("books"), rows}});
        }
        if (action == QLatin1String("create") && request.method == "POST")
            return audioCreate(*sample, account->id, request);
        return fail(QStringLiteral("Unknown action"));
    });

    // The server is captured by reference so that its port is read on each request, not fixed at
    // registration.
    httpkit::LoopbackHttpServer &server = context.server;
    context.server.on(
        QStringLiteral("/api/audio-stream-url.php"), [&store, &server, sample](const httpkit::HttpRequest &request) {
            if (!store.signedIn(request))
                return fail(QStringLiteral("Please sign in."), 401);
            const QJsonObject *book = audioBookById(*sample, request.queryValue(QStringLiteral("id")).toInt());
            if (!book)
                return fail(QStringLiteral("Audio book not found"), 404);
            bool numeric = false;
            // A missing or non-numeric part means part 1, but "0" is a valid number and is
            // answered with "Part not found".
            const int part = request.queryValue(QStringLiteral("part")).toInt(&numeric);
            return audioStreamInfo(*book, numeric ? part : 1, server.port());
        });
    auto tones = std::make_shared<QHash<QString, QByteArray>>();
    context.server.onPrefix(kAudioStreamPrefix,
                            [tones](const httpkit::HttpRequest &request) { return audioStreamFile(request, *tones); });

    // The size is copied, so the cover handler needs nothing from the context later.
    const QSize coverSize = context.options.coverSize;
    context.server.onPrefix(kAudioCoverPrefix, [sample, coverSize](const httpkit::HttpRequest &request) {
        return captionedCoverReply(request, kAudioCoverPrefix, sample->covers, sample->drawn, coverSize);
    });
}

} // namespace kiru::sample
