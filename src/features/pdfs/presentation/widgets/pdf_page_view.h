#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class QPdfDocument;

namespace kiru {

// One page of an open PDF, as large as fits, centred on black. Only the page
// shown is kept as a picture, so memory does not grow while paging.
class PdfPageView : public QWidget {
    Q_OBJECT
public:
    explicit PdfPageView(QWidget *parent = nullptr);

    // The document stays the caller's; none shows nothing.
    void setDocument(QPdfDocument *document);
    // 0-based.
    void setPage(int page);
    int page() const { return m_page; }

    // The page drawn for the current size (drawn now when needed).
    QImage renderedPage();

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QSize pageSizeInPixels() const;

    QPointer<QPdfDocument> m_document;
    int m_page = 0;
    QImage m_rendered;
    int m_renderedPage = -1;
};

} // namespace kiru
