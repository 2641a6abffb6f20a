#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/pdfs/presentation/states/pdf_reader_state.h"

namespace kiru {

class GetPdfBytesUrlUseCase;
class GetPdfDocumentUseCase;

// Fetches the bytes of the PDF the reader shows, with the progress on the
// way. A newer load replaces an older one: the older one's progress and
// outcome are dropped.
class PdfReaderBloc : public Bloc<PdfReaderEvent, PdfReaderState> {
public:
    PdfReaderBloc(std::shared_ptr<GetPdfBytesUrlUseCase> getBytesUrl,
                  std::shared_ptr<GetPdfDocumentUseCase> getDocument);

protected:
    void handle(PdfReaderEvent event) override;

private:
    QCoro::Task<> load(PdfReaderLoadRequested event);

    std::shared_ptr<GetPdfBytesUrlUseCase> m_getBytesUrl;
    std::shared_ptr<GetPdfDocumentUseCase> m_getDocument;
    quint64 m_loadNumber = 0;
};

} // namespace kiru
