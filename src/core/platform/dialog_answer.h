#pragma once

#include <QObject>
#include <qcoro/qcorotask.h>

class QDialog;

namespace kiru {

// Opens a dialog window-modally and completes with its result. A dialog
// destroyed before it answers (its window closed) counts as rejected, so
// the waiting code always resumes.
QCoro::Task<int> openAndAwait(QDialog *dialog);

// The relay behind openAndAwait: lives with the waiting coroutine, not with
// the dialog.
class DialogAnswer : public QObject {
    Q_OBJECT
public:
    explicit DialogAnswer(QDialog *dialog);

Q_SIGNALS:
    void answered(int result);

private:
    bool m_answered = false;
};

} // namespace kiru
