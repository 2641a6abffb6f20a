#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/public_resources/domain/public_resource.h"
#include "features/public_resources/presentation/pages/public_resources_page.h"

namespace kiru {

class AccountPageScaffold;
class PublicResourcesRepositoryImpl;
class StatusBody;

// A venue or an organisation with the resources it published: its own
// header above the resource list narrowed to it, which shares this page's
// repository.
class PublicResourceProfilePage : public QWidget {
    Q_OBJECT
public:
    PublicResourceProfilePage(int id, bool isVenue, QWidget *parent = nullptr);

    // Null until the profile is shown.
    PublicResourcesPage *list() const { return m_list; }

private:
    QCoro::Task<> load();
    void showProfile(const PublicResourceProfile &profile);
    QWidget *buildHeader(const PublicResourceProfile &profile);

    int m_id;
    bool m_isVenue;
    std::shared_ptr<PublicResourcesRepositoryImpl> m_repository;
    AccountPageScaffold *m_frame;
    StatusBody *m_status;
    QPointer<PublicResourcesPage> m_list;
    int m_request = 0;
};

} // namespace kiru
