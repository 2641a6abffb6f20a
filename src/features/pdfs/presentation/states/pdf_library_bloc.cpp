#include "features/pdfs/presentation/states/pdf_library_bloc.h"

#include "core/state/settled_reload.h"
#include "features/pdfs/domain/usecases/get_pdf_library_use_case.h"

namespace kiru {

PdfLibraryBloc::PdfLibraryBloc(std::shared_ptr<GetPdfLibraryUseCase> getLibrary) : m_getLibrary(std::move(getLibrary))
{
}

void PdfLibraryBloc::handle(PdfLibraryEvent event)
{
    std::visit(Overloaded{[this](const PdfLibraryLoadRequested &request) { load(request.quiet); }}, event);
}

QCoro::Task<> PdfLibraryBloc::load(bool quiet)
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    if (!(quiet && state().status == PdfsStatus::success)) {
        PdfLibraryState loading = state();
        loading.status = PdfsStatus::loading;
        loading.errorMessage.reset();
        emit(loading);
    }

    const Result<PdfLibrary> result = co_await m_getLibrary->call();
    PdfLibraryState done = state();
    done.errorMessage.reset();
    const auto next = settledReload(
        ticket, result, done, state().status == PdfsStatus::success,
        [](PdfLibraryState &shown, const PdfLibrary &library) {
            shown.status = PdfsStatus::success;
            shown.purchased = library.purchased;
            shown.free = library.free;
        },
        [](PdfLibraryState &shown, const QString &message) {
            shown.status = PdfsStatus::failure;
            shown.errorMessage = message;
        });
    if (next)
        emit(*next);
}

} // namespace kiru
