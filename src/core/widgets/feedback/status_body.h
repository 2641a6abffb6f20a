#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/widgets/feedback/loading_view.h"

class QVBoxLayout;

namespace kiru {

// What the body of a loading screen shows.
enum class BodyStatus { none, loading, failure, empty, content };

// The body of a screen that loads its data: the one place that switches
// between the loading skeleton, the error view with its "Retry", the empty
// view and the screen's own content. A page maps its state holder's status
// to one call per state change; asking for the status already on show
// keeps its view (a failure only takes the new message), so views are not
// rebuilt and the content keeps its scroll position.
class StatusBody : public QWidget {
    Q_OBJECT
public:
    // `retry` runs when the error view's "Retry" is pressed (the page's
    // reload); the loading view draws `loading`.
    explicit StatusBody(LoadingVariant loading, std::function<void()> retry, QWidget *parent = nullptr);

    void showLoading();
    void showFailure(const QString &message);
    void showEmpty(const QString &message, std::optional<char16_t> icon = std::nullopt);
    // Shows the screen's content; the body takes it and lets the content
    // shown before go. Null when the owner draws the content itself (a grid
    // that places its cards): the body then shows nothing.
    void showContent(QWidget *content);
    // Like showContent, for content loaded again in place of the content on
    // show (a list that reloaded quietly, after an action on one of its
    // cards): when both scroll, the new one starts where the old one was
    // scrolled to. The item that had the focus (markListItem) keeps its
    // place on screen and gets the focus back, on the same control when the
    // new item has it; an item that left the list gives it to the item now
    // nearest its place.
    void showContentInPlace(QWidget *content);

    BodyStatus status() const { return m_status; }
    // The view on show: the LoadingView, ErrorView or EmptyView, or the
    // content (null while none is given).
    QWidget *view() const { return m_view; }

Q_SIGNALS:
    // Another view is on show (the old one is deleted later).
    void viewChanged(QWidget *view);

private:
    // Who gives the focus to the new view when the old one had it.
    enum class FocusHandOn { byPlace, byCaller };
    void replaceView(BodyStatus status, QWidget *view, FocusHandOn handOn = FocusHandOn::byPlace);

    LoadingVariant m_loading;
    std::function<void()> m_retry;
    QVBoxLayout *m_column;
    BodyStatus m_status = BodyStatus::none;
    QPointer<QWidget> m_view;
};

// Marks `item`, a row or card of a list's content, as the one of the item
// that `key` names (its id), so the list loaded again finds it
// (StatusBody::showContentInPlace). Cards a grid recycles are marked again
// when they are bound.
void markListItem(QWidget *item, const QString &key);

} // namespace kiru
