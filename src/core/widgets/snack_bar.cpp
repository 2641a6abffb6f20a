#include "core/widgets/snack_bar.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QQueue>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <optional>
#include <utility>

#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/refresh_notice.h"
#include "core/widgets/kit_accessibility.h"

namespace kiru {

namespace {

struct Message {
    QString text;
    int durationMs;
    SnackBarAction action;
    SnackBarTone tone = SnackBarTone::neutral;
};

QRgb snackBarGround(SnackBarTone tone)
{
    switch (tone) {
    case SnackBarTone::success:
        return AppColors::kSuccessGreen;
    case SnackBarTone::error:
        return AppColors::kErrorRed;
    case SnackBarTone::neutral:
        break;
    }
    return AppColors::kInk;
}

// One per window: keeps the queue and the bar on screen, and keeps the bar
// at the bottom centre when the window is resized.
class SnackBarHost : public QObject {
public:
    explicit SnackBarHost(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("kiruSnackBarHost"));
        window->installEventFilter(this);
        // The control that takes the focus while a bar shows (Tab, a view
        // built again with the answer) is kept clear of it.
        connect(qApp, &QApplication::focusChanged, this, [this] {
            if (m_bar)
                scheduleKeepClear();
        });
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { dismiss(); });
    }

    static SnackBarHost *of(QWidget *context, bool create)
    {
        if (!context)
            return nullptr;
        QWidget *window = context->window();
        // Only SnackBarHost objects carry this name.
        auto *host = static_cast<SnackBarHost *>(
            window->findChild<QObject *>(QStringLiteral("kiruSnackBarHost"), Qt::FindDirectChildrenOnly));
        if (!host && create)
            host = new SnackBarHost(window);
        return host;
    }

    void enqueue(Message message)
    {
        m_queue.append(std::move(message));
        if (!m_bar)
            showNext();
    }

    void dismiss()
    {
        m_timer.stop();
        if (m_bar) {
            m_bar->deleteLater();
            m_bar = nullptr;
            m_label = nullptr;
        }
        if (m_action) {
            m_action->deleteLater();
            m_action = nullptr;
        }
        if (!m_queue.isEmpty())
            QTimer::singleShot(0, this, [this] {
                if (!m_bar)
                    showNext();
            });
    }

