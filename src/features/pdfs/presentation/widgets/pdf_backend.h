#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>

class QByteArray;
class QThread;

namespace kiru {

// Why a file could not be opened as a PDF.
enum class PdfOpenError { none, passwordProtected, unsupportedSecurity, notAPdf, incomplete, unreadable };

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
// hands the document to `owner`, or gives null and says why. A document
// without a page is not a PDF.
using OpenPdfDocument = PdfDocumentBackend *(*)(const QByteArray &bytes, QThread *owner, PdfOpenError *error);
inline constexpr const char *kOpenPdfDocumentSymbol = "kiruOpenPdfDocument";

} // namespace kiru
