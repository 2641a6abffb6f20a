#include "features/pdfs/presentation/widgets/pdf_document_opener.h"

#include <QCoreApplication>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include "core/platform/app_module.h"

namespace kiru {

namespace {

QString pdfOpenErrorText(PdfOpenError error)
{
    switch (error) {
    case PdfOpenError::passwordProtected:
        return QStringLiteral("the PDF is protected by a password.");
    case PdfOpenError::unsupportedSecurity:
        return QStringLiteral("the PDF uses a protection this reader does not support.");
    case PdfOpenError::notAPdf:
        return QStringLiteral("the file is not a valid PDF.");
    case PdfOpenError::incomplete:
        return QStringLiteral("the file is incomplete.");
    default:
        return QStringLiteral("the file could not be read.");
    }
}

OpenPdfDocument pdfModuleEntry()
{
    static const auto open =
        reinterpret_cast<OpenPdfDocument>(appModuleEntry(QStringLiteral("kiru_pdf_module"), kOpenPdfDocumentSymbol));
    return open;
}

// Opens the document and hands it to `owner` (a thread).
OpenedPdf openPdfOn(const QByteArray &bytes, QThread *owner)
{
    const OpenPdfDocument open = pdfModuleEntry();
    if (!open)
        return {nullptr, pdfOpenErrorText(PdfOpenError::unreadable)};
    PdfOpenError error = PdfOpenError::unreadable;
    std::unique_ptr<PdfDocumentBackend> document(open(bytes, owner, &error));
    if (!document)
        return {nullptr, pdfOpenErrorText(error)};
    return {std::move(document), QString()};
}

} // namespace

OpenedPdf openPdfFromBytesNow(const QByteArray &bytes)
{
    return openPdfOn(bytes, QThread::currentThread());
}

QFuture<std::shared_ptr<OpenedPdf>> openPdfFromBytes(const QByteArray &bytes)
{
    QThread *gui = QCoreApplication::instance()->thread();
    // Shared: a future's result must be copyable.
    return QtConcurrent::run([bytes, gui] { return std::make_shared<OpenedPdf>(openPdfOn(bytes, gui)); });
}

} // namespace kiru
