/*
 * Passes each load request to the shared list loading, giving it the fetch and the way to fill the
 * state.
 */
#include "features/pdfs/presentation/states/pdf_library_bloc.h"

#include "features/pdfs/domain/usecases/get_pdf_library_use_case.h"

namespace kiru {

PdfLibraryBloc::PdfLibraryBloc(std::shared_ptr<GetPdfLibraryUseCase> getLibrary)
    : ListHolder({PdfsStatus::loading, PdfsStatus::success, PdfsStatus::failure}), m_getLibrary(std::move(getLibrary))
{
}

void PdfLibraryBloc::handle(PdfLibraryEvent event)
{
    const bool quiet = std::get<PdfLibraryLoadRequested>(event).quiet;
    // The fetch captures its own pointer to the use case, so it does not depend on this object.
    load(
        quiet, [getLibrary = m_getLibrary] { return getLibrary->call(); },
        [](PdfLibraryState &shown, const PdfLibrary &library) {
            shown.purchased = library.purchased;
            shown.free = library.free;
        });
}

} // namespace kiru
