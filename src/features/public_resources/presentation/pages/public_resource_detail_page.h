#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/public_resources/domain/public_resource.h"
#include "features/public_resources/presentation/widgets/youtube_resource_player.h"

namespace kiru {

class PublicResourcesRepositoryImpl;
class RouteAwareObserver;
class StatusBody;

// One community resource: its video area, where it comes from, its type and
// language, the description and the authors and books it is about.
class PublicResourceDetailPage : public AccountPageScaffold {
    Q_OBJECT
public:
    // `observer` watches the stack the page is on, so the player stops when
    // another page covers it.
    PublicResourceDetailPage(int id, std::shared_ptr<RouteAwareObserver> observer, QWidget *parent = nullptr);

    int resourceId() const { return m_id; }
    // Null until the resource is shown.
    YoutubeResourcePlayer *player() const { return m_player; }

private:
    QCoro::Task<> load();
    void showResource(const PublicResource &resource);

    int m_id;
    std::shared_ptr<RouteAwareObserver> m_observer;
    std::shared_ptr<PublicResourcesRepositoryImpl> m_repository;
    StatusBody *m_status;
    QPointer<YoutubeResourcePlayer> m_player;
    int m_request = 0;
};

} // namespace kiru
