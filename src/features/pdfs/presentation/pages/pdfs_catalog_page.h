#pragma once

#include <memory>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/forms/account_page_scaffold.h"

class QStackedWidget;
class QTabBar;

namespace kiru {

class AccountSession;
class PdfMarketplaceTab;
class PdfMyLibraryTab;
class PdfStoreBlocs;

// The PDF store: "Marketplace" and "My library" over the state holders they
// share. Standalone it has the app bar "PDFs"; embedded (the digital hub's
// tab) only its tab strip. The library, and the uploads once read, load
// again when a user signs in; F5 reloads what is on show. Shown again after
// a page it opened changed something (a PDF bought), both tabs load again
// quietly.
class PdfsCatalogPage : public AccountPageScaffold, public QuietRefresh {
    Q_OBJECT
public:
    enum Tab { marketplaceTab = 0, myLibraryTab = 1 };

    explicit PdfsCatalogPage(bool embedded = false, QWidget *parent = nullptr);
    ~PdfsCatalogPage() override;

    bool isEmbedded() const { return m_embedded; }
    QTabBar *tabBar() const { return m_tabs; }
    PdfMarketplaceTab *marketplace() const { return m_marketplace; }
    PdfMyLibraryTab *myLibrary() const { return m_myLibrary; }
    PdfStoreBlocs &blocs() const { return *m_blocs; }
    void reload();
    void refreshQuietly() override;

private:
    void sessionChanged();

    bool m_embedded;
    std::unique_ptr<PdfStoreBlocs> m_blocs;
    AccountSession *m_session;
    bool m_wasSignedIn;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    PdfMarketplaceTab *m_marketplace = nullptr;
    PdfMyLibraryTab *m_myLibrary = nullptr;
};

} // namespace kiru
