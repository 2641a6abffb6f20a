#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/public_resources/domain/public_resource.h"

namespace kiru {

class PublicResourcesRepositoryImpl;

struct PublicResourcesState {
    QList<PublicResource> items;
    bool loading = false;
    bool enabled = true;
    bool hasMore = false;
    // The last page received.
    int page = 0;
    std::optional<QString> error;

    bool operator==(const PublicResourcesState &) const = default;
};

// One resource list for one filter, paged by 12. A load while another runs
// is ignored, so refresh, retry and load-more never overlap.
class PublicResourcesCubit : public Cubit<PublicResourcesState> {
    Q_OBJECT
public:
    static constexpr const char *kLoadFailedMessage = "Could not load community resources. Please try again.";

    PublicResourcesCubit(std::shared_ptr<PublicResourcesRepositoryImpl> repository, PublicResourceFilter filter);

    const PublicResourceFilter &filter() const { return m_filter; }

    // Page 1 anew (`more` false), or the page after the last one received.
    QCoro::Task<> load(bool more = false);

private:
    std::shared_ptr<PublicResourcesRepositoryImpl> m_repository;
    PublicResourceFilter m_filter;
};

// The items of a list after a page arrived: the items kept (none for a new
// first page), then the new ones; an id already listed keeps its place and
// takes the newer data.
QList<PublicResource> mergeResourcesById(const QList<PublicResource> &kept, const QList<PublicResource> &received);

} // namespace kiru
