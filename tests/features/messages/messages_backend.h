/*
 * Assembles the real messages stack, from API client to blocs, over a fake web service, so that
 * tests replace the server and nothing above it. Blocs made here share one repository, and
 * therefore one client and one request log. Tests set replies on the service, drive a bloc or the
 * repository, then read back what was sent.
 */
#pragma once

#include <memory>
#include <optional>

#include "core/network/api_client.h"
#include "features/messages/data/datasources/messages_remote_data_source.h"
#include "features/messages/data/repositories/messages_repository_impl.h"
#include "features/messages/domain/usecases/messages_use_cases.h"
#include "features/messages/presentation/states/chat_bloc.h"
#include "features/messages/presentation/states/messages_inbox_bloc.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"

namespace kiru::test {

inline const QString kMessagesApi = QStringLiteral("/api/messages.php");

// The messages' data layer and state holders wired to a fake web service.
struct MessagesBackend {
    MessagesBackend()
        : store(std::make_shared<InMemorySecureStore>()), api(std::make_shared<ApiClient>(service.url(), store)),
          source(std::make_shared<MessagesRemoteDataSource>(api)),
          repository(std::make_shared<MessagesRepositoryImpl>(source))
    {
    }

    // Each call returns a new bloc with its own state. Without a bookId the chat is about no
    // listing.
    std::shared_ptr<ChatBloc> chat(int userId, std::optional<int> bookId = std::nullopt)
    {
        return std::make_shared<ChatBloc>(std::make_shared<GetChatThreadUseCase>(repository),
                                          std::make_shared<SendChatMessageUseCase>(repository),
                                          std::make_shared<MarkChatReadUseCase>(repository), userId, bookId);
    }

    std::shared_ptr<MessagesInboxBloc> inbox()
    {
        return std::make_shared<MessagesInboxBloc>(std::make_shared<GetConversationsUseCase>(repository));
    }

    // The requests of one action ("conversation", "send", "mark_read"), or
    // of the inbox for an empty one.
    QList<HttpRequest> requests(const QString &action) const
    {
        QList<HttpRequest> matching;
        for (const HttpRequest &request : service.requestsTo(kMessagesApi)) {
            // A GET names its action in the query and a POST in its JSON body. A missing action
            // reads as an empty string, which is how the inbox request is matched.
            const QString asked = request.method == "GET" ? request.queryValue(QStringLiteral("action"))
                                                          : request.json().value(QStringLiteral("action")).toString();
            if (asked == action)
                matching.append(request);
        }
        return matching;
    }

    // Members are initialised in declaration order, and the client needs service.url() and the
    // store, so both must stay above it.
    FakeWebService service;
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<MessagesRemoteDataSource> source;
    std::shared_ptr<MessagesRepositoryImpl> repository;
};

} // namespace kiru::test
