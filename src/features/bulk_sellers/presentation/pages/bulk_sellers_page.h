#pragma once

#include <QWidget>
#include <memory>

#include "core/navigation/quiet_refresh.h"
#include "features/community/presentation/states/community_lists_state.h"

class QShowEvent;

namespace kiru {

class CommunityListsBloc;
class KiruAppBar;
class StatusBody;

// "Bulk sellers" (signed in): the sellers holding five or more books, ranked
// by the service, under a header with the totals. A card opens the seller's
// public profile. F5 reloads; shown again after a page it opened changed
// something, it loads again quietly.
class BulkSellersPage : public QWidget, public QuietRefresh {
    Q_OBJECT
public:
    explicit BulkSellersPage(QWidget *parent = nullptr);
    ~BulkSellersPage() override;

    CommunityListsBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }

    // Opens the seller by `id`, else `user_id`; a row without a usable id
    // says so in a snack bar.
    void openSeller(const CommunityListItemEntity &seller);
    void refreshQuietly() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void showSellers(const CommunityListsState &state);

    std::shared_ptr<CommunityListsBloc> m_bloc;
    StatusBody *m_status;
    KiruAppBar *m_appBar;
    std::optional<CommunityListsState> m_shown;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
