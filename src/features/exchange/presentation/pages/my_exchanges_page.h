#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "features/exchange/domain/entities/exchange_entities.h"
#include "features/exchange/presentation/pages/exchange_list_frame.h"

class QResizeEvent;
class QShowEvent;

namespace kiru {

class MyExchangesBloc;

// The signed-in user's own swap listings in the web service's order: a grid
// of cards from a window width of 900, rows below it, "Add" for a new one.
// F5 reloads.
class MyExchangesPage : public ExchangeListFrame {
    Q_OBJECT
public:
    explicit MyExchangesPage(QWidget *parent = nullptr);
    ~MyExchangesPage() override;

    MyExchangesBloc &bloc() const { return *m_bloc; }
    // The rows on show (narrow windows), in order.
    QList<QWidget *> tiles() const;

    // Whether the list shows a grid: a window at least 900 wide.
    static bool showsGrid(const QWidget *page);
    void refreshQuietly() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void reload();
    void showItems(bool force);
    QWidget *buildGrid();
    QWidget *buildTiles();

    std::shared_ptr<MyExchangesBloc> m_bloc;
    QList<ExchangeListItemEntity> m_shown;
    bool m_shownGrid = false;
};

} // namespace kiru
