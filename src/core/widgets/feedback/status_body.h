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
    // cards): the user keeps their place in it (ListPlace: the scroll, the
    // item that had the focus).
    void showContentInPlace(QWidget *content);

    BodyStatus status() const { return m_status; }
    // The view on show: the LoadingView, ErrorView or EmptyView, or the
    // content (null while none is given).
    QWidget *view() const { return m_view; }

Q_SIGNALS:
    // Another view is on show (the old one is deleted later).
    void viewChanged(QWidget *view);

private:
    void replaceView(BodyStatus status, QWidget *view);

    LoadingVariant m_loading;
    std::function<void()> m_retry;
    QVBoxLayout *m_column;
    BodyStatus m_status = BodyStatus::none;
    QPointer<QWidget> m_view;
};

} // namespace kiru
