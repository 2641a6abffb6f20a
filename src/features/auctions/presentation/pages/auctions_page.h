#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/filters/list_filter.h"
#include "features/auctions/presentation/states/auctions_state.h"

class QPushButton;
class QShowEvent;

namespace kiru {

class AuctionsBloc;
class FilterableListScaffold;
class StatusBody;

// The auctions a filter lets through, in its order: searched by title and
// author, the price being the highest bid when above 0 (else the starting
// price), "I have bid on" meaning the user has a bid of their own.
QList<AuctionEntity> visibleAuctions(const QList<AuctionEntity> &items, const ListFilter &filter,
                                     const QDateTime &now = QDateTime::currentDateTime());

// "Book auctions" (open to guests): the auctions searched, filtered and
// sorted on the page, each with a "Bid" that asks for the amount in a
// dialog (the highest bid plus 10 to start with). The outcome shows in a
// snack bar; an accepted bid reloads the list behind the auctions shown. F5
// reloads.
class AuctionsPage : public QWidget {
    Q_OBJECT
public:
    explicit AuctionsPage(QWidget *parent = nullptr);
    ~AuctionsPage() override;

    AuctionsBloc &bloc() const { return *m_bloc; }
    FilterableListScaffold *scaffold() const { return m_scaffold; }
    StatusBody *statusBody() const { return m_status; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void showAuctions(const QList<AuctionEntity> &visible);
    QCoro::Task<> bid(AuctionEntity auction);

    std::shared_ptr<AuctionsBloc> m_bloc;
    FilterableListScaffold *m_scaffold;
    StatusBody *m_status;
    QList<AuctionEntity> m_shown;
    QList<QPointer<QPushButton>> m_bidButtons;
    std::optional<QString> m_shownActionMessage;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
