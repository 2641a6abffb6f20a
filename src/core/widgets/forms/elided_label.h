#pragma once

#include <QLabel>

namespace kiru {

// A one-line label that cuts its text with an ellipsis when it is too narrow;
// the whole text stays its tool tip and accessible name.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);
    QString fullText() const { return m_fullText; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    QString m_fullText;
};

} // namespace kiru
