#pragma once

#include <QList>
#include <qcoro/qcorotask.h>

#include "core/either.h"
#include "core/network/failure.h"
#include "features/audio/domain/entities/audio_entities.h"

namespace kiru {

// The audio books as the state holders see them: every operation gives a
// Failure or its value, and never throws.
class AudioRepository {
public:
    virtual ~AudioRepository() = default;

    virtual QCoro::Task<Result<QList<AudioBookEntity>>> getAudioBooks() = 0;
    virtual QCoro::Task<Result<AudioBookDetailEntity>> getAudioDetails(int audioBookId) = 0;
    virtual QCoro::Task<Result<QList<MyAudioItemEntity>>> getMyAudio() = 0;
    // The new audio book's id (above 0).
    virtual QCoro::Task<Result<int>> createAudio(CreateAudioParams params) = 0;
    virtual QCoro::Task<Result<AudioStreamInfoEntity>> getStreamInfo(int audioBookId, int part) = 0;
};

} // namespace kiru
