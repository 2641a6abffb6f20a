/*
 * Sets up either the download view or the in-app reader once, in the constructor, and for the
 * reader starts the load.
 */
#include "features/pdfs/presentation/pages/pdf_reader_page.h"

#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "features/pdfs/presentation/states/pdf_reader_bloc.h"
#include "features/pdfs/presentation/widgets/pdf_free_download_view.h"
#include "features/pdfs/presentation/widgets/pdf_native_reader.h"

namespace kiru {

PdfReaderPage::PdfReaderPage(int id, bool download, const QString &title, bool premium, QWidget *parent)
    : QWidget(parent), m_id(id)
{
    setObjectName(QStringLiteral("pdfReaderPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // A premium PDF is only ever read in the app.
    if (download && !premium) {
        column->addWidget(new PdfFreeDownloadView(id, title, this));
        return;
    }
    // Reached for a premium PDF even when download is true. The reader is built on the holder
    // before the load is requested, so it is there for the first state.
    m_bloc = appServices().get<PdfReaderBloc>();
    m_reader = new PdfNativeReader(id, title, m_bloc, nullptr, this);
    column->addWidget(m_reader);
    m_bloc->add(PdfReaderLoadRequested{.id = id, .useUrl = false});
}

PdfReaderPage::~PdfReaderPage()
{
    // Null when the download view was built.
    if (m_bloc)
        m_bloc->close();
}

} // namespace kiru

#include "moc_pdf_reader_page.cpp"
