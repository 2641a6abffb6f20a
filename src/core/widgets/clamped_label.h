#pragma once

#include <QLabel>
#include <QString>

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
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showLines();

    QString m_fullText;
    int m_maxLines;
};

} // namespace kiru
