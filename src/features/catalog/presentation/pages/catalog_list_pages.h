#pragma once

#include "core/widgets/catalog/catalog_listing_detail_page.h"
#include "features/catalog/presentation/pages/catalog_app_list_page.h"
#include "features/catalog/presentation/pages/presale_pages.h"

namespace kiru {

// The presale campaigns anyone can browse; "Add Presale" in the app bar. A
// row with a presale id above 0 opens its campaign.
class PresalesCatalogPage : public CatalogAppListPage {
    Q_OBJECT
public:
    explicit PresalesCatalogPage(PresalePages pages = {}, QWidget *parent = nullptr);
    static CatalogListConfig config(PresalePages pages = {});
};

// The open buyer requests, or with `mine` the user's own; "List Request"
// posts a new one.
class BuyerRequestsPage : public CatalogAppListPage {
    Q_OBJECT
public:
    explicit BuyerRequestsPage(bool mine, QWidget *parent = nullptr);
    static CatalogListConfig config(bool mine);

    // The detail of one request, with the buttons to answer it when it is
    // somebody else's (a buyer id of 1 or more and not `mine`).
    static CatalogListingDetail detailOf(const CatalogItemEntity &row, bool mine);
    // "Location": the city and area present, joined by " · "; "—" for neither.
    static QString locationOf(const CatalogItemEntity &row);
};

// The presale orders the user placed; a row opens its order.
class MyPresaleOrdersPage : public CatalogAppListPage {
    Q_OBJECT
public:
    explicit MyPresaleOrdersPage(PresalePages pages = {}, QWidget *parent = nullptr);
    static CatalogListConfig config(PresalePages pages = {});
};

// The author's own presale campaigns.
class MyPresalesPage : public CatalogAppListPage {
    Q_OBJECT
public:
    explicit MyPresalesPage(PresalePages pages = {}, QWidget *parent = nullptr);
    static CatalogListConfig config(PresalePages pages = {});
};

// The PDF books the seller uploaded; a row opens its PDF page.
class MyPdfSellerPage : public CatalogAppListPage {
    Q_OBJECT
public:
    explicit MyPdfSellerPage(QWidget *parent = nullptr);
    static CatalogListConfig config();
};

} // namespace kiru
