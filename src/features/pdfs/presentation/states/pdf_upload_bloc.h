#pragma once

#include <memory>

#include "core/state/submit_form_bloc.h"
#include "features/pdfs/domain/entities/pdf_resource_entity.h"
#include "features/pdfs/domain/usecases/upload_pdf_use_case.h"

namespace kiru {

struct PdfUploadSubmitRequested {
    UploadPdfParams params;
    bool operator==(const PdfUploadSubmitRequested &) const = default;
};

// Sends one PDF upload: saving, then the service's message or the failure's.
class PdfUploadBloc : public SubmitFormBloc<PdfUploadSubmitRequested, UploadPdfUseCase> {
public:
    using SubmitFormBloc::SubmitFormBloc;
};

} // namespace kiru
