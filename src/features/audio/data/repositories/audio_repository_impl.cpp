/*
 * Passes each audio operation to the remote data source and hands the resulting task to resultOf,
 * which stands between a source that throws and callers that expect a Result. No method awaits
 * anything itself, so each is a plain function returning resultOf's task.
 */
#include "features/audio/data/repositories/audio_repository_impl.h"

#include "core/network/result_of.h"
#include "features/audio/data/datasources/audio_remote_data_source.h"

namespace kiru {

AudioRepositoryImpl::AudioRepositoryImpl(std::shared_ptr<AudioRemoteDataSource> remote) : m_remote(std::move(remote)) {}

QCoro::Task<Result<QList<AudioBookEntity>>> AudioRepositoryImpl::getAudioBooks()
{
    return resultOf(m_remote->getAudioBooks());
}

QCoro::Task<Result<AudioBookDetailEntity>> AudioRepositoryImpl::getAudioDetails(int audioBookId)
{
    return resultOf(m_remote->getAudioDetails(audioBookId));
}

QCoro::Task<Result<QList<MyAudioItemEntity>>> AudioRepositoryImpl::getMyAudio()
{
    return resultOf(m_remote->getMyAudio());
}

QCoro::Task<Result<int>> AudioRepositoryImpl::createAudio(CreateAudioParams params)
{
    // Taken by value and moved on, so the texts are not copied again.
    return resultOf(m_remote->createAudio(std::move(params)));
}

QCoro::Task<Result<AudioStreamInfoEntity>> AudioRepositoryImpl::getStreamInfo(int audioBookId, int part)
{
    return resultOf(m_remote->getStreamInfo(audioBookId, part));
}

} // namespace kiru
