/*
 * Shows a title bar and a spinner, runs the download of one PDF the first time it is shown, and
 * then leaves the page.
 */
#include "features/pdfs/presentation/widgets/pdf_free_download_view.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/navigation/app_router.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/pdfs/presentation/utils/pdf_download_helper.h"

namespace kiru {

PdfFreeDownloadView::PdfFreeDownloadView(int id, const QString &title, QWidget *parent)
    : QWidget(parent), m_id(id), m_title(title)
{
    setObjectName(QStringLiteral("pdfFreeDownloadView"));
    auto *appBar = new KiruAppBar(title, this);
    auto *spinner = new CircularProgress(40, 4, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(appBar);
    column->addStretch();
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addStretch();
}

void PdfFreeDownloadView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again, so without this flag coming back to
    // the page would start a second download.
    if (m_started)
        return;
    m_started = true;
    // After the first frame, so the page is on screen under the dialog.
    QTimer::singleShot(0, this, [this] { run(); });
}

QCoro::Task<> PdfFreeDownloadView::run()
{
    // Taken before the wait, since the view can be destroyed while the download runs; touching a
    // member afterwards would then be invalid.
    const QPointer<PdfFreeDownloadView> alive(this);
    co_await downloadPdfInApp(this, m_id, m_title);
    if (!alive)
        co_return;
    const AppRouter *router = AppRouter::of(this);
    // With no page to go back to, the view stays where it is.
    if (router && router->canPop())
        appPop(this);
}

} // namespace kiru

#include "moc_pdf_free_download_view.cpp"
