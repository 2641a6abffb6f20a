#pragma once

#include <QJsonObject>

#include "core/network/api_client.h"
#include "features/audio/domain/entities/audio_entities.h"

namespace kiru {

// Readers of the audio endpoint's objects and writers of its submission.
namespace AudioModels {

AudioBookEntity listItemFromJson(const QJsonObject &json);
AudioBookDetailEntity detailFromJson(const QJsonObject &json);
// The status is `status`, else `approval_status` (each only when present
// and not null).
MyAudioItemEntity myItemFromJson(const QJsonObject &json);
AudioPartEntity partFromJson(const QJsonObject &json);

// The submission as a JSON body: numbers as numbers, absent optionals left
// out.
KeyValues createJsonFields(const CreateAudioParams &params);
// The submission as multipart text fields: numbers as decimal text, an
// absent duration as the empty text, other absent optionals left out.
KeyValues createMultipartFields(const CreateAudioParams &params);

} // namespace AudioModels

} // namespace kiru
