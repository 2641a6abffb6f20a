#include "features/pdfs/presentation/utils/pdf_download_helper.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <memory>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/network/app_exception.h"
#include "core/network/request_cancellation.h"
#include "core/platform/dialog_answer.h"
#include "core/platform/known_folders.h"
#include "core/platform/url_launcher.h"
#include "core/utils/logging.h"
#include "features/pdfs/domain/usecases/download_pdf_use_case.h"

namespace kiru {

namespace {

// A file name holds 255 bytes on Linux (UTF-8) and 255 UTF-16 units on
// Windows; a byte budget in UTF-8 keeps both. ".pdf" and the ".XXXXXX" a
// save file may use while writing come off it.
constexpr qsizetype kFileNameMaxBytes = 255;
constexpr qsizetype kPdfFileStemMaxBytes = kFileNameMaxBytes - 4 - 7;

// The longest start of `name` that fits `maxBytes` in UTF-8, cut only where
// one visible character (a whole grapheme: an emoji with its joiners, a
// letter with its marks) ends.
QString leadingWholeCharacters(const QString &name, qsizetype maxBytes)
{
    if (name.toUtf8().size() <= maxBytes)
        return name;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype fits = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        if (QStringView(name).left(end).toUtf8().size() > maxBytes)
            break;
        fits = end;
    }
    return name.left(fits);
}

// The embeddings, overrides, isolates and marks of the bidirectional
// algorithm: invisible, they change the order in which a name is shown.
bool isBidiControl(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0x200E ||
           code == 0x200F || code == 0x061C;
}

// Names Windows keeps for devices, with or without an extension.
bool isReservedDeviceName(const QString &stem)
{
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(stem.section(QLatin1Char('.'), 0, 0).trimmed()).hasMatch();
}

QString pdfDownloadErrorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &appError) {
        return appError.message();
    } catch (const std::exception &other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
        return QStringLiteral("The PDF could not be saved.");
    }
}

// Why a download ended early: the file's own refusal when it stopped the
// download, a cut-off when bytes had come and the connection went, else the
// failure's text.
QString fetchFailureText(const Failure &failure, const PdfFileWriter &writer, qint64 received)
{
    if (!writer.error().isEmpty())
        return writer.error();
    if (failure.kind == FailureKind::Network && received > 0)
        return QStringLiteral("Download interrupted");
    return failure.message;
}

} // namespace

QString safePdfFileName(const QString &title)
{
    QString name = title;
    for (const QChar bad : QStringLiteral("\\/:*?\"<>|"))
        name.replace(bad, QLatin1Char('_'));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    name.replace(blanks, QStringLiteral(" "));
    // Other control characters are no part of a file name either.
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    // Nor are the marks that reorder text: shown in a file manager, a
    // right-to-left override makes "invoice<RLO>fdp.exe.pdf" read
    // "invoicepdf.exe".
    name.removeIf(isBidiControl);
    // A leading dot would hide the file.
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    name = leadingWholeCharacters(name.trimmed(), kPdfFileStemMaxBytes);
    // Windows drops trailing dots and blanks, which would change the name.
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    if (name.isEmpty())
        return QStringLiteral("document");
    if (isReservedDeviceName(name)) { // short, so the "_" still fits
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        name.insert(dot < 0 ? name.size() : dot, QLatin1Char('_'));
    }
    return name;
}

QString pdfSaveFolder(KnownFolders &folders)
{
    std::optional<QString> downloads;
    try {
        downloads = folders.downloads();
    } catch (...) {
        logSwallowed(lcUi, "could not find the Downloads folder, saving into the documents folder");
    }
    if (downloads && !downloads->isEmpty())
        return *downloads;
    return folders.documents();
}

PdfFileWriter::PdfFileWriter(const QString &folder, const QString &title)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw AppException(QStringLiteral("Could not open the folder %1.").arg(QDir::toNativeSeparators(folder)));
    m_path = QDir(folder).filePath(safePdfFileName(title) + QStringLiteral(".pdf"));
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly))
        throw AppException(
            QStringLiteral("Could not save %1: %2").arg(QDir::toNativeSeparators(m_path), m_file->errorString()));
}

