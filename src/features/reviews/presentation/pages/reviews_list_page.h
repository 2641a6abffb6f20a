#pragma once

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <memory>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/filters/list_filter.h"
#include "features/reviews/presentation/pages/reviews_visible.h"
#include "features/reviews/presentation/states/reviews_state.h"

class QShowEvent;
class QVBoxLayout;

namespace kiru {

class FilterableListScaffold;
class ReviewsBloc;
class StatusBody;

// Every book review, searched, filtered and sorted on the page; "Reviewer
// Studio" and "Write" (both behind sign-in) in the app bar. A tap opens a
// review; F5 reloads; shown again after a page it opened changed something,
// it loads again quietly. Open to guests.
class ReviewsListPage : public QWidget, public QuietRefresh {
    Q_OBJECT
public:
    explicit ReviewsListPage(QWidget *parent = nullptr);
    ~ReviewsListPage() override;

    ReviewsBloc &bloc() const { return *m_bloc; }
    FilterableListScaffold *scaffold() const { return m_scaffold; }
    StatusBody *statusBody() const { return m_status; }
    // Tiles are built in batches as the list scrolls; this many at first.
    static constexpr int kTileBatch = 40;
    int builtTileCount() const { return m_builtTiles; }
    void refreshQuietly() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void reload();
    void showReviews(const QList<ReviewEntity> &visible);
    void addTiles();

    std::shared_ptr<ReviewsBloc> m_bloc;
    FilterableListScaffold *m_scaffold;
    StatusBody *m_status;
    ReviewsVisible m_reviews;
    QList<ReviewEntity> m_shown;
    QPointer<QScrollArea> m_list;
    QVBoxLayout *m_listColumn = nullptr;
    int m_builtTiles = 0;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
