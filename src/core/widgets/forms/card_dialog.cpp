#include "core/widgets/forms/card_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"

namespace kiru {

CardDialog::CardDialog(QWidget *window, const QString &title, const QString &message, int maxCardWidth)
    : QDialog(window)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The barrier is the window as it stands, dimmed. A translucent dialog
    // would show the window through itself only where the desktop composites
    // windows; without a compositor (plain X sessions) it is drawn black.
    m_behind = window->grab();
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));

    // Centred between stretches, not by an alignment flag: an aligned card
    // gets its size hint's height, too little for a message that wraps.
    auto *centre = new QVBoxLayout(this);
    auto *middle = new QHBoxLayout;
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("dialogCard"));
    m_card->setStyleSheet(QStringLiteral("QFrame#dialogCard { background: white; border-radius: 20px; }"));
    m_card->setFixedWidth(qMin(maxCardWidth, qMax(280, window->width() - 48)));
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(Spacing::k2xl, Spacing::k2xl, Spacing::kLg, 14);
    column->setSpacing(14);

    auto *heading = new QLabel(title, m_card);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    applyTextStyle(heading, playfairTitle(22, AppColors::color(AppColors::kInk)));
    column->addWidget(heading);
    auto *text = new QLabel(message, m_card);
    text->setObjectName(QStringLiteral("dialogMessage"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    applyTextStyle(text, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kSlate)));
    column->addWidget(text);
    setAccessibleDescription(message);

    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    column->addLayout(m_buttons);
    middle->addStretch();
    middle->addWidget(m_card);
    middle->addStretch();
    centre->addStretch();
    centre->addLayout(middle);
    centre->addStretch();
}

void CardDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), m_behind);
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
}

void CardDialog::mousePressEvent(QMouseEvent *event)
{
    if (!m_card->geometry().contains(event->position().toPoint()))
        reject();
    else
        QDialog::mousePressEvent(event);
}

} // namespace kiru

#include "moc_card_dialog.cpp"
