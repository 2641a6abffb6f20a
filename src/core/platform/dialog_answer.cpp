/*
 * Turns a dialog's finish or destruction, whichever comes first, into one signal that resumes the
 * waiting coroutine.
 */
#include "core/platform/dialog_answer.h"

#include <QDialog>
#include <qcoro/qcorosignal.h>

namespace kiru {

DialogAnswer::DialogAnswer(QDialog *dialog)
{
    connect(dialog, &QDialog::finished, this, [this](int result) {
        if (m_answered)
            return;
        m_answered = true;
        Q_EMIT answered(result);
    });
    connect(dialog, &QObject::destroyed, this, [this] {
        if (m_answered)
            return;
        m_answered = true;
        Q_EMIT answered(QDialog::Rejected);
    });
}

QCoro::Task<int> openAndAwait(QDialog *dialog)
{
    // Connected before the dialog opens, and kept in the coroutine's frame so that it outlasts a
    // dialog deleted during the wait.
    DialogAnswer answer(dialog);
    dialog->open();
    const int result = co_await qCoro(&answer, &DialogAnswer::answered);
    co_return result;
}

} // namespace kiru

#include "moc_dialog_answer.cpp"
