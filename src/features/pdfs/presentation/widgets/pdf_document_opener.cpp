/*
 * Opens PDF bytes through the entry point of the PDF module, either at once or on a worker thread.
 * Both ways go through one helper, which turns a missing module or a refused document into an
 * error text with a null document.
 */
#include "features/pdfs/presentation/widgets/pdf_document_opener.h"

#include <QCoreApplication>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include "core/platform/app_module.h"

namespace kiru {

namespace {

OpenPdfDocument pdfModuleEntry()
{
    // Looked up once, on first use, even when several workers get here together; the result is
    // kept, null included.
    static const auto open =
        reinterpret_cast<OpenPdfDocument>(appModuleEntry(QStringLiteral("kiru_pdf_module"), kOpenPdfDocumentSymbol));
    return open;
}

// Opens the document and hands it to `owner` (a thread).
OpenedPdf openPdfOn(const QByteArray &bytes, QThread *owner)
{
    const OpenPdfDocument open = pdfModuleEntry();
    if (!open)
        return {nullptr, pdfUnreadableText()};
    // Filled beforehand, so a refusal that sets no reason still has one.
    QString error = pdfUnreadableText();
    std::unique_ptr<PdfDocumentBackend> document(open(bytes, owner, &error));
    if (!document)
        return {nullptr, error};
    return {std::move(document), QString()};
}

} // namespace

OpenedPdf openPdfFromBytesNow(const QByteArray &bytes)
{
    return openPdfOn(bytes, QThread::currentThread());
}

QFuture<std::shared_ptr<OpenedPdf>> openPdfFromBytes(const QByteArray &bytes)
{
    // The document is opened on the worker but handed to this thread, so the application object
    // must already exist.
    QThread *gui = QCoreApplication::instance()->thread();
    // Shared: a future's result must be copyable.
    return QtConcurrent::run([bytes, gui] { return std::make_shared<OpenedPdf>(openPdfOn(bytes, gui)); });
}

} // namespace kiru
