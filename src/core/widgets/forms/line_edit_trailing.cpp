/*
 * Keeps a strip of small widgets at the right end of a line edit, placed by hand because the edit
 * has no layout for it. Adding a widget and the edit's own Resize and Show events all lead to
 * relayout(), which measures the strip, moves it and reserves text margin. Both this object and
 * the strip are children of the edit and go away with it.
 */
#include "core/widgets/forms/line_edit_trailing.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>

#include "core/theme/spacing.h"

namespace kiru {

namespace {
constexpr int kRightPadding = 10;
}

LineEditTrailing::LineEditTrailing(QLineEdit *edit) : QObject(edit), m_edit(edit)
{
    m_strip = new QWidget(edit);
    m_strip->setObjectName(QStringLiteral("trailingStrip"));
    m_strip->setAttribute(Qt::WA_TranslucentBackground);
    m_layout = new QHBoxLayout(m_strip);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(Spacing::kXs);
    edit->installEventFilter(this);
}

void LineEditTrailing::addWidget(QWidget *widget)
{
    m_layout->addWidget(widget, 0, Qt::AlignVCenter);
    relayout();
}

void LineEditTrailing::relayout()
{
    if (!m_edit)
        return;
    // Drops the cached size hint, which may predate a widget being shown or hidden.
    m_layout->invalidate();
    m_layout->activate();
    bool anyShown = false;
    for (int i = 0; i < m_layout->count(); ++i) {
        // isHidden() rather than isVisible(), so widgets count even while the edit itself is not
        // on screen yet.
        if (QWidget *widget = m_layout->itemAt(i)->widget(); widget && !widget->isHidden())
            anyShown = true;
    }
    const QSize size = anyShown ? m_strip->sizeHint() : QSize(0, 0);
    m_strip->setVisible(anyShown);
    // A 50x20 strip in a 300x40 edit lands at x = 300 - 50 - 10 = 240 and y = 10.
    m_strip->setGeometry(m_edit->width() - size.width() - kRightPadding, (m_edit->height() - size.height()) / 2,
                         size.width(), size.height());
    const QMargins margins = m_edit->textMargins();
    // The same strip reserves 54 pixels on the right; with nothing shown the margin returns to 0.
    m_edit->setTextMargins(margins.left(), margins.top(), anyShown ? size.width() + 4 : 0, margins.bottom());
}

bool LineEditTrailing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        relayout();
    return QObject::eventFilter(watched, event);
}

} // namespace kiru
