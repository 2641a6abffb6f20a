#pragma once

#include <memory>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/selling/presentation/states/my_interests_state.h"

namespace kiru {

class CatalogGridView;
class MyInterestsBloc;
class StatusBody;

// The listings the signed-in user is interested in: a grid of cards on a
// wide window, rows on a narrow one, each opening the listing and offering
// to withdraw the interest. F5 reloads the list; shown again after a page it
// opened changed something, it loads again quietly.
class MyInterestsPage : public AccountPageScaffold, public QuietRefresh {
    Q_OBJECT
public:
    explicit MyInterestsPage(QWidget *parent = nullptr);
    ~MyInterestsPage() override;

    MyInterestsBloc &bloc() const { return *m_bloc; }
    // The grid on show (wide windows), else null.
    CatalogGridView *grid() const;
    void refreshQuietly() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void reload();
    void showItems(const QList<BuyerInterestEntity> &items);
    QWidget *buildGrid(const QList<BuyerInterestEntity> &items);
    QWidget *buildRows(const QList<BuyerInterestEntity> &items);
    void open(int bookId);
    void remove(int bookId);

    std::shared_ptr<MyInterestsBloc> m_bloc;
    StatusBody *m_status;
    MyInterestsState m_previous;
    QList<BuyerInterestEntity> m_shownItems;
    bool m_shownWide = false;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