    QString currentText() const { return m_label ? m_label->text() : QString(); }
    SnackBarTone currentTone() const { return m_label ? m_tone : SnackBarTone::neutral; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize) {
            place();
            scheduleKeepClear();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void showNext()
    {
        if (m_queue.isEmpty() || !m_window)
            return;
        const Message message = m_queue.dequeue();
        // Screen readers hear it as an alert, read out when it appears.
        auto *bar = new AccessibleFrame(QAccessible::AlertMessage, m_window);
        bar->setObjectName(QStringLiteral("snackBar"));
        // The bar lies over the page's own buttons (a form's submit bar):
        // clicks pass through it, and only its action, a widget of its own
        // laid over it, takes them.
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
        bar->setAccessibleName(message.text);
        bar->setStyleSheet(QStringLiteral("#snackBar { background: %1; border-radius: 8px; }")
                               .arg(AppColors::color(snackBarGround(message.tone)).name()));
        m_tone = message.tone;
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kSm, Spacing::kMd);
        row->setSpacing(Spacing::kSm);
        m_label = new QLabel(message.text);
        m_label->setObjectName(QStringLiteral("snackBarText"));
        m_label->setTextFormat(Qt::PlainText);
        m_label->setWordWrap(true);
        applyTextStyle(m_label, bodyStyle(TextSize::kBody, QFont::Normal, Qt::white));
        row->addWidget(m_label, 1);
        if (!message.action.label.isEmpty()) {
            auto *button = new QPushButton(message.action.label, m_window);
            button->setObjectName(QStringLiteral("snackBarAction"));
            button->setProperty("kiruVariant", QStringLiteral("text"));
            button->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::color(AppColors::kAmber).name()));
            const auto onPressed = message.action.onPressed;
            connect(button, &QPushButton::clicked, this, [this, onPressed] {
                if (onPressed)
                    onPressed();
                dismiss();
            });
            // Room for the action in the bar, as if it were laid out in it.
            const QSize room = button->sizeHint();
            row->addSpacerItem(new QSpacerItem(room.width(), room.height(), QSizePolicy::Fixed, QSizePolicy::Fixed));
            m_action = button;
        }
        m_bar = bar;
        auto *fade = new QGraphicsOpacityEffect(bar);
        bar->setGraphicsEffect(fade);
        auto *animation = new QPropertyAnimation(fade, "opacity", bar);
        animation->setDuration(180);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        place();
        bar->show();
        bar->raise();
        if (m_action) {
            m_action->show();
            m_action->raise();
        }
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        keepClearOfFocus();
        announceAlert(bar);
        m_timer.start(message.durationMs);
    }

    // At the bottom centre, or at `top` when the focused control needs the
    // bottom.
    void place(std::optional<int> top = std::nullopt)
    {
        if (!m_bar || !m_window)
            return;
        const int width = qMin(560, m_window->width() - 32);
        m_bar->setFixedWidth(qMax(120, width));
        m_bar->adjustSize();
        m_bar->move((m_window->width() - m_bar->width()) / 2,
                    top.value_or(m_window->height() - m_bar->height() - kBarMargin));
        if (m_action) {
            m_action->resize(m_action->sizeHint());
            const QRect bar = m_bar->geometry();
            m_action->move(bar.right() - Spacing::kSm - m_action->width() + 1,
                           bar.top() + (bar.height() - m_action->height()) / 2);
        }
    }

    void scheduleKeepClear()
    {
        if (std::exchange(m_keepClearScheduled, true))
            return;
        // Once the focus has moved and its view is laid out and scrolled.
        QTimer::singleShot(0, this, [this] {
            m_keepClearScheduled = false;
            keepClearOfFocus();
        });
    }

    // No view around it cuts it off.
    static bool wholeInItsViews(const QWidget *widget)
    {
        for (const QWidget *part = widget->parentWidget(); part; part = part->parentWidget()) {
            if (!part->rect().contains(QRect(widget->mapTo(part, QPoint(0, 0)), widget->size())))
                return false;
            if (part->isWindow())
                break;
        }
        return true;
    }

    QRect focusBox(const QWidget *focus) const
    {
        return QRect(focus->mapTo(m_window.data(), QPoint(0, 0)), focus->size());
    }

    // Below the header, the page bar and the page's title: a bar that
    // lifts never covers them.
    int ceiling(QWidget *focus) const
    {
        QWidget *page = pageAround(focus);
        if (!page)
            page = shownPageIn(m_window);
        if (!page)
            return kBarMargin;
        int top = page->mapTo(m_window.data(), QPoint(0, 0)).y();
        if (const QLabel *title = pageTitleLabel(page); title && title->isVisible()) {
            const QWidget *bar = title->parentWidget();
            top = qMax(top, bar->mapTo(m_window.data(), QPoint(0, bar->height())).y());
        }
        return top + kBarMargin;
    }

    // The height the focused widget is seen in: its scrolling view's, else
    // the window's below the ceiling.
    int viewHeight(QWidget *focus, int top) const
    {
        for (QWidget *part = focus->parentWidget(); part && part != m_window; part = part->parentWidget()) {
            auto *area = qobject_cast<QAbstractScrollArea *>(part);
            if (area && area->viewport()->isAncestorOf(focus))
                return area->viewport()->height();
        }
        return m_window->height() - top;
    }

    // A bar never hides the focused control (Space would act on a button
    // nobody sees), nor the header, the page bar or the page's title. A
    // control on screen under it keeps its place (the page keeps its
    // scroll) and the bar moves above it while that leaves the title clear;
    // else the control scrolls up above the bar in the views around it, as
    // far as they go. A focused part as tall as its view (a page's whole
    // body) is no control to keep clear of: the bar stays at the bottom.
    void keepClearOfFocus()
    {
        if (!m_bar || !m_window)
            return;
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != m_window || !focus->isVisible() || focus == m_action ||
            m_bar->isAncestorOf(focus))
            return;
        place();
        // Under the bar, or below it out of the window.
        const auto overlap = [this, focus] {
            return focusBox(focus).bottom() + kBarMargin - m_bar->geometry().top() + 1;
        };
        if (overlap() <= 0)
            return;
        const int top = ceiling(focus);
        if (focus->height() >= viewHeight(focus, top))
            return;
        const auto lift = [this, focus, top] {
            const int above = focusBox(focus).top() - kBarMargin - m_bar->height();
            if (above < top)
                return false;
            place(above);
            return true;
        };
        if (wholeInItsViews(focus) && lift())
            return;
        for (QWidget *part = focus->parentWidget(); part && part != m_window && overlap() > 0;
             part = part->parentWidget()) {
            auto *area = qobject_cast<QAbstractScrollArea *>(part);
            if (!area || !area->viewport()->isAncestorOf(focus))
                continue;
            // Not so far that its top goes out of the view.
            const int shownTop = focus->mapTo(area->viewport(), QPoint(0, 0)).y();
            QScrollBar *bar = area->verticalScrollBar();
            bar->setValue(bar->value() + qMin(overlap(), qMax(0, shownTop)));
        }
        if (overlap() > 0)
            lift();
    }

    static constexpr int kBarMargin = 16;

    QPointer<QWidget> m_window;
    QQueue<Message> m_queue;
    QPointer<QFrame> m_bar;
    QPointer<QLabel> m_label;
    QPointer<QPushButton> m_action;
    SnackBarTone m_tone = SnackBarTone::neutral;
    QTimer m_timer;
    bool m_keepClearScheduled = false;
};

} // namespace

void showSnackBar(QWidget *context, const QString &message, int durationMs, SnackBarAction action)
{
    if (SnackBarHost *host = SnackBarHost::of(context, true))
        host->enqueue(Message{message, durationMs, std::move(action)});
}

void showSnackBar(QWidget *context, const QString &message, SnackBarTone tone, int durationMs)
{
    if (SnackBarHost *host = SnackBarHost::of(context, true))
        host->enqueue(Message{message, durationMs, {}, tone});
}

void tellRefreshFailure(QWidget *page, const RefreshNotice &notice, int &told)
{
    if (notice.count != told && notice.message)
        showSnackBar(page, *notice.message, SnackBarTone::error);
    told = notice.count;
}

void hideCurrentSnackBar(QWidget *context)
{
    if (SnackBarHost *host = SnackBarHost::of(context, false))
        host->dismiss();
}

QString currentSnackBarText(QWidget *context)
{
    SnackBarHost *host = SnackBarHost::of(context, false);
    return host ? host->currentText() : QString();
}

SnackBarTone currentSnackBarTone(QWidget *context)
{
    SnackBarHost *host = SnackBarHost::of(context, false);
    return host ? host->currentTone() : SnackBarTone::neutral;
}

} // namespace kiru
