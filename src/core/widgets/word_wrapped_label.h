#pragma once

#include <QLabel>
#include <QString>

#include "core/widgets/per_width_memo.h"

class QEvent;

namespace kiru {

// A word-wrapped plain-text label that remembers its height at the last few
// widths: a plain QLabel lays its text out again for every height a layout
// asks of it.
class WordWrappedLabel : public QLabel {
    Q_OBJECT
public:
    explicit WordWrappedLabel(const QString &text, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    // What the heights were measured for besides the width.
    mutable QString m_measuredText;
    mutable int m_measuredMargin = 0;
    mutable int m_measuredIndent = 0;
    mutable PerWidthMemo<int> m_heights;
};

} // namespace kiru
