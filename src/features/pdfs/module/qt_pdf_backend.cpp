// The PDF module: Qt PDF behind the app's PdfDocumentBackend.

#include <QBuffer>
#include <QPdfDocument>
#include <QThread>
#include <memory>

#include "features/pdfs/presentation/widgets/pdf_backend.h"

namespace kiru {

namespace {

// Gives the reason shown when a document does not open; errors without a case of their own share
// the general unreadable text.
QString pdfOpenErrorText(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::IncorrectPassword:
        return QStringLiteral("the PDF is protected by a password.");
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("the PDF uses a protection this reader does not support.");
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("the file is not a valid PDF.");
    case QPdfDocument::Error::DataNotYetAvailable:
        return QStringLiteral("the file is incomplete.");
    default:
        return pdfUnreadableText();
    }
}

// Owns the loaded document and forwards each call to it. Page numbers are Qt PDF's, counted from
// 0, and sizes are in points (1/72 inch).
class QtPdfBackend final : public PdfDocumentBackend {
public:
    explicit QtPdfBackend(std::unique_ptr<QPdfDocument> document) : m_document(std::move(document)) {}
    int pageCount() const override { return m_document->pageCount(); }
    QSizeF pagePointSize(int page) const override { return m_document->pagePointSize(page); }
    QImage render(int page, QSize pixels) override { return m_document->render(page, pixels); }

private:
    std::unique_ptr<QPdfDocument> m_document;
};

} // namespace

} // namespace kiru

// Loads the PDF on the calling thread, then hands it to `owner`. The caller owns the returned
// backend; on failure the result is null and `*error` holds the reason, so `error` must point to a
// string. C linkage keeps the exported name unmangled, so it can be looked up as written.
extern "C" Q_DECL_EXPORT kiru::PdfDocumentBackend *kiruOpenPdfDocument(const QByteArray &bytes, QThread *owner,
                                                                       QString *error)
{
    using namespace kiru;
    auto document = std::make_unique<QPdfDocument>();
    // The buffer reads the bytes in place (shared, not copied) and lives as
    // long as the document.
    auto *buffer = new QBuffer(document.get());
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    document->load(buffer);
    // A document that loads but has no pages counts as an invalid file. Its own error() would
    // report no error then, hence the explicit InvalidFileFormat.
    if (document->status() != QPdfDocument::Status::Ready || document->pageCount() < 1) {
        *error =
            pdfOpenErrorText(document->status() == QPdfDocument::Status::Ready ? QPdfDocument::Error::InvalidFileFormat
                                                                               : document->error());
        return nullptr;
    }
    // Must run on the thread that created the document, and after loading. The buffer is the
    // document's child, so it moves along.
    document->moveToThread(owner);
    return new QtPdfBackend(std::move(document));
}
