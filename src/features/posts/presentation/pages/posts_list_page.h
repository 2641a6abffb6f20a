#pragma once

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <memory>

#include "core/navigation/quiet_refresh.h"
#include "features/posts/presentation/states/posts_state.h"

class QShowEvent;
class QVBoxLayout;

namespace kiru {

class CircularProgress;
class FilterableListScaffold;
class PostFeedCard;
class PostsBloc;
class StatusBody;

// The posts feed, 20 a page, searched, filtered and sorted on the page over
// the posts loaded so far. The next page is asked for near the end of the
// list (or when the list does not fill the view). Cards are built as the
// list scrolls and updated in place after a like or a follow. "New post"
// goes through sign-in; F5 reloads, keeping the posts shown, and so does
// coming back after a page it opened changed something. Open to guests.
class PostsListPage : public QWidget, public QuietRefresh {
    Q_OBJECT
public:
    explicit PostsListPage(QWidget *parent = nullptr);
    ~PostsListPage() override;

    // Cards are built as they come into view: this many at a time, when
    // the end of those built is less than a view's height away. A card with
    // a picture is about a view tall, and building one with its layout and
    // first paint costs several milliseconds: a page's twenty at once froze
    // a frame for far longer than one.
    static constexpr int kCardBatch = 3;
    // The feed's column: at most this wide, centred, its cards this far apart.
    static constexpr int kFeedMaxWidth = 640;
    static constexpr int kCardGap = 10;
    // The next page is asked for this close to the end of the list.
    static constexpr int kLoadMoreExtent = 240;

    PostsBloc &bloc() const { return *m_bloc; }
    FilterableListScaffold *scaffold() const { return m_scaffold; }
    StatusBody *statusBody() const { return m_status; }
    QList<PostFeedCard *> cards() const { return m_cards; }
    void refreshQuietly() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void reactToMessages(const PostsState &state);
    void showPosts(const QList<PostRef> &visible, const PostsState &state);
    void buildList();
    void addCards();
    // Builds more cards when the end of those built is near the view.
    bool buildNearView();
    void nearEndCheck();
    PostFeedCard *makeCard(const PostRef &post);
    void like(int postId);
    void follow(int userId, int postId);

    std::shared_ptr<PostsBloc> m_bloc;
    FilterableListScaffold *m_scaffold;
    StatusBody *m_status;
    QPointer<QScrollArea> m_list;
    QVBoxLayout *m_listColumn = nullptr;
    CircularProgress *m_moreProgress = nullptr;
    QList<PostRef> m_shown;
    QList<PostFeedCard *> m_cards;
    std::optional<QString> m_shownActionMessage;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
