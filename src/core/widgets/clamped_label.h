#pragma once

#include <QFont>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include "core/widgets/per_width_memo.h"

class QPaintEvent;
class QResizeEvent;

namespace kiru {

// A label that wraps its text into at most a number of lines and ends the
// last with an ellipsis when the text needs more.
class ClampedLabel : public QLabel {
    Q_OBJECT
public:
    ClampedLabel(const QString &text, int maxLines, QWidget *parent = nullptr);
    QString fullText() const { return m_fullText; }
    void setFullText(const QString &text);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // As wide as it is and as tall as the lines it shows: its width is
    // ignored and layouts ask for its height at their width. QLabel's own
    // hints would measure the shown lines three times over on every change.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The lines at a width, kept for the font they were wrapped in.
    const QStringList &linesAt(int width) const;
    void showLines();

    QString m_fullText;
    int m_maxLines;
    mutable QFont m_wrappedFont;
    mutable PerWidthMemo<QStringList> m_wrapped;
    // The shown lines laid out as QLabel lays them out to draw them, kept
    // while the lines and the font stay: QLabel shapes them on every paint.
    QTextLayout m_drawn;
    QString m_drawnText;
    QFont m_drawnFont;
};

} // namespace kiru
