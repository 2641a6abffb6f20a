#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QToolButton;

namespace kiru {

// The strip along the reader's bottom edge: previous page, "Page 7 of 12"
// over a thin bar of how far the reader is (a click asks for "Go to page"),
// next page.
class PdfPageBar : public QWidget {
    Q_OBJECT
public:
    explicit PdfPageBar(QWidget *parent = nullptr);

    void setPage(int page, int pageCount);

    QToolButton *previousButton() const { return m_previous; }
    QToolButton *nextButton() const { return m_next; }
    QString text() const;

Q_SIGNALS:
    void previousRequested();
    void nextRequested();
    void jumpRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QToolButton *m_previous;
    QToolButton *m_next;
    QWidget *m_middle;
    QLabel *m_label;
    QProgressBar *m_fill;
};

} // namespace kiru
