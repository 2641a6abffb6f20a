#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/state_holder.h"
#include "features/pdfs/domain/entities/pdf_resource_entity.h"

namespace kiru {

class PdfsRepository;

struct PdfDetailState {
    PdfsStatus status = PdfsStatus::initial;
    std::optional<PdfResourceEntity> resource;
    std::optional<QString> errorMessage;

    bool operator==(const PdfDetailState &) const = default;
};

struct PdfDetailLoad {
    int id = 0;
    bool operator==(const PdfDetailLoad &) const = default;
};

using PdfDetailEvent = std::variant<PdfDetailLoad>;

// One PDF with the user's access to it (owned, where to pay), loaded anew
// on every request so that a purchase made on the website shows.
class PdfDetailBloc : public Bloc<PdfDetailEvent, PdfDetailState> {
public:
    explicit PdfDetailBloc(std::shared_ptr<PdfsRepository> repository);

protected:
    void handle(PdfDetailEvent event) override;

private:
    QCoro::Task<> load(int id);

    std::shared_ptr<PdfsRepository> m_repository;
};

} // namespace kiru
