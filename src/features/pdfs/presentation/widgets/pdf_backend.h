#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

class QByteArray;
class QThread;

namespace kiru {

// An open PDF: its pages, their sizes and their pictures. It lives in the
// PDF module (kiru_pdf_module), so that Qt PDF and the libraries under it
// load when the first PDF is opened, not at the app's start. The module
// shares no code or data with the app but Qt's.
class PdfDocumentBackend {
public:
    virtual ~PdfDocumentBackend() = default;

    virtual int pageCount() const = 0;
    // In points; empty for a page the document does not have.
    virtual QSizeF pagePointSize(int page) const = 0;
    // The 0-based page drawn at exactly `pixels`.
    virtual QImage render(int page, QSize pixels) = 0;
};

// The module's one entry point, found by this name: opens the bytes (read in
// place, not copied; nothing is written to disk) on the calling thread and
// hands the document to `owner`, or gives null and says why, in the user's
// words ("the file is not a valid PDF."). A document without a page is not
// a PDF.
using OpenPdfDocument = PdfDocumentBackend *(*)(const QByteArray &bytes, QThread *owner, QString *error);

// Why a document could not be opened, when no reason is known.
inline QString pdfUnreadableText()
{
    return QStringLiteral("the file could not be read.");
}
inline constexpr const char *kOpenPdfDocumentSymbol = "kiruOpenPdfDocument";

} // namespace kiru
