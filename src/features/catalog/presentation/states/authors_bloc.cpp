#include "features/catalog/presentation/states/authors_bloc.h"

#include "core/state/settled_reload.h"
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
    copy.refreshNotice = refreshNotice;
    return copy;
}

AuthorsBloc::AuthorsBloc(std::shared_ptr<GetAuthorsUseCase> getAuthors) : m_getAuthors(std::move(getAuthors)) {}

void AuthorsBloc::handle(AuthorsEvent event)
{
    std::visit(Overloaded{
                   [this](AuthorsLoadRequested &request) { load(request.search, false); },
                   [this](AuthorsRefreshRequested &request) { load(request.search, request.quiet); },
               },
               event);
}

QCoro::Task<> AuthorsBloc::load(QString search, bool quiet)
{
    auto self = keepAlive();
    if (search != state().search)
        m_loads.cancel();
    const LatestRequest::Ticket ticket = m_loads.start();
    if (!(quiet && state().status == AuthorsStatus::Success))
        emit(state().copyWith(AuthorsStatus::Loading, search));

    std::optional<QString> text;
    if (!search.isEmpty())
        text = search;
    const Result<QList<AuthorListItemEntity>> result = co_await m_getAuthors->call(text);
    const auto next = settledReload(
        ticket, result, state(), state().status == AuthorsStatus::Success,
        [&search](AuthorsState &shown, const QList<AuthorListItemEntity> &authors) {
            shown = shown.copyWith(AuthorsStatus::Success, search, authors);
        },
        [&search](AuthorsState &shown, const QString &message) {
            shown = shown.copyWith(AuthorsStatus::Failure, search, std::nullopt, message);
        });
    if (next)
        emit(*next);
}

} // namespace kiru
