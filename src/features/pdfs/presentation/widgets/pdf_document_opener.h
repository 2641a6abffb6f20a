#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <memory>

#include "features/pdfs/presentation/widgets/pdf_backend.h"

namespace kiru {

// A document opened from bytes in memory, or why it could not be.
struct OpenedPdf {
    std::unique_ptr<PdfDocumentBackend> document;
    QString error;
};

// Opens a PDF held in memory on a worker thread, so a large file does not
// stop the window; the document comes back owned by the GUI thread. Nothing
// is written to disk. The PDF module is loaded with the first document.
// (A future, not a coroutine: GCC 12 mishandles the bytes handed through a
// coroutine's parameters to a worker.)
QFuture<std::shared_ptr<OpenedPdf>> openPdfFromBytes(const QByteArray &bytes);
// The same, at once on the calling thread.
OpenedPdf openPdfFromBytesNow(const QByteArray &bytes);

} // namespace kiru
