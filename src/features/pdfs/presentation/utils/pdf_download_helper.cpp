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

constexpr int kPdfFileStemMaxLength = 150;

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
    name = name.trimmed().left(kPdfFileStemMaxLength);
    // Windows drops trailing dots and blanks, which would change the name.
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    if (name.isEmpty())
        return QStringLiteral("document");
    if (isReservedDeviceName(name)) {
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

QString savePdfBytes(const QString &folder, const QString &title, const QByteArray &bytes)
{
    if (!bytes.startsWith("%PDF-"))
        throw AppException(QStringLiteral("The file the server sent is not a PDF."));
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw AppException(QStringLiteral("Could not open the folder %1.").arg(QDir::toNativeSeparators(folder)));
    QString path = QDir(folder).filePath(safePdfFileName(title) + QStringLiteral(".pdf"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppException(
            QStringLiteral("Could not save %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw AppException(
            QStringLiteral("Could not save %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return path;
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
    const Result<QByteArray> bytes = co_await download->call(id, onProgress, cancellation);
    if (cancellation->isCancelled()) {
        // Nothing was written: the bytes are saved only once they are all
        // here, so a stopped download leaves no file behind.
    } else if (bytes.isLeft()) {
        show({last->received, last->total, true, bytes.left().message});
    } else {
        std::exception_ptr failure;
        try {
            const QString path = savePdfBytes(pdfSaveFolder(*folders), title, bytes.right());
            const qint64 size = bytes.right().size();
            show({size, size, true, std::nullopt});
            launcher->openLocalFile(path);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            qCInfo(lcUi, "a PDF download could not be saved: %s", qUtf8Printable(describeException(failure)));
            show({last->received, last->total, true, pdfDownloadErrorText(failure)});
        }
    }
    co_await std::move(closed);
    if (dialog)
        dialog->deleteLater();
}

} // namespace kiru

#include "moc_pdf_download_helper.cpp"
