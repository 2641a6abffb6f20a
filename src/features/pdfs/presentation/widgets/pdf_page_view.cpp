#include "features/pdfs/presentation/widgets/pdf_page_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPdfDocument>

namespace kiru {

namespace {

constexpr int kPdfPageMargin = 16;

} // namespace

PdfPageView::PdfPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pdfPageView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PdfPageView::setDocument(QPdfDocument *document)
{
    m_document = document;
    m_page = 0;
    m_rendered = QImage();
    m_renderedPage = -1;
    update();
}

void PdfPageView::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    update();
}

QSize PdfPageView::pageSizeInPixels() const
{
    if (!m_document || m_page < 0 || m_page >= m_document->pageCount())
        return {};
    const QSizeF points = m_document->pagePointSize(m_page);
    const QSize room = size().shrunkBy(QMargins(kPdfPageMargin, kPdfPageMargin, kPdfPageMargin, kPdfPageMargin));
    if (points.isEmpty() || room.isEmpty())
        return {};
    return points.scaled(QSizeF(room), Qt::KeepAspectRatio).toSize();
}

QImage PdfPageView::renderedPage()
{
    const QSize logical = pageSizeInPixels();
    if (logical.isEmpty())
        return {};
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(logical) * ratio).toSize();
    if (m_renderedPage != m_page || m_rendered.size() != pixels) {
        // The picture of the page before is let go first: one page at a time.
        m_rendered = QImage();
        m_rendered = m_document->render(m_page, pixels);
        m_rendered.setDevicePixelRatio(ratio);
        m_renderedPage = m_page;
    }
    return m_rendered;
}

void PdfPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage image = renderedPage();
    if (image.isNull())
        return;
    const QSizeF logical = QSizeF(image.size()) / image.devicePixelRatio();
    const QPointF topLeft((width() - logical.width()) / 2.0, (height() - logical.height()) / 2.0);
    painter.fillRect(QRectF(topLeft, logical), Qt::white);
    painter.drawImage(topLeft, image);
}

void PdfPageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT tapped();
    QWidget::mouseReleaseEvent(event);
}

} // namespace kiru

#include "moc_pdf_page_view.cpp"
