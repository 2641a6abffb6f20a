#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/list_holder.h"
#include "core/utils/refresh_notice.h"
#include "features/pdfs/domain/entities/pdf_resource_entity.h"

namespace kiru {

class PdfsRepository;

// The order the store lists PDFs in when the user has chosen none.
inline constexpr const char *kPdfDefaultSort = "engagement";

// The store's orders: the key the web service reads and the label shown.
const QList<QPair<QString, QString>> &pdfCatalogSortOptions();

struct PdfsCatalogState {
    PdfsStatus status = PdfsStatus::initial;
    QList<PdfResourceEntity> items;
    QString query;
    QString category; // empty: every category
    QString sort = QString::fromLatin1(kPdfDefaultSort);
    std::optional<QString> errorMessage;
    RefreshNotice refreshNotice; // a reload that failed while PDFs were shown

    // A category, or an order other than the default.
    bool hasActiveFilters() const;
    // What the filter button counts: the category and a non-default order.
    int activeFilterCount() const;

    bool operator==(const PdfsCatalogState &) const = default;
};

struct PdfsCatalogLoad {
    bool quiet = false; // no loading state over the PDFs shown
    bool operator==(const PdfsCatalogLoad &) const = default;
};
struct PdfsCatalogSearch {
    QString query;
    bool operator==(const PdfsCatalogSearch &) const = default;
};
struct PdfsCatalogFilterChanged {
    QString category;
    QString sort;
    bool operator==(const PdfsCatalogFilterChanged &) const = default;
};

using PdfsCatalogEvent = std::variant<PdfsCatalogLoad, PdfsCatalogSearch, PdfsCatalogFilterChanged>;

// The PDF store's marketplace: the first 24 PDFs for the search text,
// category and order. Every event ends in a fetch with the criteria then
// current. New criteria make the answers still to come for the old ones
// count for nothing; loading the same criteria again settles as a reload: a
// slow older answer is dropped only once a newer one succeeded, and a
// failure never hides PDFs that are shown.
class PdfsCatalogBloc : public ListHolder<PdfsCatalogEvent, PdfsCatalogState> {
public:
    explicit PdfsCatalogBloc(std::shared_ptr<PdfsRepository> repository);

protected:
    void handle(PdfsCatalogEvent event) override;

private:
    void fetch(bool newCriteria, bool quiet);

    std::shared_ptr<PdfsRepository> m_repository;
};

} // namespace kiru
