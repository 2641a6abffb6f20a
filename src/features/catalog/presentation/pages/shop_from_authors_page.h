#pragma once

#include <QJsonObject>
#include <QWidget>

#include "core/widgets/catalog/catalog_listing_detail_page.h"
#include "features/catalog/domain/entities/catalog_item_entity.h"
#include "features/catalog/presentation/pages/author_book_pages.h"
#include "features/catalog/presentation/pages/catalog_app_list_page.h"
#include "features/connections/presentation/section/connected_content_section.h"

class QStackedWidget;
class QTabBar;

namespace kiru {

class KiruAppBar;

// The storefront of books that verified authors sell themselves
// ("Marketplace", searched and filtered on the page), and the invitation to
// authors to list theirs ("List Your Books").
class ShopFromAuthorsPage : public QWidget {
    Q_OBJECT
public:
    explicit ShopFromAuthorsPage(AuthorBookPages authorPages = {}, QWidget *parent = nullptr);

    KiruAppBar *appBar() const { return m_appBar; }
    QTabBar *tabBar() const { return m_tabs; }
    CatalogAppListPage *marketplace() const { return m_marketplace; }
    QWidget *registrationTab() const { return m_registration; }

    // The Marketplace tab's list set-up.
    static CatalogListConfig marketplaceConfig();
    // The detail page of one author book, with its related content.
    static CatalogListingDetail detailOf(const CatalogItemEntity &row);
    // The related content of an author book: its `book_id` as the subject,
    // stacked.
    static ConnectedContentOptions relatedContentOf(const CatalogItemEntity &row);
    // What a card shows as its price: the price, or "Author" without one.
    static QString cardPrice(const CatalogItemEntity &row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    KiruAppBar *m_appBar;
    QTabBar *m_tabs;
    QStackedWidget *m_stack;
    CatalogAppListPage *m_marketplace;
    QWidget *m_registration;
};

} // namespace kiru
