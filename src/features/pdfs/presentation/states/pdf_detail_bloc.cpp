/*
 * Turns a load request into a loading state followed by success or failure, with the last known
 * PDF kept through loading and failure.
 */
#include "features/pdfs/presentation/states/pdf_detail_bloc.h"

#include "features/pdfs/domain/repositories/pdfs_repository.h"

namespace kiru {

PdfDetailBloc::PdfDetailBloc(std::shared_ptr<PdfsRepository> repository) : m_repository(std::move(repository)) {}

void PdfDetailBloc::handle(PdfDetailEvent event)
{
    std::visit(Overloaded{[this](const PdfDetailLoad &load) { this->load(load.id); }}, event);
}

QCoro::Task<> PdfDetailBloc::load(int id)
{
    // Holds the object through the wait, since it emits afterwards.
    auto self = keepAlive();
    emit(PdfDetailState{PdfsStatus::loading, state().resource, std::nullopt});
    const Result<PdfResourceEntity> result = co_await m_repository->status(id);
    if (result.isLeft())
        emit(PdfDetailState{PdfsStatus::failure, state().resource, result.left().message});
    else
        emit(PdfDetailState{PdfsStatus::success, result.right(), std::nullopt});
}

} // namespace kiru
