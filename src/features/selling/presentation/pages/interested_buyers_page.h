#pragma once

#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/selling/presentation/states/interested_buyers_state.h"

namespace kiru {

class InterestedBuyersBloc;
class StatusBody;

// The buyers interested in the seller's listings (or in one listing, given
// its id), with ways to reach each: call, SMS and the in-app chat. F5
// reloads the list; shown again after a page it opened changed something,
// it loads again quietly.
class InterestedBuyersPage : public AccountPageScaffold, public QuietRefresh {
    Q_OBJECT
public:
    explicit InterestedBuyersPage(std::optional<int> bookId, QWidget *parent = nullptr);
    ~InterestedBuyersPage() override;

    InterestedBuyersBloc &bloc() const { return *m_bloc; }
    std::optional<int> bookId() const { return m_bookId; }
    // The buyer rows on show.
    QList<QWidget *> tiles() const;
    void refreshQuietly() override;

private:
    void render();
    void reload();
    QWidget *buyerTile(const InterestedBuyerEntity &buyer);
    void dial(const QString &scheme, const QString &phone);

    std::optional<int> m_bookId;
    std::shared_ptr<InterestedBuyersBloc> m_bloc;
    StatusBody *m_status;
    QList<QPointer<QWidget>> m_tiles;
    QList<InterestedBuyerEntity> m_shownItems;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
