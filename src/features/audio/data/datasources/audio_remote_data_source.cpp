/*
 * Talks to the audio endpoints and turns their replies into entities. The calls share one path:
 * send the request, let successfulMap() check the reply and give its JSON object, pick out the
 * wanted part and pass it to AudioModels. Failures leave as exceptions, so a returned value has
 * passed these checks. Helpers hide the alternative key names a reply may use.
 */
#include "features/audio/data/datasources/audio_remote_data_source.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "features/audio/data/models/audio_models.h"

namespace kiru {

namespace {

// One path serves four operations, told apart by the query: none for the list, `id` for one book,
// `action=my` for the user's own and `action=create` for a new one.
const QString kAudioPath = QStringLiteral("/api/audio-api.php");
const QString kAudioStreamPath = QStringLiteral("/api/audio-stream-url.php");

// A null value counts as missing, but an empty list or text counts as present.
bool audioKeyPresent(const QJsonObject &map, QLatin1String key)
{
    const QJsonValue value = map.value(key);
    return !value.isUndefined() && !value.isNull();
}

// The list under `books`, else under `items`; none when neither is there.
// A list that is not one of objects throws FormatError.
QJsonArray audioRows(const QJsonObject &map)
{
    const QLatin1String books("books");
    // An empty `books` list therefore wins over a filled `items`, while a null `books` falls
    // through to it.
    return objectList(map, audioKeyPresent(map, books) ? books : QLatin1String("items"));
}

// The stream address: `signed_url`, else `stream_url`, each trimmed.
QString audioStreamAddress(const QJsonObject &map)
{
    QString signedUrl = asText(map.value(QLatin1String("signed_url"))).trimmed();
    if (!signedUrl.isEmpty())
        return signedUrl;
    return asText(map.value(QLatin1String("stream_url"))).trimmed();
}

} // namespace

AudioRemoteDataSourceImpl::AudioRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : m_client(std::move(client)) {}

QCoro::Task<QList<AudioBookEntity>> AudioRemoteDataSourceImpl::getAudioBooks()
{
    const ApiResponse response = co_await m_client->get(kAudioPath);
    const QJsonObject map = successfulMap(response, QStringLiteral("Failed to load audio books"));
    QList<AudioBookEntity> items;
    // audioRows() has already refused rows that are not objects; otherwise toObject() would
    // quietly turn them into empty ones.
    for (const QJsonValue row : audioRows(map))
        items.append(AudioModels::listItemFromJson(row.toObject()));
    co_return items;
}

QCoro::Task<AudioBookDetailEntity> AudioRemoteDataSourceImpl::getAudioDetails(int audioBookId)
{
    const KeyValues query{{QStringLiteral("id"), audioBookId}};
    const ApiResponse response = co_await m_client->get(kAudioPath, query);
    const QString fallback = QStringLiteral("Audio book not found");
    const QJsonObject map = successfulMap(response, fallback);
    const QLatin1String bookKey("book");
    // With `book` null and `item` filled, `item` is read. When neither is there, the check below
    // reports the book as not found.
    const QLatin1String key = audioKeyPresent(map, bookKey) ? bookKey : QLatin1String("item");
    const QJsonValue item = map.value(key);
    // Absence is tested before the type, so that a missing book gives the reply's message with its
    // status code, and a value of another type, such as a list, counts as an unexpected reply.
    if (item.isUndefined() || item.isNull())
        throw AppException(replyMessage(map, fallback), response.statusCode);
    if (!item.isObject())
        throwUnexpectedReply();
    co_return AudioModels::detailFromJson(item.toObject());
}

QCoro::Task<QList<MyAudioItemEntity>> AudioRemoteDataSourceImpl::getMyAudio()
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("my")}};
    const ApiResponse response = co_await m_client->get(kAudioPath, query);
    const QJsonObject map = successfulMap(response, QStringLiteral("Failed to load my audio"));
    QList<MyAudioItemEntity> items;
    for (const QJsonValue row : audioRows(map))
        items.append(AudioModels::myItemFromJson(row.toObject()));
    co_return items;
}

// Creates the book and returns its new id. The parameters are taken by value, so they stay valid
// in the coroutine while the request is under way.
QCoro::Task<int> AudioRemoteDataSourceImpl::createAudio(CreateAudioParams params)
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("create")}};
    const QString coverPath = params.coverPath.value_or(QString());
    ApiResponse response;
    // A file needs a multipart request; without a cover path, or with an empty one, the fields go
    // as JSON. Both carry the same query and share the checks that follow.
    if (!coverPath.isEmpty()) {
        MultipartFiles files;
        files.fileField = QStringLiteral("cover_image");
        files.filePath = coverPath;
        const KeyValues fields = AudioModels::createMultipartFields(params);
        response = co_await m_client->postMultipart(kAudioPath, fields, files, query);
    } else {
        const JsonBody body(AudioModels::createJsonFields(params));
        response = co_await m_client->post(kAudioPath, body, query);
    }
    const QJsonObject map = successfulMap(response, QStringLiteral("Failed to create audio book"));
    const std::optional<int> id = asInt(map.value(QLatin1String("audio_book_id")));
    // A successful reply still fails here without a usable id: missing, 0 and negative values are
    // all refused, so callers get a positive one.
    if (!id || *id <= 0)
        throw AppException(replyMessage(map, QStringLiteral("Missing audio_book_id")), response.statusCode);
    co_return *id;
}

QCoro::Task<AudioStreamInfoEntity> AudioRemoteDataSourceImpl::getStreamInfo(int audioBookId, int part)
{
    const KeyValues query{{QStringLiteral("id"), audioBookId}, {QStringLiteral("part"), part}};
    const ApiResponse response = co_await m_client->get(kAudioStreamPath, query);
    const QJsonObject map = successfulMap(response, QStringLiteral("Failed to load stream"));
    AudioStreamInfoEntity info;
    info.streamUrl = audioStreamAddress(map);
    // Checked before the parts are read, so a reply without any address fails with this message
    // even if its parts are malformed too.
    if (info.streamUrl.isEmpty())
        throw AppException(QStringLiteral("No stream URL"), response.statusCode);
    for (const QJsonValue row : objectList(map, QLatin1String("parts")))
        info.parts.append(AudioModels::partFromJson(row.toObject()));
    // The title is optional, unlike the address: without one the stream is still returned, named
    // "Audio".
    info.title = asTextOrNull(map.value(QLatin1String("title"))).value_or(QStringLiteral("Audio"));
    co_return info;
}

} // namespace kiru
