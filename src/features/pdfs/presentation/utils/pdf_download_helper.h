#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/card_dialog.h"

class QLabel;
class QProgressBar;
class QSaveFile;
class QPushButton;

namespace kiru {

class KnownFolders;

// The file name stem for a PDF's title: the characters no file name may hold
// become "_", white space runs one blank, the invisible marks that reorder
// text (right-to-left override, isolates, …) go, leading and trailing dots go (a
// leading one would hide the file), a device name the file system reserves
// (CON, NUL, COM1, …) gets a "_" after it, and an empty result is "document".
// The stem is cut between whole characters so that it, ".pdf" and the
// temporary suffix used while writing fit a file name of 255 bytes.
QString safePdfFileName(const QString &title);

// The Downloads folder, or the documents folder when there is none.
QString pdfSaveFolder(KnownFolders &folders);

// Writes a PDF as "<folder>/<safe title>.pdf" while it arrives, into a
// temporary file renamed over the old one by `commit`, so a failure or an
// abandoned writer leaves any earlier file as it was. Only a PDF is written:
// the bytes must begin with "%PDF-".
class PdfFileWriter {
public:
    // Throws AppException when the folder or the file cannot be opened.
    PdfFileWriter(const QString &folder, const QString &title);
    ~PdfFileWriter();

    // False, with `error()` saying why, when the bytes are no PDF or the
    // disk refuses them; nothing more is written then.
    bool write(const QByteArray &chunk);
    // Puts the file in place and returns its path; throws AppException.
    QString commit();
    QString error() const { return m_error; }
    qint64 written() const { return m_written; }

private:
    bool fail(const QString &reason);

    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_head;
    qint64 m_written = 0;
    QString m_error;
};

// Writes the bytes with a PdfFileWriter and returns the path. Throws
// AppException with the reason.
QString savePdfBytes(const QString &folder, const QString &title, const QByteArray &bytes);

// Where a download stands; replaced as a whole on every change.
struct PdfDownloadProgress {
    qint64 received = 0;
    std::optional<qint64> total;
    bool done = false;
    std::optional<QString> error;
    bool operator==(const PdfDownloadProgress &) const = default;
};

// The dialog over the window while a PDF downloads: "Downloading PDF" with
// the title, a bar and "Cancel", then "Download complete" or "Download
// failed" with the reason, and "Close". A click beside it does not put it
// away; Esc is "Cancel" while the download runs and "Close" after it.
class PdfDownloadDialog : public CardDialog {
    Q_OBJECT
public:
    PdfDownloadDialog(QWidget *window, const QString &pdfTitle);

    void setProgress(const PdfDownloadProgress &progress);

    QString heading() const;
    QString statusText() const;
    QProgressBar *bar() const { return m_bar; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    // The user stopped the download; the dialog closes right after.
    void cancelRequested();

public Q_SLOTS:
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_heading = nullptr;
    QLabel *m_pdfTitle;
    QProgressBar *m_bar;
    QLabel *m_status;
    QPushButton *m_close;
    QPushButton *m_cancel;
    bool m_done = false;
};

// Fetches a free PDF with its progress in the dialog, saves it into the
// user's folder, opens it with the default application and reports the end
// in the same dialog. Completes when the user has closed the dialog (at once
// without a window); never throws.
QCoro::Task<> downloadPdfInApp(QWidget *context, int id, QString title);

} // namespace kiru
