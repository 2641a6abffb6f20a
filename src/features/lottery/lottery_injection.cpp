/*
 * Wires the lottery feature from the ApiClient up to its bloc. The data source, repository and use
 * cases are shared single instances, while the bloc comes from a factory. ApiClient has to be
 * registered before the first of them is resolved.
 */
#include "features/lottery/lottery_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/lottery/data/datasources/lottery_remote_data_source.h"
#include "features/lottery/data/repositories/lottery_repository_impl.h"
#include "features/lottery/domain/usecases/buy_lottery_ticket_use_case.h"
#include "features/lottery/domain/usecases/get_lottery_feed_use_case.h"
#include "features/lottery/presentation/states/lottery_bloc.h"

namespace kiru {

void registerLotteryDependencies(ServiceLocator &locator)
{
    // The locator is captured by reference and used when the instance is first needed, so it must
    // still exist then.
    locator.registerLazySingleton<LotteryRemoteDataSource>(
        [&locator] { return std::make_shared<LotteryRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<LotteryRepository>(
        [&locator] { return std::make_shared<LotteryRepositoryImpl>(locator.get<LotteryRemoteDataSource>()); });
    registerLazySingletonOf<BuyLotteryTicketUseCase, LotteryRepository>(locator);
    registerLazySingletonOf<GetLotteryFeedUseCase, LotteryRepository>(locator);
    // A factory and not a singleton, so each request gets a bloc of its own with its own state.
    registerFactoryOf<LotteryBloc, GetLotteryFeedUseCase, BuyLotteryTicketUseCase>(locator);
}

} // namespace kiru
