/*
 * Creates three state holders on first use, sends each its first load at once, and reuses it
 * afterwards. Refreshes are sent as events to holders that already exist, except that
 * reloadLibrary creates the library when it is absent.
 */
#include "features/pdfs/presentation/widgets/pdf_store_blocs.h"

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "features/catalog/presentation/states/catalog_list_bloc.h"
#include "features/pdfs/presentation/states/pdf_library_bloc.h"
#include "features/pdfs/presentation/states/pdfs_catalog_bloc.h"

namespace kiru {

namespace {

const QString kMyPdfAction = QStringLiteral("my_pdf");
const QString kAppPagesApi = QStringLiteral("/api/app-pages-api.php");

} // namespace

// Closed explicitly because the pointers are shared: dropping them here need not destroy the
// holders.
PdfStoreBlocs::~PdfStoreBlocs()
{
    if (m_catalog)
        m_catalog->close();
    if (m_library)
        m_library->close();
    if (m_uploads)
        m_uploads->close();
}

PdfsCatalogBloc &PdfStoreBlocs::catalog()
{
    if (!m_catalog) {
        m_catalog = appServices().get<PdfsCatalogBloc>();
        m_catalog->add(PdfsCatalogLoad{});
    }
    return *m_catalog;
}

PdfLibraryBloc &PdfStoreBlocs::library()
{
    if (!m_library) {
        m_library = appServices().get<PdfLibraryBloc>();
        m_library->add(PdfLibraryLoadRequested{});
    }
    return *m_library;
}

CatalogListBloc &PdfStoreBlocs::uploads()
{
    if (!m_uploads) {
        m_uploads = appServices().get<CatalogListBloc>();
        m_uploads->add(CatalogListLoadRequested{kMyPdfAction, {}, kAppPagesApi});
    }
    return *m_uploads;
}

void PdfStoreBlocs::reloadLibrary(bool quiet)
{
    // A library that does not exist yet gets its ordinary first load from library(), so `quiet`
    // has no effect on it.
    if (m_library)
        m_library->add(PdfLibraryLoadRequested{.quiet = quiet});
    else
        library();
    if (m_uploads)
        m_uploads->add(CatalogListRefreshRequested{kMyPdfAction, {}, kAppPagesApi, quiet});
}

void PdfStoreBlocs::refreshQuietly(bool signedIn)
{
    if (m_catalog)
        m_catalog->add(PdfsCatalogLoad{.quiet = true});
    // The check on m_library keeps a background refresh from creating the library through
    // reloadLibrary.
    if (signedIn && m_library)
        reloadLibrary(true);
}

} // namespace kiru
