/*
 * Shows how far the loading of a PDF has come, as a bar and a line of text. Each call of
 * setProgress redraws both from the values passed in, and no earlier amounts are kept. The two
 * free functions build the text without needing a widget.
 */
#include "features/pdfs/presentation/widgets/pdf_load_progress.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cmath>

#include "core/theme/app_colors.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/circular_progress.h"

namespace kiru {

namespace {

constexpr double kPdfBytesPerMegabyte = 1'048'576.0;
// The bar is 240 pixels wide, so 1000 steps are finer than a pixel, where whole percents would
// move it over 2 pixels at a time.
constexpr int kPdfLoadBarSteps = 1000;

QString pdfMegabytes(qint64 bytes)
{
    return QString::number(static_cast<double>(bytes) / kPdfBytesPerMegabyte, 'f', 1);
}

} // namespace

QString pdfLoadDetail(qint64 received, std::optional<qint64> total)
{
    // A length of 0 or less is treated like an unknown one.
    if (!total || *total < 1)
        return QStringLiteral("Connecting…");
    return pdfMegabytes(received) + QStringLiteral(" / ") + pdfMegabytes(*total) + QStringLiteral(" MB");
}

QString pdfLoadLine(std::optional<double> progress, qint64 received, std::optional<qint64> total)
{
    QString detail = pdfLoadDetail(received, total);
    if (!progress)
        return detail;
    // The share is rounded to a whole percent: 1572864 of 12582912 bytes with a share of 0.125
    // gives "13% · 1.5 / 12.0 MB".
    return QString::number(std::lround(*progress * 100.0)) + QStringLiteral("% · ") + detail;
}

PdfLoadProgress::PdfLoadProgress(const QString &label, QWidget *parent)
    : QWidget(parent), m_bar(new QProgressBar(this)), m_detail(new QLabel(this))
{
    setObjectName(QStringLiteral("pdfLoadProgress"));
    auto *spinner = new CircularProgress(40, 4, this);
    spinner->setColor(Qt::white);
    auto *title = new QLabel(label, this);
    title->setObjectName(QStringLiteral("pdfLoadLabel"));
    title->setAlignment(Qt::AlignCenter);
    applyTextStyle(title, bodyStyle(TextSize::kBody, QFont::DemiBold, QColor(Qt::white)));
    m_bar->setObjectName(QStringLiteral("pdfLoadBar"));
    m_bar->setTextVisible(false);
    m_bar->setFixedSize(240, 4);
    m_bar->setStyleSheet(QStringLiteral("QProgressBar { background: rgba(255,255,255,0.18); border: none; }"
                                        "QProgressBar::chunk { background: %1; }")
                             .arg(AppColors::color(AppColors::kPickedGreen).name()));
    m_detail->setObjectName(QStringLiteral("pdfLoadDetail"));
    m_detail->setAlignment(Qt::AlignCenter);
    applyTextStyle(m_detail, bodyStyle(TextSize::kCaption, QFont::Normal, QColor(0x9E, 0x9E, 0x9E)));

    auto *column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addStretch();
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(m_bar, 0, Qt::AlignHCenter);
    column->addWidget(m_detail, 0, Qt::AlignHCenter);
    column->addStretch();
    // Starts as a running bar with "Connecting…". It has to come after the bar and the label are
    // made, as it writes to both.
    setProgress(std::nullopt, 0, std::nullopt);
}

void PdfLoadProgress::setProgress(std::optional<double> progress, qint64 received, std::optional<qint64> total)
{
    if (progress) {
        // The range is set before the value because the running state leaves it at 0 to 0. The
        // share is expected from 0 to 1; 0.125 becomes step 125.
        m_bar->setRange(0, kPdfLoadBarSteps);
        m_bar->setValue(static_cast<int>(std::lround(*progress * kPdfLoadBarSteps)));
    } else {
        // A range of nothing runs the bar without an end.
        m_bar->setRange(0, 0);
    }
    m_detail->setText(pdfLoadLine(progress, received, total));
}

QString PdfLoadProgress::detail() const
{
    return m_detail->text();
}

} // namespace kiru

#include "moc_pdf_load_progress.cpp"
