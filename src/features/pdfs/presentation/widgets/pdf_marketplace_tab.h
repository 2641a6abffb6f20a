#pragma once

#include <QList>
#include <QSet>
#include <QWidget>

#include "features/pdfs/domain/entities/pdf_resource_entity.h"

namespace kiru {

class CatalogGridView;
class FilterSearchBar;
class PdfStoreBlocs;
class StatusBody;

// The store's "Marketplace" tab: the search field (sent on Enter) with the
// filter sheet, and the grid of PDF cards. A premium card reads "Owned" when
// the catalogue says so or the user's library lists it as bought.
class PdfMarketplaceTab : public QWidget {
    Q_OBJECT
public:
    explicit PdfMarketplaceTab(PdfStoreBlocs &blocs, QWidget *parent = nullptr);

    FilterSearchBar *searchBar() const { return m_search; }
    StatusBody *body() const { return m_body; }
    // The grid on show, else null.
    CatalogGridView *grid() const;
    void openFilter();

    // Whether a card shows "Owned": only premium PDFs, when marked owned or
    // bought.
    static bool showsOwned(const PdfResourceEntity &resource, const QSet<int> &purchasedIds);

private:
    void render();
    QWidget *buildGrid();
    QSet<int> purchasedIds();

    PdfStoreBlocs &m_blocs;
    FilterSearchBar *m_search;
    StatusBody *m_body;
    QList<PdfResourceEntity> m_shown;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
