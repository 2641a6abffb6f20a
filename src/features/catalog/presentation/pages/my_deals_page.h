#pragma once

#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/catalog/presentation/states/deals_bloc.h"

class QPushButton;

namespace kiru {

class StatusBody;

// The deals the user takes part in; an open deal can be completed or
// cancelled, after which the list is read again. A deal with a listing
// opens it. F5 reloads; shown again after a page it opened changed
// something, the list loads again quietly.
class MyDealsPage : public AccountPageScaffold, public QuietRefresh {
    Q_OBJECT
public:
    explicit MyDealsPage(QWidget *parent = nullptr);
    ~MyDealsPage() override;

    DealsBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    // The deal cards on show, in order.
    QList<QWidget *> dealCards() const;

    // Whether a deal still takes "Complete" and "Cancel".
    static bool isOpenDeal(const DealEntity &deal);
    void refreshQuietly() override;

private:
    void render();
    QWidget *buildList(const QList<DealEntity> &deals);
    QWidget *dealCard(const DealEntity &deal);
    void reload();

    std::shared_ptr<DealsBloc> m_bloc;
    StatusBody *m_status;
    QList<QPointer<QWidget>> m_cards;
    QList<DealEntity> m_shown;
    std::optional<QString> m_shownUpdateError;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
