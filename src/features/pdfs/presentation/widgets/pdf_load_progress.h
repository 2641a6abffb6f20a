#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;

namespace kiru {

// "Connecting…" without a length, else "1.5 / 12.0 MB" (megabytes of
// 1,048,576 bytes, one decimal).
QString pdfLoadDetail(qint64 received, std::optional<qint64> total);
// The detail line under the bar: with a share, "13% · " before the detail.
QString pdfLoadLine(std::optional<double> progress, qint64 received, std::optional<qint64> total);

// The reader's wait for a PDF's bytes: a spinner, the label, a bar filled to
// the share received (running when the length is unknown) and the detail.
class PdfLoadProgress : public QWidget {
    Q_OBJECT
public:
    explicit PdfLoadProgress(const QString &label, QWidget *parent = nullptr);

    void setProgress(std::optional<double> progress, qint64 received, std::optional<qint64> total);

    QProgressBar *bar() const { return m_bar; }
    QString detail() const;

private:
    QProgressBar *m_bar;
    QLabel *m_detail;
};

} // namespace kiru
