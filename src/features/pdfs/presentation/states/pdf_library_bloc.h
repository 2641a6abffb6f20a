#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/list_holder.h"
#include "core/utils/refresh_notice.h"
#include "features/pdfs/domain/entities/pdf_resource_entity.h"

namespace kiru {

class GetPdfLibraryUseCase;

struct PdfLibraryState {
    PdfsStatus status = PdfsStatus::initial;
    QList<PdfResourceEntity> purchased;
    QList<PdfResourceEntity> free;
    std::optional<QString> errorMessage;
    RefreshNotice refreshNotice; // a reload that failed while the library was shown

    // The bought PDFs, then the free ones.
    QList<PdfResourceEntity> items() const { return purchased + free; }

    bool operator==(const PdfLibraryState &) const = default;
};

struct PdfLibraryLoadRequested {
    bool quiet = false; // no loading state over the library shown
    bool operator==(const PdfLibraryLoadRequested &) const = default;
};

using PdfLibraryEvent = std::variant<PdfLibraryLoadRequested>;

// The user's PDF library: the bought and the free PDFs. A failed load keeps
// the lists of the last good one, and a failed reload while they are shown
// keeps them on show (the refresh notice tells it).
class PdfLibraryBloc : public ListHolder<PdfLibraryEvent, PdfLibraryState> {
public:
    explicit PdfLibraryBloc(std::shared_ptr<GetPdfLibraryUseCase> getLibrary);

protected:
    void handle(PdfLibraryEvent event) override;

private:
    std::shared_ptr<GetPdfLibraryUseCase> m_getLibrary;
};

} // namespace kiru
