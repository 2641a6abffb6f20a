/*
 * Keeps the catalog's criteria in the published state and asks the repository for matching PDFs.
 * Search and filter events first publish their criteria and then fetch, because the fetch reads
 * them back from the state; a plain load goes straight to the fetch. The base class runs the
 * request, and the code here supplies only the query and the step that stores its items.
 */
#include "features/pdfs/presentation/states/pdfs_catalog_bloc.h"

#include "features/pdfs/domain/repositories/pdfs_repository.h"

namespace kiru {

namespace {

// Lets the repository tell "no criterion" from a text to match.
std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const QList<QPair<QString, QString>> &pdfCatalogSortOptions()
{
    static const QList<QPair<QString, QString>> options{
        {QStringLiteral("engagement"), QStringLiteral("Most engagement")},
        {QStringLiteral("downloads"), QStringLiteral("Most downloads")},
        {QStringLiteral("newest"), QStringLiteral("Newest first")},
        {QStringLiteral("oldest"), QStringLiteral("Oldest first")},
        {QStringLiteral("title"), QStringLiteral("Title (A\u2013Z)")},
    };
    return options;
}

bool PdfsCatalogState::hasActiveFilters() const
{
    return !category.isEmpty() || (!sort.isEmpty() && sort != QLatin1String(kPdfDefaultSort));
}

// The search text is not counted: a category with "newest" gives 2, whatever the query.
int PdfsCatalogState::activeFilterCount() const
{
    return (category.isEmpty() ? 0 : 1) + (sort != QLatin1String(kPdfDefaultSort) ? 1 : 0);
}

PdfsCatalogBloc::PdfsCatalogBloc(std::shared_ptr<PdfsRepository> repository)
    : ListHolder({PdfsStatus::loading, PdfsStatus::success, PdfsStatus::failure}), m_repository(std::move(repository))
{
}

void PdfsCatalogBloc::handle(PdfsCatalogEvent event)
{
    std::visit(Overloaded{[this](const PdfsCatalogLoad &load) { fetch(false, load.quiet); },
                          [this](const PdfsCatalogSearch &search) {
                              PdfsCatalogState next = state();
                              next.query = search.query;
                              next.errorMessage.reset();
                              emit(next);
                              fetch(true, false);
                          },
                          [this](const PdfsCatalogFilterChanged &filter) {
                              PdfsCatalogState next = state();
                              next.category = filter.category;
                              // An event without an order falls back to the default key, so this
                              // path never stores an empty sort.
                              next.sort = filter.sort.isEmpty() ? QString::fromLatin1(kPdfDefaultSort) : filter.sort;
                              next.errorMessage.reset();
                              emit(next);
                              fetch(true, false);
                          }},
               event);
}

void PdfsCatalogBloc::fetch(bool newCriteria, bool quiet)
{
    if (newCriteria)
        cancelLoads();
    // Copied out of the state now, so the request keeps the criteria it started with even if a
    // later event changes them.
    const std::optional<QString> category = unlessEmpty(state().category);
    const std::optional<QString> search = unlessEmpty(state().query);
    const std::optional<QString> sort = unlessEmpty(state().sort);
    // The request captures the repository pointer and the criteria by value, not the holder
    // itself.
    load(
        quiet,
        [repository = m_repository, category, search, sort] { return repository->catalog(category, search, sort); },
        [](PdfsCatalogState &shown, const QList<PdfResourceEntity> &items) { shown.items = items; });
}

} // namespace kiru
