#include "core/widgets/forms/confirm_dialog.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/platform/dialog_answer.h"
#include "core/theme/app_colors.h"
#include "core/theme/text_style.h"

namespace kiru {

namespace {

// A modal dialog drawn inside the window: a dimmed barrier over the whole
// window with the card in its middle. A click on the barrier dismisses it.
class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmDialog(QWidget *window, const ConfirmDialogOptions &options) : QDialog(window)
    {
        setObjectName(options.objectName);
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        setWindowModality(Qt::WindowModal);
        setWindowTitle(options.title);
        setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));

        auto *centre = new QVBoxLayout(this);
        centre->setAlignment(Qt::AlignCenter);
        m_card = new QFrame(this);
        m_card->setObjectName(QStringLiteral("dialogCard"));
        m_card->setStyleSheet(QStringLiteral("QFrame#dialogCard { background: white; border-radius: 20px; }"));
        m_card->setFixedWidth(qMin(400, qMax(280, window->width() - 48)));
        auto *column = new QVBoxLayout(m_card);
        column->setContentsMargins(24, 24, 16, 14);
        column->setSpacing(14);

        auto *title = new QLabel(options.title, m_card);
        title->setObjectName(QStringLiteral("dialogTitle"));
        title->setTextFormat(Qt::PlainText);
        applyTextStyle(title, playfairTitle(22, AppColors::color(AppColors::kInk)));
        column->addWidget(title);
        auto *text = new QLabel(options.message, m_card);
        text->setObjectName(QStringLiteral("dialogMessage"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        applyTextStyle(text, bodyStyle(14, QFont::Normal, AppColors::color(AppColors::kSlate)));
        column->addWidget(text);
        setAccessibleDescription(options.message);

        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        auto *stay = textButton(options.cancelLabel, options.cancelObjectName);
        auto *confirm = textButton(options.confirmLabel, QStringLiteral("confirmButton"));
        if (options.destructive) {
            confirm->setProperty("kiruVariant", QVariant());
            confirm->setStyleSheet(QStringLiteral("QPushButton#confirmButton { background: %1; color: white; border: "
                                                  "none; border-radius: 10px; padding: 8px 16px; font-weight: 600; }")
                                       .arg(AppColors::color(AppColors::kErrorRed).name()));
        }
        buttons->addWidget(stay);
        buttons->addWidget(confirm);
        column->addLayout(buttons);
        centre->addWidget(m_card);

        connect(stay, &QPushButton::clicked, this, &QDialog::reject);
        connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
        // Enter keeps the user's input: the safe answer is the default.
        stay->setDefault(true);
        stay->setFocus();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 138));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (!m_card->geometry().contains(event->position().toPoint()))
            reject();
        else
            QDialog::mousePressEvent(event);
    }

private:
    QPushButton *textButton(const QString &label, const QString &name)
    {
        auto *button = new QPushButton(label, m_card);
        button->setObjectName(name);
        button->setProperty("kiruVariant", QStringLiteral("text"));
        button->setCursor(Qt::PointingHandCursor);
        return button;
    }

    QFrame *m_card = nullptr;
};

} // namespace

QCoro::Task<bool> askToConfirm(QWidget *context, ConfirmDialogOptions options)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        co_return false;
    QPointer<ConfirmDialog> dialog = new ConfirmDialog(window, options);
    const int result = co_await openAndAwait(dialog.data());
    if (dialog)
        dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

} // namespace kiru

#include "confirm_dialog.moc"
