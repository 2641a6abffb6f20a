/*
 * Wires the messaging feature into the service locator: the remote data source feeds the
 * repository, the repository feeds the four use cases, and those feed the two state holders that
 * the pages ask for.
 */
#include "features/messages/messages_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/messages/data/datasources/messages_remote_data_source.h"
#include "features/messages/data/repositories/messages_repository_impl.h"
#include "features/messages/domain/usecases/messages_use_cases.h"
#include "features/messages/presentation/states/chat_bloc.h"
#include "features/messages/presentation/states/messages_inbox_bloc.h"

namespace kiru {

void registerMessagesDependencies(ServiceLocator &locator)
{
    registerLazySingletonOf<MessagesRemoteDataSource, ApiClient>(locator);
    // Registered under the abstract type, which is the one the use cases ask for. The lambda keeps
    // a reference to the locator, so the locator must outlive the registration.
    locator.registerLazySingleton<MessagesRepository>(
        [&locator] { return std::make_shared<MessagesRepositoryImpl>(locator.get<MessagesRemoteDataSource>()); });
    registerLazySingletonOf<GetConversationsUseCase, MessagesRepository>(locator);
    registerLazySingletonOf<GetChatThreadUseCase, MessagesRepository>(locator);
    registerLazySingletonOf<SendChatMessageUseCase, MessagesRepository>(locator);
    registerLazySingletonOf<MarkChatReadUseCase, MessagesRepository>(locator);
    registerFactoryOf<MessagesInboxBloc, GetConversationsUseCase>(locator);
    // The parameter types must match the ones ChatPage names when it asks for a ChatBloc. A
    // factory fits because each page closes its own bloc when destroyed.
    locator.registerFactoryParam<ChatBloc, int, std::optional<int>>([&locator](int otherUserId,
                                                                               std::optional<int> bookId) {
        return std::make_shared<ChatBloc>(locator.get<GetChatThreadUseCase>(), locator.get<SendChatMessageUseCase>(),
                                          locator.get<MarkChatReadUseCase>(), otherUserId, bookId);
    });
}

} // namespace kiru
