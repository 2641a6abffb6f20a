#pragma once

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <memory>

#include "core/widgets/filters/list_filter.h"
#include "features/community/presentation/pages/reviews_visible.h"
#include "features/community/presentation/states/reviews_state.h"

class QShowEvent;
class QVBoxLayout;

namespace kiru {

class FilterableListScaffold;
class ReviewsBloc;
class StatusBody;

// Every book review, searched, filtered and sorted on the page; "Reviewer
// Studio" and "Write" (both behind sign-in) in the app bar. A tap opens a
// review; F5 reloads. Open to guests.
class ReviewsListPage : public QWidget {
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
};

} // namespace kiru
