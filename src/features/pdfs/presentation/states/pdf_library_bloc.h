#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/state_holder.h"
#include "features/pdfs/domain/entities/pdf_resource_entity.h"

namespace kiru {

class GetPdfLibraryUseCase;

struct PdfLibraryState {
    PdfsStatus status = PdfsStatus::initial;
    QList<PdfResourceEntity> purchased;
    QList<PdfResourceEntity> free;
    std::optional<QString> errorMessage;

    // The bought PDFs, then the free ones.
    QList<PdfResourceEntity> items() const { return purchased + free; }

    bool operator==(const PdfLibraryState &) const = default;
};

struct PdfLibraryLoadRequested {
    bool operator==(const PdfLibraryLoadRequested &) const = default;
};

using PdfLibraryEvent = std::variant<PdfLibraryLoadRequested>;

// The user's PDF library: the bought and the free PDFs. A failed load keeps
// the lists of the last good one.
class PdfLibraryBloc : public Bloc<PdfLibraryEvent, PdfLibraryState> {
public:
    explicit PdfLibraryBloc(std::shared_ptr<GetPdfLibraryUseCase> getLibrary);

protected:
    void handle(PdfLibraryEvent event) override;

private:
    QCoro::Task<> load();

    std::shared_ptr<GetPdfLibraryUseCase> m_getLibrary;
};

} // namespace kiru
