#include "features/pdfs/presentation/widgets/pdf_document_opener.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPdfDocument>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace kiru {

namespace {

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
        return QStringLiteral("the file could not be read.");
    }
}

// Opens the document and hands it to `owner` (a thread).
OpenedPdf openPdfOn(const QByteArray &bytes, QThread *owner)
{
    auto document = std::make_unique<QPdfDocument>();
    // The buffer reads the bytes in place (shared, not copied) and lives as
    // long as the document.
    auto *buffer = new QBuffer(document.get());
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    document->load(buffer);
    if (document->status() != QPdfDocument::Status::Ready || document->pageCount() < 1) {
        const QPdfDocument::Error error = document->status() == QPdfDocument::Status::Ready
                                              ? QPdfDocument::Error::InvalidFileFormat
                                              : document->error();
        return {nullptr, pdfOpenErrorText(error)};
    }
    document->moveToThread(owner);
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
