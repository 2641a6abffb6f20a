/*
 * Loads a filtered resource list page by page and publishes each step as a state. load() emits a
 * busy copy of the current state, awaits the repository, then emits either the merged result or
 * the earlier state with an error, so a failure loses no items already received. Once the cubit is
 * closed, a late answer emits nothing.
 */
#include "features/public_resources/presentation/states/public_resources_cubit.h"

#include <QHash>

#include "core/utils/logging.h"
#include "features/public_resources/data/public_resources_repository.h"

namespace kiru {

// Keeps the order of first appearance and lets later data win: kept ids 1, 2 and received ids 2, 3
// give 1, 2, 3, with the received version of 2 in its old place.
QList<PublicResource> mergeResourcesById(const QList<PublicResource> &kept, const QList<PublicResource> &received)
{
    QList<PublicResource> merged;
    merged.reserve(kept.size() + received.size());
    QHash<int, qsizetype> positions;
    for (const QList<PublicResource> *source : {&kept, &received}) {
        for (const PublicResource &resource : *source) {
            const auto found = positions.constFind(resource.resourceId);
            if (found != positions.constEnd()) {
                merged[*found] = resource;
                continue;
            }
            positions.insert(resource.resourceId, merged.size());
            merged.append(resource);
        }
    }
    return merged;
}

PublicResourcesCubit::PublicResourcesCubit(std::shared_ptr<PublicResourcesRepositoryImpl> repository,
                                           PublicResourceFilter filter)
    : m_repository(std::move(repository)), m_filter(std::move(filter))
{
}

QCoro::Task<> PublicResourcesCubit::load(bool more)
{
    auto self = keepAlive();
    const PublicResourcesState before = state();
    if (before.loading || (more && !before.hasMore))
        co_return;
    PublicResourcesState busy = before;
    busy.loading = true;
    busy.error.reset();
    emit(busy);

    const int page = more ? before.page + 1 : 1;
    std::optional<PublicResourcePage> received;
    try {
        received = co_await m_repository->list(m_filter, page);
    } catch (...) {
        logSwallowed(lcNet, "could not load community resources");
    }
    if (isClosed())
        co_return;
    if (!received) {
        PublicResourcesState failed = before;
        failed.loading = false;
        failed.error = QString::fromLatin1(kLoadFailedMessage);
        emit(failed);
        co_return;
    }
    PublicResourcesState loaded;
    // An answer that is not enabled leaves the list empty. A reload merges into an empty list, so
    // its items replace the old ones.
    if (received->enabled)
        loaded.items = mergeResourcesById(more ? before.items : QList<PublicResource>{}, received->items);
    loaded.loading = false;
    loaded.enabled = received->enabled;
    loaded.hasMore = received->enabled && received->hasMore;
    loaded.page = received->page;
    emit(loaded);
}

} // namespace kiru

#include "moc_public_resources_cubit.cpp"
