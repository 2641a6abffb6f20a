#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/card_dialog.h"

class QPushButton;

namespace kiru {

class KiruTextField;

// The page a "Go to page" entry names: the trimmed text as a whole number
// from 1 to `pageCount`, else none.
std::optional<int> jumpTargetPage(const QString &text, int pageCount);

// "Go to page": one number field that starts at the current page; Go (or
// Enter) closes with a page from 1 to the page count, anything else shows
// "Enter a page between 1 and N" and keeps the dialog open.
class JumpToPageDialog : public CardDialog {
    Q_OBJECT
public:
    JumpToPageDialog(QWidget *window, int pageCount, int currentPage);

    KiruTextField *field() const { return m_field; }
    QPushButton *goButton() const { return m_go; }
    QPushButton *cancelButton() const { return m_cancel; }
    std::optional<int> chosenPage() const { return m_chosen; }

private:
    void submit();

    int m_pageCount;
    KiruTextField *m_field = nullptr;
    QPushButton *m_go = nullptr;
    QPushButton *m_cancel = nullptr;
    std::optional<int> m_chosen;
};

// Shows the dialog over the window of `context`; the page chosen, or none.
QCoro::Task<std::optional<int>> askPageToJumpTo(QWidget *context, int pageCount, int currentPage);

} // namespace kiru
