/*
 * Wraps each repository operation in a small class with a single call(), so that a state holder
 * can depend on just the operations it uses. The inherited constructors supply m_repository, and
 * call() returns the repository's task unchanged, so failures arrive inside the Result and are not
 * handled here.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/audio/domain/repositories/audio_repository.h"

namespace kiru {

// Every audio book of the marketplace.
class GetAudioBooksUseCase : public UseCase<AudioRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<QList<AudioBookEntity>>> call() { return m_repository->getAudioBooks(); }
};

class GetAudioDetailsUseCase : public UseCase<AudioRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<AudioBookDetailEntity>> call(int audioBookId)
    {
        return m_repository->getAudioDetails(audioBookId);
    }
};

// The signed-in user's submissions.
class GetMyAudioUseCase : public UseCase<AudioRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<QList<MyAudioItemEntity>>> call() { return m_repository->getMyAudio(); }
};

class CreateAudioUseCase : public UseCase<AudioRepository> {
public:
    using UseCase::UseCase;
    // The params are moved through to the repository, so a caller that still needs them must pass
    // a copy.
    QCoro::Task<Result<int>> call(CreateAudioParams params) { return m_repository->createAudio(std::move(params)); }
};

class GetAudioStreamInfoUseCase : public UseCase<AudioRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<AudioStreamInfoEntity>> call(int audioBookId, int part)
    {
        return m_repository->getStreamInfo(audioBookId, part);
    }
};

} // namespace kiru
