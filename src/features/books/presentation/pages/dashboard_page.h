#pragma once

#include <memory>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/books/presentation/states/seller_dashboard_state.h"

namespace kiru {

class SellerDashboardBloc;
class StatusBody;

// The seller's marketplace at a glance: four counts and the shortcuts to the
// seller tools and the areas around them. F5 reloads the counts.
class DashboardPage : public AccountPageScaffold {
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

private:
    void render();
    void reload();
    QWidget *buildContent(const SellerDashboardCounts &counts);

    std::shared_ptr<SellerDashboardBloc> m_bloc;
    StatusBody *m_status;
    std::optional<SellerDashboardCounts> m_shownCounts;
};

} // namespace kiru
