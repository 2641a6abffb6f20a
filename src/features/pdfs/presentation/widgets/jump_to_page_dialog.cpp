/*
 * Asks for a page number in a small dialog and hands the answer to an awaiting caller. One parsing
 * function decides what counts as a page, for the field's validator as well as for the final
 * submit, so the two cannot disagree. The awaiting function opens the dialog, reads the chosen
 * page once it closes and then disposes of it.
 */
#include "features/pdfs/presentation/widgets/jump_to_page_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/platform/dialog_answer.h"
#include "core/widgets/forms/kiru_text_field.h"

namespace kiru {

// With 12 pages, " 7 " gives 7, while "0", "13", "3.5", an empty text and a number too large for
// an int give nothing. A page count of 0 refuses every input.
std::optional<int> jumpTargetPage(const QString &text, int pageCount)
{
    bool ok = false;
    const int page = text.trimmed().toInt(&ok);
    if (!ok || page < 1 || page > pageCount)
        return std::nullopt;
    return page;
}

JumpToPageDialog::JumpToPageDialog(QWidget *window, int pageCount, int currentPage)
    : CardDialog(window, QStringLiteral("Go to page"), QString(), 360), m_pageCount(pageCount)
{
    setObjectName(QStringLiteral("jumpToPageDialog"));
    // The card has no message: the field says it all.
    if (auto *message = card()->findChild<QLabel *>(QStringLiteral("dialogMessage")))
        message->hide();
    const QString rangeError = QStringLiteral("Enter a page between 1 and %1").arg(pageCount);
    // The validator captures its values by copy; the submit handler captures the dialog, so Enter
    // takes the same path as the "Go" button.
    m_field = new KiruTextField({.label = QStringLiteral("Page number"),
                                 .helper = QStringLiteral("1 – %1").arg(pageCount),
                                 .keyboardType = KeyboardType::number,
                                 .validator = [pageCount, rangeError](const QString &text) -> std::optional<QString> {
                                     if (jumpTargetPage(text, pageCount))
                                         return std::nullopt;
                                     return rangeError;
                                 },
                                 .textInputAction = TextInputAction::done,
                                 .onFieldSubmitted = [this](const QString &) { submit(); }},
                                card());
    m_field->setObjectName(QStringLiteral("jumpToPageField"));
    m_field->setText(QString::number(currentPage));
    m_field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The cast relies on the card using a vertical box layout. Inserting at count - 1 keeps the
    // last item last: with three items the field goes in at index 2.
    auto *column = static_cast<QVBoxLayout *>(card()->layout());
    column->insertWidget(column->count() - 1, m_field);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), card());
    m_cancel->setObjectName(QStringLiteral("jumpToPageCancel"));
    m_cancel->setProperty("kiruVariant", QStringLiteral("text"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_go = new QPushButton(QStringLiteral("Go"), card());
    m_go->setObjectName(QStringLiteral("jumpToPageGo"));
    m_go->setCursor(Qt::PointingHandCursor);
    buttonRow()->addWidget(m_cancel);
    buttonRow()->addWidget(m_go);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_go, &QPushButton::clicked, this, &JumpToPageDialog::submit);
    // The current page is selected so that typing replaces it: over a selected 5, typing 12 gives
    // 12 and not 512 or 125.
    if (QLineEdit *line = m_field->lineEdit()) {
        line->setFocus();
        line->selectAll();
    }
}

// Closes with acceptance only when a page was parsed; otherwise the dialog stays open and the
// field checks its text again.
void JumpToPageDialog::submit()
{
    m_chosen = jumpTargetPage(m_field->text(), m_pageCount);
    if (m_chosen)
        accept();
    else
        m_field->validate();
}

// Gives no value without a window, after a cancel, or when the dialog is gone before its answer
// can be read.
QCoro::Task<std::optional<int>> askPageToJumpTo(QWidget *context, int pageCount, int currentPage)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        co_return std::nullopt;
    // The dialog can be destroyed during the wait; the guarded pointer then turns null.
    QPointer<JumpToPageDialog> dialog = new JumpToPageDialog(window, pageCount, currentPage);
    const int result = co_await openAndAwait(dialog.data());
    std::optional<int> page;
    if (dialog) {
        if (result == QDialog::Accepted)
            page = dialog->chosenPage();
        // Deferred deletion lets any dialog code still on the call stack finish; the page has been
        // copied out by then.
        dialog->deleteLater();
    }
    co_return page;
}

} // namespace kiru

#include "moc_jump_to_page_dialog.cpp"
