/*
 * Shows a panel over a dimmed window and keeps the keyboard inside it until it closes. An
 * animation drives one fraction from 0 to 1, from which both the panel's position and the
 * backdrop's darkness follow; a filter on the window repeats the placement when it is resized.
 * Escape and clicks beside the panel end in the same close call, which reports the dismissal,
 * hides the sheet and returns the focus.
 */
#include "core/widgets/modal_bottom_sheet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include "core/widgets/kit_accessibility.h"

namespace kiru {

namespace {
constexpr int kMaxWidth = 640;
constexpr int kTopMargin = 24;
} // namespace

ModalBottomSheet *ModalBottomSheet::open(QWidget *context, QWidget *panel)
{
    QWidget *window = context ? context->window() : nullptr;
    auto *sheet = new ModalBottomSheet(window, panel);
    sheet->show();
    sheet->raise();
    // The sheet is modal: the keyboard goes into it at once.
    QWidget *first = firstFocusableIn(panel);
    (first ? first : sheet)->setFocus(Qt::OtherFocusReason);
    return sheet;
}

ModalBottomSheet::ModalBottomSheet(QWidget *window, QWidget *panel)
    : QWidget(window), m_window(window), m_panel(panel), m_slide(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("modalBottomSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleRole(this, QAccessible::Dialog);
    setAccessibleName(panel->accessibleName());
    // Noted before open() moves the focus into the sheet, while the focused widget is still the
    // one to go back to.
    m_return = FocusReturn(QApplication::focusWidget());
    setFocusPolicy(Qt::StrongFocus);
    panel->setParent(this);
    if (window)
        window->installEventFilter(this);
    m_slide->setDuration(220);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toReal();
        place();
        update();
    });
    place();
    m_slide->start();
}

void ModalBottomSheet::close(bool accepted)
{
    if (m_closing)
        return;
    // Set before dismissed() goes out, so a slot that calls close() again returns at once.
    m_closing = true;
    if (m_window)
        m_window->removeEventFilter(this);
    if (!accepted)
        Q_EMIT dismissed();
    hide();
    // Deferred, as close() may be running inside this sheet's own key or mouse handler.
    deleteLater();
    // Back to the control that opened the sheet, and again once the answer
    // has been acted on (it may disable that control or build its view
    // again).
    m_return.restore();
    // Bound to qApp with a copy of m_return, because the sheet may be deleted before the timer
    // fires.
    QTimer::singleShot(0, qApp, [back = m_return] { back.restore(); });
}

void ModalBottomSheet::place()
{
    if (!m_window)
        return;
    setGeometry(m_window->rect());
    const int width = qMin(kMaxWidth, this->width());
    // The floor of 120 wins in windows lower than 144.
    const int maxHeight = qMax(120, height() - kTopMargin);
    const int wanted = m_panel->hasHeightForWidth() ? m_panel->heightForWidth(width) : m_panel->sizeHint().height();
    const int panelHeight = qMin(maxHeight, qMax(wanted, m_panel->minimumSizeHint().height()));
    // A 300 high panel in an 800 high sheet has its top at 800 when m_shown is 0, at 650 halfway
    // and at 500 when fully shown.
    const int top = height() - int(panelHeight * m_shown);
    m_panel->setGeometry((this->width() - width) / 2, top, width, panelHeight);
}

void ModalBottomSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, int(0.4 * 255 * m_shown)));
}

void ModalBottomSheet::mousePressEvent(QMouseEvent *event)
{
    // Clicks that the panel leaves unhandled arrive here too, hence the test of the position.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close(false);
}

bool ModalBottomSheet::event(QEvent *event)
{
    // Esc closes the sheet before any shortcut sees it.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Escape as an ordinary key press, which
        // keyPressEvent turns into close(false).
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ModalBottomSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ModalBottomSheet::focusNextPrevChild(bool next)
{
    QWidget *start = QApplication::focusWidget();
    if (!start)
        start = this;
    // The focus chain is a ring through the whole window: walk it until the
    // next focusable widget inside the sheet.
    for (QWidget *candidate = start;;) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        // Back at the start with no other candidate: true keeps the focus where it is.
        if (candidate == start)
            return true;
        if (m_panel->isAncestorOf(candidate) && candidate->isVisibleTo(this) && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

bool ModalBottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

} // namespace kiru

#include "moc_modal_bottom_sheet.cpp"
