/*
 * Turns load and refresh events into one author search, run by the load() of ListHolder. The
 * search text is kept in the state, where the next request is compared with it.
 */
#include "features/catalog/presentation/states/authors_bloc.h"

#include "features/catalog/domain/usecases/catalog_use_cases.h"

namespace kiru {

AuthorsBloc::AuthorsBloc(std::shared_ptr<GetAuthorsUseCase> getAuthors)
    : ListHolder({AuthorsStatus::Loading, AuthorsStatus::Success, AuthorsStatus::Failure}),
      m_getAuthors(std::move(getAuthors))
{
}

void AuthorsBloc::handle(AuthorsEvent event)
{
    std::visit(Overloaded{
                   [this](AuthorsLoadRequested &request) { loadAuthors(request.search, false); },
                   [this](AuthorsRefreshRequested &request) { loadAuthors(request.search, request.quiet); },
               },
               event);
}

void AuthorsBloc::loadAuthors(const QString &search, bool quiet)
{
    // Must run before load(), which takes the new text into the state. With "an" in the state, a
    // request for "ann" cancels, while "an" again does not.
    if (search != state().search)
        cancelLoads();
    // An empty search is passed on as no value, not as an empty string.
    std::optional<QString> text;
    if (!search.isEmpty())
        text = search;
    load(
        quiet, [getAuthors = m_getAuthors, text] { return getAuthors->call(text); },
        [search](AuthorsState &shown, const QList<AuthorListItemEntity> &authors) {
            shown.items = authors;
            shown.search = search;
        },
        [search](AuthorsState &loading) { loading.search = search; });
}

} // namespace kiru
