#include "features/catalog/presentation/states/authors_bloc.h"

#include "features/catalog/domain/usecases/catalog_use_cases.h"

namespace kiru {

AuthorsState AuthorsState::copyWith(AuthorsStatus next, QString nextSearch,
                                    std::optional<QList<AuthorListItemEntity>> newItems,
                                    std::optional<QString> message) const
{
    AuthorsState copy;
    copy.status = next;
    copy.search = std::move(nextSearch);
    copy.items = newItems ? std::move(*newItems) : QList<AuthorListItemEntity>(items);
    copy.errorMessage = std::move(message);
    return copy;
}

AuthorsBloc::AuthorsBloc(std::shared_ptr<GetAuthorsUseCase> getAuthors) : m_getAuthors(std::move(getAuthors)) {}

void AuthorsBloc::handle(AuthorsEvent event)
{
    std::visit([this](auto &request) { load(request.search); }, event);
}

QCoro::Task<> AuthorsBloc::load(QString search)
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    emit(state().copyWith(AuthorsStatus::Loading, search));

    std::optional<QString> text;
    if (!search.isEmpty())
        text = search;
    const Result<QList<AuthorListItemEntity>> result = co_await m_getAuthors->call(text);
    if (!ticket.isCurrent())
        co_return;
    if (result.isLeft())
        emit(state().copyWith(AuthorsStatus::Failure, search, std::nullopt, result.left().message));
    else
        emit(state().copyWith(AuthorsStatus::Success, search, result.right()));
}

} // namespace kiru
