/*
 * Converts between the audio endpoint's JSON and the app's entities, in both directions. Going in,
 * each reader builds one entity from one object, key by key, and two small helpers decide what
 * counts as a missing cover or text. Going out, both writers run the same field list and differ
 * just in the function they pass for writing numbers, so a field added to that list reaches the
 * JSON and the multipart submission alike. Nothing is kept between calls.
 */
#include "features/audio/data/models/audio_models.h"

#include <QJsonValue>

#include "core/utils/json_parse.h"
#include "core/widgets/catalog/catalog_item_readers.h"

namespace kiru {

namespace {

// An address that is empty or only spaces counts as no cover. The trimming serves the test alone:
// a usable address is returned just as catalogItemCoverUrl gave it.
std::optional<QString> audioCoverOf(const QJsonObject &json)
{
    const QString url = catalogItemCoverUrl(json);
    return url.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(url);
}

std::optional<QString> audioTextOf(const QJsonObject &json, QLatin1String key)
{
    return asTextOrNull(json.value(key));
}

// The fields both encodings share, with the numbers written by `number`
// (left out when it gives an invalid value).
KeyValues audioCreateFields(const CreateAudioParams &params,
                            const std::function<QVariant(const std::optional<int> &, bool required)> &number)
{
    KeyValues fields;
    // An invalid QVariant is the sign to leave a field out. An empty QString still makes a valid
    // one, so a blank narrator is sent as empty text, not dropped.
    const auto add = [&fields](const QString &key, const QVariant &value) {
        if (value.isValid())
            fields.append({key, value});
    };
    add(QStringLiteral("action"), QStringLiteral("create"));
    add(QStringLiteral("title"), params.title.trimmed());
    add(QStringLiteral("author_id"), number(params.authorId, false));
    add(QStringLiteral("author_name"), params.authorName.trimmed());
    add(QStringLiteral("category"), params.category);
    add(QStringLiteral("narrator"), params.narrator.trimmed());
    // The one number marked as required. A duration of 630 goes out as a number in JSON and as the
    // text "630" in multipart.
    add(QStringLiteral("duration"), number(params.duration, true));
    add(QStringLiteral("language"), params.language);
    add(QStringLiteral("format"), params.format);
    add(QStringLiteral("publication_year"), number(params.publicationYear, false));
    add(QStringLiteral("description"), params.description.trimmed());
    return fields;
}

} // namespace

namespace AudioModels {

AudioBookEntity listItemFromJson(const QJsonObject &json)
{
    AudioBookEntity item;
    item.audioBookId = asIntOr(json.value(QLatin1String("audio_book_id")));
    item.title = asText(json.value(QLatin1String("title")));
    item.authorName = audioTextOf(json, QLatin1String("author_name"));
    item.narrator = audioTextOf(json, QLatin1String("narrator"));
    item.category = audioTextOf(json, QLatin1String("category"));
    item.coverUrl = audioCoverOf(json);
    item.verificationBadge = asVerificationBadge(json);
    return item;
}

AudioBookDetailEntity detailFromJson(const QJsonObject &json)
{
    AudioBookDetailEntity item;
    item.audioBookId = asIntOr(json.value(QLatin1String("audio_book_id")));
    item.title = asText(json.value(QLatin1String("title")));
    item.authorName = audioTextOf(json, QLatin1String("author_name"));
    item.authorId = asInt(json.value(QLatin1String("author_id")));
    item.narrator = audioTextOf(json, QLatin1String("narrator"));
    item.category = audioTextOf(json, QLatin1String("category"));
    // Kept as text although a submission sends whole minutes, so no arithmetic can be done on it
    // here.
    item.duration = audioTextOf(json, QLatin1String("duration"));
    item.language = audioTextOf(json, QLatin1String("language"));
    item.format = audioTextOf(json, QLatin1String("format"));
    item.publicationYear = asInt(json.value(QLatin1String("publication_year")));
    item.description = audioTextOf(json, QLatin1String("description"));
    item.coverUrl = audioCoverOf(json);
    item.verificationBadge = asVerificationBadge(json);
    return item;
}

MyAudioItemEntity myItemFromJson(const QJsonObject &json)
{
    MyAudioItemEntity item;
    item.audioBookId = asIntOr(json.value(QLatin1String("audio_book_id")));
    item.title = asText(json.value(QLatin1String("title")));
    item.status = audioTextOf(json, QLatin1String("status"));
    // An empty `status` is still a set optional, so it stops the fallback.
    if (!item.status)
        item.status = audioTextOf(json, QLatin1String("approval_status"));
    return item;
}

AudioPartEntity partFromJson(const QJsonObject &json)
{
    // Filled by position, so the order must stay that of AudioPartEntity's members.
    return {asIntOr(json.value(QLatin1String("part_number"))), asText(json.value(QLatin1String("title")))};
}

KeyValues createJsonFields(const CreateAudioParams &params)
{
    return audioCreateFields(
        params, [](const std::optional<int> &value, bool) { return value ? QVariant(*value) : QVariant(); });
}

KeyValues createMultipartFields(const CreateAudioParams &params)
{
    return audioCreateFields(params, [](const std::optional<int> &value, bool required) {
        if (value)
            return QVariant(QString::number(*value));
        // The wrapped QString() makes a valid variant, which passes the check in
        // audioCreateFields; a bare QVariant() fails it.
        return required ? QVariant(QString()) : QVariant();
    });
}

} // namespace AudioModels

} // namespace kiru
