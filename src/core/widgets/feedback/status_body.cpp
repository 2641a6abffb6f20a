#include "core/widgets/feedback/status_body.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <optional>

#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/list_place.h"
#include "core/widgets/focus_return.h"
#include "core/widgets/kit_accessibility.h"

namespace kiru {

StatusBody::StatusBody(LoadingVariant loading, std::function<void()> retry, QWidget *parent)
    : QWidget(parent), m_loading(loading), m_retry(std::move(retry)), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("statusBody"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

void StatusBody::showLoading()
{
    if (m_status != BodyStatus::loading)
        replaceView(BodyStatus::loading, new LoadingView(m_loading));
}

void StatusBody::showFailure(const QString &message)
{
    if (m_status == BodyStatus::failure) {
        static_cast<ErrorView *>(m_view.data())->setMessage(message);
        return;
    }
    replaceView(BodyStatus::failure, new ErrorView(message, m_retry));
}

void StatusBody::showEmpty(const QString &message, std::optional<char16_t> icon)
{
    if (m_status == BodyStatus::empty && static_cast<EmptyView *>(m_view.data())->message() == message)
        return;
    replaceView(BodyStatus::empty, new EmptyView(message, icon));
}

void StatusBody::showContent(QWidget *content)
{
    if (m_status == BodyStatus::content && m_view == content)
        return;
    replaceView(BodyStatus::content, content);
}

void StatusBody::showContentInPlace(QWidget *content)
{
    if (m_status == BodyStatus::content && m_view == content)
        return;
    const ListPlace place = m_status == BodyStatus::content ? ListPlace::take(m_view, this) : ListPlace();
    showContent(content);
    place.restoreIn(content);
}

namespace {

void focusNewStatusView(QWidget *view, std::optional<QPoint> place)
{
    // The control where the focused one was (the same card in a list
    // loaded again), else its first control, else the view itself until a
    // control shows in it (a page fills parts of its view after showing
    // it), so a screen reader reads where the user now is and the keys stay
    // on this page. Controls take their places once the view is laid out.
    QWidget *first = place ? nullptr : firstFocusableIn(view);
    if (first) {
        first->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Meanwhile on the page's title, which a screen reader can read, not on
    // the view, which it cannot.
    QWidget *page = pageAround(view);
    QLabel *title = page ? pageTitleLabel(page) : nullptr;
    holdFocusUntilAControlShows(view, nullptr, place, title && title->isVisible() ? title : nullptr);
}

} // namespace

void StatusBody::replaceView(BodyStatus status, QWidget *view)
{
    QPointer<QWidget> old = m_view;
    // A control of the old view that had the focus (the one that acted)
    // hands it to the new view before it goes; left to Qt, the focus would
    // jump to the window's first control, the page bar, where Space leaves
    // the page.
    QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = old && focus && (focus == old || old->isAncestorOf(focus));
    std::optional<QPoint> place;
    if (hadFocus && focus != old)
        place = focus->mapTo(old.data(), focus->rect().center());
    m_status = status;
    m_view = view;
    if (view) {
        m_column->addWidget(view, 1);
        // At once, not when the layout gets to it: the page may read it.
        view->show();
        if (hadFocus)
            focusNewStatusView(view, place);
    } else if (hadFocus) {
        setFocus(Qt::OtherFocusReason);
    }
    if (old) {
        // Later: the old view may be the sender of what changed the status
        // (the error view's "Retry").
        old->hide();
        old->deleteLater();
    }
    Q_EMIT viewChanged(view);
}

} // namespace kiru

#include "moc_status_body.cpp"
