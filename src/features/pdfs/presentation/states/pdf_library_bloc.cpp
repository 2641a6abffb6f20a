#include "features/pdfs/presentation/states/pdf_library_bloc.h"

#include "features/pdfs/domain/usecases/get_pdf_library_use_case.h"

namespace kiru {

PdfLibraryBloc::PdfLibraryBloc(std::shared_ptr<GetPdfLibraryUseCase> getLibrary) : m_getLibrary(std::move(getLibrary))
{
}

void PdfLibraryBloc::handle(PdfLibraryEvent event)
{
    std::visit(Overloaded{[this](const PdfLibraryLoadRequested &) { load(); }}, event);
}

QCoro::Task<> PdfLibraryBloc::load()
{
    auto self = keepAlive();
    PdfLibraryState loading = state();
    loading.status = PdfsStatus::loading;
    loading.errorMessage.reset();
    emit(loading);

    const Result<PdfLibrary> result = co_await m_getLibrary->call();
    PdfLibraryState next = state();
    next.errorMessage.reset();
    if (result.isLeft()) {
        next.status = PdfsStatus::failure;
        next.errorMessage = result.left().message;
    } else {
        next.status = PdfsStatus::success;
        next.purchased = result.right().purchased;
        next.free = result.right().free;
    }
    emit(next);
}

} // namespace kiru