PdfFileWriter::~PdfFileWriter() = default;

bool PdfFileWriter::fail(const QString &reason)
{
    m_error = reason;
    m_file->cancelWriting();
    return false;
}

bool PdfFileWriter::write(const QByteArray &chunk)
{
    static const QByteArray pdfMagic = QByteArrayLiteral("%PDF-");
    if (!m_error.isEmpty())
        return false;
    QByteArray bytes = chunk;
    // The first chunks may be shorter than the mark that tells a PDF.
    if (m_written == 0) {
        m_head += chunk;
        if (m_head.size() < pdfMagic.size())
            return pdfMagic.startsWith(m_head) || fail(QStringLiteral("The file the server sent is not a PDF."));
        if (!m_head.startsWith(pdfMagic))
            return fail(QStringLiteral("The file the server sent is not a PDF."));
        bytes = std::exchange(m_head, {});
    }
    if (m_file->write(bytes) != bytes.size())
        return fail(
            QStringLiteral("Could not save %1: %2").arg(QDir::toNativeSeparators(m_path), m_file->errorString()));
    m_written += bytes.size();
    return true;
}

QString PdfFileWriter::commit()
{
    if (m_error.isEmpty() && m_written == 0)
        fail(m_head.isEmpty() ? QStringLiteral("This PDF is empty")
                              : QStringLiteral("The file the server sent is not a PDF."));
    if (!m_error.isEmpty())
        throw AppException(m_error);
    if (!m_file->commit())
        throw AppException(
            QStringLiteral("Could not save %1: %2").arg(QDir::toNativeSeparators(m_path), m_file->errorString()));
    return m_path;
}

QString savePdfBytes(const QString &folder, const QString &title, const QByteArray &bytes)
{
    PdfFileWriter writer(folder, title);
    writer.write(bytes);
    return writer.commit();
}

