#pragma once

#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

#include "features/audio/domain/entities/audio_entities.h"

namespace kiru {

class ApiClient;

// The audio endpoints. Every operation returns its value or throws:
// AppException with the reply's `message`, else the operation's own text;
// FormatError for members of the wrong JSON type; RequestError from the
// client.
class AudioRemoteDataSource {
public:
    virtual ~AudioRemoteDataSource() = default;

    virtual QCoro::Task<QList<AudioBookEntity>> getAudioBooks() = 0;
    virtual QCoro::Task<AudioBookDetailEntity> getAudioDetails(int audioBookId) = 0;
    virtual QCoro::Task<QList<MyAudioItemEntity>> getMyAudio() = 0;
    virtual QCoro::Task<int> createAudio(CreateAudioParams params) = 0;
    virtual QCoro::Task<AudioStreamInfoEntity> getStreamInfo(int audioBookId, int part) = 0;
};

class AudioRemoteDataSourceImpl : public AudioRemoteDataSource {
public:
    explicit AudioRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<AudioBookEntity>> getAudioBooks() override;
    QCoro::Task<AudioBookDetailEntity> getAudioDetails(int audioBookId) override;
    QCoro::Task<QList<MyAudioItemEntity>> getMyAudio() override;
    // JSON without a cover; multipart with the cover as `cover_image`.
    QCoro::Task<int> createAudio(CreateAudioParams params) override;
    QCoro::Task<AudioStreamInfoEntity> getStreamInfo(int audioBookId, int part) override;

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
