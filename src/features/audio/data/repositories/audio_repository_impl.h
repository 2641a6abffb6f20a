/*
 * Declares the repository that answers the audio operations from a remote data source, with no
 * cache or other state of its own.
 */
#pragma once

#include <memory>

#include "features/audio/domain/repositories/audio_repository.h"

namespace kiru {

class AudioRemoteDataSource;

class AudioRepositoryImpl : public AudioRepository {
public:
    explicit AudioRepositoryImpl(std::shared_ptr<AudioRemoteDataSource> remote);

    QCoro::Task<Result<QList<AudioBookEntity>>> getAudioBooks() override;
    QCoro::Task<Result<AudioBookDetailEntity>> getAudioDetails(int audioBookId) override;
    QCoro::Task<Result<QList<MyAudioItemEntity>>> getMyAudio() override;
    QCoro::Task<Result<int>> createAudio(CreateAudioParams params) override;
    QCoro::Task<Result<AudioStreamInfoEntity>> getStreamInfo(int audioBookId, int part) override;

private:
    // Shared, so the source lives at least as long as this repository; the forward declaration
    // above is enough for holding it.
    std::shared_ptr<AudioRemoteDataSource> m_remote;
};

} // namespace kiru
