#include "features/auth/presentation/widgets/contact_reminder_dialog.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "core/theme/app_colors.h"
#include "core/theme/text_style.h"
#include "features/auth/presentation/widgets/auth_page_layout.h"
#include "features/auth/presentation/widgets/contact_reminder_listener.h"

namespace kiru {

ContactReminderDialog::ContactReminderDialog(QWidget *window) : QDialog(window)
{
    setObjectName(QStringLiteral("contactReminderDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QString::fromLatin1(ContactReminderListener::kTitle));
    setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));

    auto *centre = new QVBoxLayout(this);
    centre->setAlignment(Qt::AlignCenter);
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("dialogCard"));
    m_card->setStyleSheet(QStringLiteral("QFrame#dialogCard { background: white; border-radius: 20px; }"));
    m_card->setFixedWidth(qMin(420, qMax(280, window->width() - 48)));
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(24, 24, 16, 14);
    column->setSpacing(14);

    auto *title = new QLabel(QString::fromLatin1(ContactReminderListener::kTitle), m_card);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    applyTextStyle(title, playfairTitle(22, AppColors::color(AppColors::kInk)));
    column->addWidget(title);
    auto *text = new QLabel(QString::fromLatin1(ContactReminderListener::kMessage), m_card);
    text->setObjectName(QStringLiteral("dialogMessage"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    applyTextStyle(text, bodyStyle(14, QFont::Normal, AppColors::color(AppColors::kSlate)));
    column->addWidget(text);
    setAccessibleDescription(text->text());

    auto *later = authButton(QStringLiteral("Ask me later"), "text", QStringLiteral("askLaterButton"), m_card);
    auto *update =
        authButton(QStringLiteral("Update profile"), "primary", QStringLiteral("updateProfileButton"), m_card);
    later->setMinimumHeight(40);
    update->setMinimumHeight(40);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(later);
    buttons->addWidget(update);
    column->addLayout(buttons);
    centre->addWidget(m_card);

    connect(later, &QPushButton::clicked, this, [this] { done(AskLater); });
    connect(update, &QPushButton::clicked, this, [this] { done(UpdateProfile); });
    update->setDefault(true);
    update->setFocus();
}

void ContactReminderDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
}

void ContactReminderDialog::mousePressEvent(QMouseEvent *event)
{
    if (!m_card->geometry().contains(event->position().toPoint()))
        reject();
    else
        QDialog::mousePressEvent(event);
}

} // namespace kiru