PdfDownloadDialog::PdfDownloadDialog(QWidget *window, const QString &pdfTitle)
    : CardDialog(window, QStringLiteral("Downloading PDF"), QString(), 420), m_pdfTitle(new QLabel(pdfTitle, card())),
      m_bar(new QProgressBar(card())), m_status(new QLabel(card())),
      m_close(new QPushButton(QStringLiteral("Close"), card())),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), card()))
{
    setObjectName(QStringLiteral("pdfDownloadDialog"));
    m_heading = card()->findChild<QLabel *>(QStringLiteral("dialogTitle"));
    if (auto *message = card()->findChild<QLabel *>(QStringLiteral("dialogMessage")))
        message->hide();
    m_pdfTitle->setObjectName(QStringLiteral("pdfDownloadTitle"));
    m_pdfTitle->setTextFormat(Qt::PlainText);
    m_pdfTitle->setWordWrap(true);
    m_pdfTitle->setMaximumHeight(m_pdfTitle->fontMetrics().lineSpacing() * 2 + 2);
    m_bar->setObjectName(QStringLiteral("pdfDownloadBar"));
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    m_status->setObjectName(QStringLiteral("pdfDownloadStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    auto *column = static_cast<QVBoxLayout *>(card()->layout());
    column->insertWidget(column->count() - 1, m_pdfTitle);
    column->insertWidget(column->count() - 1, m_bar);
    column->insertWidget(column->count() - 1, m_status);
    m_close->setObjectName(QStringLiteral("pdfDownloadClose"));
    m_close->setCursor(Qt::PointingHandCursor);
    buttonRow()->addWidget(m_close);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    m_cancel->setObjectName(QStringLiteral("pdfDownloadCancel"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    buttonRow()->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &PdfDownloadDialog::reject);
    setProgress({});
}

void PdfDownloadDialog::setProgress(const PdfDownloadProgress &progress)
{
    m_done = progress.done;
    if (m_heading) {
        m_heading->setText(!progress.done   ? QStringLiteral("Downloading PDF")
                           : progress.error ? QStringLiteral("Download failed")
                                            : QStringLiteral("Download complete"));
    }
    m_pdfTitle->setVisible(!progress.done);
    m_bar->setVisible(!progress.done);
    m_close->setVisible(progress.done);
    m_cancel->setVisible(!progress.done);
    if (progress.done) {
        m_status->setText(progress.error.value_or(QStringLiteral("Saved to your device.")));
        m_close->setFocus();
        return;
    }
    if (progress.total && *progress.total >= 1) {
        const double fraction =
            std::clamp(static_cast<double>(progress.received) / static_cast<double>(*progress.total), 0.0, 1.0);
        m_bar->setRange(0, 1000);
        m_bar->setValue(static_cast<int>(std::lround(fraction * 1000)));
        m_status->setText(QString::number(std::lround(fraction * 100)) + QLatin1Char('%'));
    } else {
        m_bar->setRange(0, 0);
        m_status->setText(QStringLiteral("Starting download…"));
    }
}

QString PdfDownloadDialog::heading() const
{
    return m_heading ? m_heading->text() : windowTitle();
}

QString PdfDownloadDialog::statusText() const
{
    return m_status->text();
}

void PdfDownloadDialog::reject()
{
    if (!m_done)
        Q_EMIT cancelRequested();
    QDialog::reject();
}

void PdfDownloadDialog::mousePressEvent(QMouseEvent *event)
{
    // A click beside the card does not put the download away (the card
    // dialog would reject on it).
    QDialog::mousePressEvent(event); // NOLINT(bugprone-parent-virtual-call): skips the card's reject on purpose
}

QCoro::Task<> downloadPdfInApp(QWidget *context, int id, QString title)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        co_return;
    ServiceLocator &services = appServices();
    const std::shared_ptr<DownloadPdfUseCase> download = services.get<DownloadPdfUseCase>();
    const std::shared_ptr<KnownFolders> folders = services.get<KnownFolders>();
    const std::shared_ptr<UrlLauncher> launcher = services.get<UrlLauncher>();

    QPointer<PdfDownloadDialog> dialog = new PdfDownloadDialog(window, title);
    // "Cancel" stops the request at once; the dialog closes by itself.
    const auto cancellation = std::make_shared<RequestCancellation>();
    QObject::connect(dialog.data(), &PdfDownloadDialog::cancelRequested, dialog.data(),
                     [cancellation] { cancellation->cancel(); });
    QCoro::Task<int> closed = openAndAwait(dialog.data());

    // The last count and the last known total, for the end states.
    auto last = std::make_shared<PdfDownloadProgress>();
    const auto show = [dialog](const PdfDownloadProgress &progress) {
        if (dialog)
            dialog->setProgress(progress);
    };
    // Named, not a temporary in the co_await expression (GCC 12 destroys
    // those twice).
    const PdfBytesProgress onProgress = [last, show](qint64 received, qint64 total) {
        last->received = received;
        if (total >= 1)
            last->total = total;
        show(*last);
    };
    // The file is written as the bytes arrive, so a large PDF never sits in
    // memory whole. The writer keeps them in a temporary file that only a
    // commit turns into the PDF: a stopped or failed download leaves no file.
    std::shared_ptr<PdfFileWriter> writer;
    std::exception_ptr failure;
    try {
        writer = std::make_shared<PdfFileWriter>(pdfSaveFolder(*folders), title);
    } catch (...) {
        failure = std::current_exception();
    }
    if (writer) {
        const PdfBytesSink sink = [writer](const QByteArray &chunk) { return writer->write(chunk); };
        const Result<QByteArray> fetched = co_await download->call(id, onProgress, sink, cancellation);
        if (cancellation->isCancelled()) {
            writer.reset();
        } else if (fetched.isLeft()) {
            show({last->received, last->total, true, fetchFailureText(fetched.left(), *writer, last->received)});
        } else {
            try {
                const QString path = writer->commit();
                const qint64 size = writer->written();
                show({size, size, true, std::nullopt});
                launcher->openLocalFile(path);
            } catch (...) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        qCInfo(lcUi, "a PDF download could not be saved: %s", qUtf8Printable(describeException(failure)));
        show({last->received, last->total, true, pdfDownloadErrorText(failure)});
    }
    co_await std::move(closed);
    if (dialog)
        dialog->deleteLater();
}

} // namespace kiru

#include "moc_pdf_download_helper.cpp"
