/*
 * Shows the PDF store's catalog as a searchable, filterable grid of cards. Searches, filter
 * choices and reloads go to the catalog bloc as events, and its state change comes back through
 * render, which picks between a load status, an empty message and the grid. The library bloc is
 * only read, to mark bought PDFs. The list on screen is kept in m_shown, which the cards read
 * from, so it has to match the grid in place.
 */
#include "features/pdfs/presentation/widgets/pdf_marketplace_tab.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filter_search_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/pdfs/presentation/states/pdf_library_bloc.h"
#include "features/pdfs/presentation/states/pdfs_catalog_bloc.h"
#include "features/pdfs/presentation/widgets/pdf_filter_sheet.h"
#include "features/pdfs/presentation/widgets/pdf_store_blocs.h"
#include "features/pdfs/presentation/widgets/pdf_store_widgets.h"

namespace kiru {

PdfMarketplaceTab::PdfMarketplaceTab(PdfStoreBlocs &blocs, QWidget *parent)
    : QWidget(parent), m_blocs(blocs), m_search(new FilterSearchBar),
      m_body(new StatusBody(LoadingVariant::cards, [this] { m_blocs.catalog().add(PdfsCatalogLoad{}); }))
{
    setObjectName(QStringLiteral("pdfMarketplaceTab"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *searchRow = new QWidget;
    auto *searchLine = new QVBoxLayout(searchRow);
    searchLine->setContentsMargins(Spacing::kMd, Spacing::kMd, Spacing::kMd, 0);
    m_search->setObjectName(QStringLiteral("pdfSearchBar"));
    m_search->setHint(QStringLiteral("Search PDFs\u2026"));
    searchLine->addWidget(m_search);
    column->addWidget(searchRow);
    m_body->setObjectName(QStringLiteral("pdfMarketplaceBody"));
    column->addWidget(m_body, 1);

    connect(m_search, &FilterSearchBar::submitted, this,
            [this](const QString &text) { m_blocs.catalog().add(PdfsCatalogSearch{text.trimmed()}); });
    connect(m_search, &FilterSearchBar::filterPressed, this, &PdfMarketplaceTab::openFilter);
    connect(&m_blocs.catalog(), &StateHolder::stateChanged, this, &PdfMarketplaceTab::render);
    // The cards' "Owned" marks follow the library.
    connect(&m_blocs.library(), &StateHolder::stateChanged, this, [this] {
        // Running render would not do here: the catalog's items are unchanged, so it would return
        // early and leave the marks as they were.
        if (CatalogGridView *shown = grid())
            shown->refresh();
    });
    // The signal reports only later changes, so the state the catalog already has is drawn once
    // here.
    render();
}

// Null while a status or an empty message is up, or when the content is not a grid, so callers
// must check it.
CatalogGridView *PdfMarketplaceTab::grid() const
{
    return m_body->status() == BodyStatus::content ? qobject_cast<CatalogGridView *>(m_body->view()) : nullptr;
}

// Either source is enough: the flag on the resource or the library's list. A free PDF is not
// marked, even if its id is among the bought ones.
bool PdfMarketplaceTab::showsOwned(const PdfResourceEntity &resource, const QSet<int> &purchasedIds)
{
    return resource.isPremium && (resource.owned || purchasedIds.contains(resource.resourceId));
}

QSet<int> PdfMarketplaceTab::purchasedIds()
{
    QSet<int> ids;
    for (const PdfResourceEntity &bought : m_blocs.library().state().purchased)
        ids.insert(bought.resourceId);
    return ids;
}

void PdfMarketplaceTab::openFilter()
{
    // The sheet opens with the filters now in force. Its answer goes to the catalog as an event,
    // so the grid changes through render like after a search.
    const PdfsCatalogState &state = m_blocs.catalog().state();
    QPointer<PdfMarketplaceTab> self(this);
    showPdfFilterSheet(this, state.category, state.sort, [self](std::optional<PdfCatalogCriteria> criteria) {
        // The answer counts only while the tab is still there.
        if (!criteria || !self)
            return;
        self->m_blocs.catalog().add(PdfsCatalogFilterChanged{criteria->category, criteria->sort});
    });
}

void PdfMarketplaceTab::render()
{
    const PdfsCatalogState &state = m_blocs.catalog().state();
    // The filter mark and the refresh notice are handled before the early returns below, so they
    // are up to date while loading, on failure and on an empty list too.
    m_search->setFilterState(state.hasActiveFilters(), state.activeFilterCount());
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    if (!showPdfsLoadStatus(*m_body, state.status, state.errorMessage, QStringLiteral("Failed to load"))) {
        m_shown.clear();
        return;
    }
    if (state.items.isEmpty()) {
        m_shown.clear();
        m_body->showEmpty(QStringLiteral("No PDFs found"), Glyph::kFilePdf);
        return;
    }
    // The same list is already on screen, so a state change that leaves the items alone does not
    // rebuild the grid.
    if (m_body->status() == BodyStatus::content && state.items == m_shown)
        return;
    // Must come before buildGrid, which takes the number of cards and each card's PDF from this
    // list.
    m_shown = state.items;
    // Loaded again quietly, the grid keeps its scroll.
    if (m_body->status() == BodyStatus::content)
        m_body->showContentInPlace(buildGrid());
    else
        m_body->showContent(buildGrid());
}

QWidget *PdfMarketplaceTab::buildGrid()
{
    // The count is fixed when the grid is built, while the cards read m_shown by index as they are
    // filled. A different list therefore needs a new grid, not a refresh.
    return pdfCardGrid(this, QStringLiteral("pdfMarketplaceGrid"), int(m_shown.size()),
                       [this](CatalogBookCard &card, int index) {
                           const PdfResourceEntity &resource = m_shown.at(index);
                           CatalogCardData data = pdfCardData(resource);
                           data.badge = pdfShownCategory(resource);
                           const PdfBadgeLook category = pdfCategoryBadgeLook();
                           data.badgeColor = category.fill;
                           data.badgeTextColor = category.text;
                           const PdfBadgeLook access = resource.isPremium ? pdfPremiumBadgeLook() : pdfFreeBadgeLook();
                           data.cornerBadge = resource.isPremium ? QStringLiteral("Premium") : QStringLiteral("Free");
                           data.cornerBadgeColor = access.fill;
                           data.cornerBadgeTextColor = access.text;
                           // The library is read each time a card is filled, so refilling the
                           // cards after a purchase is enough to turn the price into "Owned".
                           if (showsOwned(resource, purchasedIds()))
                               data.price = QStringLiteral("Owned");
                           card.setData(data);
                           setPdfCardAuthorLink(card, resource);
                           // The tap handler keeps the id, not the reference, because the
                           // reference points into m_shown and a reload replaces that list.
                           const int id = resource.resourceId;
                           card.setOnTap([this, id] { openAuthedRoute(this, pdfDetailLocation(id)); });
                       });
}

} // namespace kiru

#include "moc_pdf_marketplace_tab.cpp"
