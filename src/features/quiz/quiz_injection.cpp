#include "features/quiz/quiz_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/quiz/data/datasources/quiz_remote_data_source.h"
#include "features/quiz/data/repositories/quiz_repository_impl.h"
#include "features/quiz/domain/usecases/get_next_quiz_round_use_case.h"
#include "features/quiz/domain/usecases/start_quiz_round_use_case.h"
#include "features/quiz/domain/usecases/submit_quiz_use_case.h"
#include "features/quiz/presentation/states/quiz_bloc.h"

namespace kiru {

void registerQuizDependencies(ServiceLocator &locator)
{
    locator.registerLazySingleton<QuizRemoteDataSource>(
        [&locator] { return std::make_shared<QuizRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<QuizRepository>(
        [&locator] { return std::make_shared<QuizRepositoryImpl>(locator.get<QuizRemoteDataSource>()); });
    registerLazySingletonOf<GetNextQuizRoundUseCase, QuizRepository>(locator);
    registerLazySingletonOf<StartQuizRoundUseCase, QuizRepository>(locator);
    registerLazySingletonOf<SubmitQuizUseCase, QuizRepository>(locator);
    registerFactoryOf<QuizBloc, GetNextQuizRoundUseCase, StartQuizRoundUseCase, SubmitQuizUseCase>(locator);
}

} // namespace kiru
