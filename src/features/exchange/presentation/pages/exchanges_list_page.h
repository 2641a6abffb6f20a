#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "core/widgets/filters/list_filter.h"
#include "features/exchange/domain/entities/exchange_entities.h"
#include "features/exchange/presentation/pages/exchange_list_frame.h"

class QPushButton;

namespace kiru {

class ExchangesBloc;

// Every swap listing as cards, searched, filtered and sorted on the page
// (the request carries no criteria), with "Mine" and "List exchange" (both
// through sign-in) in the app bar. F5 reloads.
class ExchangesListPage : public ExchangeListFrame {
    Q_OBJECT
public:
    explicit ExchangesListPage(QWidget *parent = nullptr);
    ~ExchangesListPage() override;

    ExchangesBloc &bloc() const { return *m_bloc; }
    QPushButton *mineButton() const { return m_mine; }
    // The rows on show, in order.
    const QList<ExchangeListItemEntity> &shownItems() const { return m_shown; }

    // The rows a filter lets through, in the order it asks for.
    static QList<ExchangeListItemEntity> visibleExchanges(const QList<ExchangeListItemEntity> &items,
                                                          const ListFilter &filter);
    void refreshQuietly() override;

private:
    void render();
    void reload();
    QWidget *buildGrid();

    std::shared_ptr<ExchangesBloc> m_bloc;
    QPushButton *m_mine;
    QList<ExchangeListItemEntity> m_shown;
    QList<ExchangeListItemEntity> m_loaded; // of the last load rendered
};

} // namespace kiru
