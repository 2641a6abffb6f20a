#pragma once

#include <memory>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/selling/presentation/states/seller_dashboard_state.h"

namespace kiru {

class SellerDashboardBloc;
class StatusBody;

// The seller's marketplace at a glance: four counts and the shortcuts to the
// seller tools and the areas around them. F5 reloads the counts; shown
// again after a page it opened changed something, they load again quietly.
class DashboardPage : public AccountPageScaffold, public QuietRefresh {
    Q_OBJECT
public:
    explicit DashboardPage(QWidget *parent = nullptr);
    ~DashboardPage() override;

    SellerDashboardBloc &bloc() const { return *m_bloc; }

    struct Shortcut {
        QString label;
        char16_t icon;
        QString location;
    };
    // The shortcut tiles, in the order shown.
    static QList<Shortcut> shortcuts();
    void refreshQuietly() override;

private:
    void render();
    void reload();
    QWidget *buildContent(const SellerDashboardCounts &counts);

    std::shared_ptr<SellerDashboardBloc> m_bloc;
    StatusBody *m_status;
    std::optional<SellerDashboardCounts> m_shownCounts;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
