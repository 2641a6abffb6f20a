#pragma once

#include <QWidget>
#include <memory>

#include "features/community/presentation/states/community_lists_state.h"

class QShowEvent;

namespace kiru {

class CommunityListsBloc;
class KiruAppBar;
class StatusBody;

// "Bulk sellers" (signed in): the sellers holding five or more books, ranked
// by the service, under a header with the totals. A card opens the seller's
// public profile. F5 reloads.
class BulkSellersPage : public QWidget {
    Q_OBJECT
public:
    explicit BulkSellersPage(QWidget *parent = nullptr);
    ~BulkSellersPage() override;

    CommunityListsBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }

    // Opens the seller by `id`, else `user_id`; a row without a usable id
    // says so in a snack bar.
    void openSeller(const CommunityListItemEntity &seller);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void showSellers(const CommunityListsState &state);

    std::shared_ptr<CommunityListsBloc> m_bloc;
    StatusBody *m_status;
    KiruAppBar *m_appBar;
    std::optional<CommunityListsState> m_shown;
};

} // namespace kiru
