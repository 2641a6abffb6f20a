/*
 * Loads one author by id and publishes each step as a new state. Load and refresh events take the
 * same path: a ticket is drawn, Loading is emitted, the use case is awaited, and settledReload
 * decides which state, if any, follows.
 */
#include "features/catalog/presentation/states/author_detail_bloc.h"

#include "core/state/settled_reload.h"
#include "features/catalog/domain/usecases/catalog_use_cases.h"

namespace kiru {

AuthorDetailState AuthorDetailState::copyWith(AuthorDetailStatus next, int nextAuthorId,
                                              std::optional<AuthorDetailEntity> newAuthor,
                                              std::optional<QString> message) const
{
    AuthorDetailState copy;
    copy.status = next;
    copy.authorId = nextAuthorId;
    // The author already held is carried over, so Loading and Failure states can still hold one.
    if (newAuthor)
        copy.author = std::move(newAuthor);
    else
        copy.author = author;
    copy.errorMessage = std::move(message);
    copy.refreshNotice = refreshNotice;
    return copy;
}

AuthorDetailBloc::AuthorDetailBloc(std::shared_ptr<GetAuthorDetailUseCase> getAuthor)
    : m_getAuthor(std::move(getAuthor))
{
}

void AuthorDetailBloc::handle(AuthorDetailEvent event)
{
    std::visit([this](auto &request) { load(request.authorId); }, event);
}

QCoro::Task<> AuthorDetailBloc::load(int authorId)
{
    if (authorId <= 0)
        co_return;
    // Held across the co_await, because the code after it still reads state() and emits.
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    emit(state().copyWith(AuthorDetailStatus::Loading, authorId));

    const Result<AuthorDetailEntity> result = co_await m_getAuthor->call(authorId);
    // state() is read after the wait. This load set Loading itself, so Success here means another
    // load finished in the meantime.
    const auto next = settledReload(
        ticket, result, state(), state().status == AuthorDetailStatus::Success,
        [authorId](AuthorDetailState &shown, const AuthorDetailEntity &author) {
            shown = shown.copyWith(AuthorDetailStatus::Success, authorId, author);
        },
        [authorId](AuthorDetailState &shown, const QString &message) {
            shown = shown.copyWith(AuthorDetailStatus::Failure, authorId, std::nullopt, message);
        });
    // An empty result means there is nothing to emit for this answer.
    if (next)
        emit(*next);
}

} // namespace kiru
