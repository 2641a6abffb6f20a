#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/widgets/filters/list_filter.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/lottery/presentation/states/lottery_state.h"

class QPushButton;
class QShowEvent;
class QStackedWidget;
class QTabBar;

namespace kiru {

class BatchedColumn;
class FilterableListScaffold;
class LotteryBloc;
class StatusBody;

// 0 for an open draw, 1 for an upcoming one, 2 for every other.
int lotteryDrawPriority(const LotteryDrawEntity &draw);
// The draws a filter lets through, open draws first, then upcoming ones,
// then the rest, newest `createdAt` first within each (draws without a date
// last). The query searches
// the draw and prize names, the author and the winner; the status "drawn"
// also keeps completed draws; the ticket flag keeps draws the user holds a
// ticket for.
QList<LotteryDrawEntity> visibleLotteryDraws(const QList<LotteryDrawEntity> &draws, const ListFilter &filter);

// The draws tab's tiles in a scrolling column, built a batch at a time as
// the list scrolls (a draw tile is about 200 high: ten fill a tall window).
inline constexpr int kLotteryDrawBatch = 10;
BatchedColumn *lotteryDrawColumn(const ScrollColumn &list, int count, std::function<QWidget *(int)> tile);

// "Free book giveaways" (signed in): the "Draws" tab, searched and filtered
// on the page, and "My tickets". "Book free ticket" books at once (a
// signed-out user is sent to sign-in) and disables every booking button
// until the answer; the outcome shows in a snack bar and the feed reloads
// behind the draws shown.
// A tapped draw opens its detail page. F5 reloads.
class LotteryPage : public QWidget {
    Q_OBJECT
public:
    explicit LotteryPage(QWidget *parent = nullptr);
    ~LotteryPage() override;

    LotteryBloc &bloc() const { return *m_bloc; }
    FilterableListScaffold *scaffold() const { return m_scaffold; }
    StatusBody *statusBody() const { return m_status; }
    QTabBar *tabs() const { return m_tabs; }

    // Books a ticket in the draw, or sends a signed-out user to sign-in.
    void buy(int drawId);
    // Opens a draw's detail page.
    void openDraw(const LotteryDrawEntity &draw);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void showTabs();
    void showDraws(const QList<LotteryDrawEntity> &visible);
    void showTickets(const LotteryTicketsResult &tickets);
    QWidget *drawTile(const LotteryDrawEntity &draw);
    void reload();

    std::shared_ptr<LotteryBloc> m_bloc;
    QTabBar *m_tabs;
    FilterableListScaffold *m_scaffold;
    StatusBody *m_status;
    QPointer<QStackedWidget> m_pages;
    std::optional<QList<LotteryDrawEntity>> m_shownDraws;
    std::optional<LotteryTicketsResult> m_shownTickets;
    bool m_shownEmptyFeed = false;
    // The draws' column on show and the criteria it was made for.
    QPointer<BatchedColumn> m_drawTiles;
    ListFilter m_drawsFilter;
    QList<QPointer<QPushButton>> m_bookButtons;
    std::optional<QString> m_shownActionMessage;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
