/*
 * Joins a two-tab strip to a stack of two pages, both drawing on one set of state holders owned
 * here. The tab index drives the stack and also decides what reload() asks for. Changes of the
 * account session are watched so that the library is loaded again on the step from signed out to
 * signed in.
 */
#include "features/pdfs/presentation/pages/pdfs_catalog_page.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/pdfs/presentation/states/pdfs_catalog_bloc.h"
#include "features/pdfs/presentation/widgets/pdf_marketplace_tab.h"
#include "features/pdfs/presentation/widgets/pdf_my_library_tab.h"
#include "features/pdfs/presentation/widgets/pdf_store_blocs.h"

namespace kiru {

PdfsCatalogPage::PdfsCatalogPage(bool embedded, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("PDFs"), parent), m_embedded(embedded),
      m_blocs(std::make_unique<PdfStoreBlocs>()), m_session(appServices().get<AccountSession>().get()),
      m_wasSignedIn(m_session->isSignedIn()), m_tabs(new QTabBar), m_pages(new QStackedWidget)
{
    setObjectName(QStringLiteral("pdfsCatalogPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    appBar()->setVisible(!embedded);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Standalone the tabs sit on the app bar's navy, as its lower half;
    // embedded on a white strip.
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("pdfsTabStrip"));
    const QColor stripColor = embedded ? AppColors::color(AppColors::kSurface) : AppTheme::light().appBar.background;
    // The selector names the strip, so the background does not spread to the tab bar inside it.
    strip->setStyleSheet(QStringLiteral("QWidget#pdfsTabStrip { background: %1; }").arg(stripColor.name()));
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(Spacing::kSm, 0, Spacing::kSm, 0);
    m_tabs->setObjectName(embedded ? QStringLiteral("pdfsEmbeddedTabs") : QStringLiteral("pdfsTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->addTab(QStringLiteral("Marketplace"));
    m_tabs->addTab(QStringLiteral("My library"));
    if (embedded) {
        // The app's tab colours are for navy: on white the labels are navy.
        m_tabs->setStyleSheet(
            QStringLiteral("QTabBar#pdfsEmbeddedTabs::tab { color: %1; }"
                           " QTabBar#pdfsEmbeddedTabs::tab:selected { color: %2; }")
                .arg(AppColors::color(AppColors::kSlate).name(), AppColors::color(AppColors::kNavy).name()));
    }
    stripRow->addWidget(m_tabs);
    stripRow->addStretch();
    column->addWidget(strip);

    m_marketplace = new PdfMarketplaceTab(*m_blocs);
    m_myLibrary = new PdfMyLibraryTab(*m_blocs);
    // Added in the order of the tabs and of the Tab enum, because the tab index is passed straight
    // to the stack. Both start at index 0, so they agree before the connection is made.
    m_pages->addWidget(m_marketplace);
    m_pages->addWidget(m_myLibrary);
    column->addWidget(m_pages, 1);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    setBody(content);

    // Stands in for pulling a list down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &PdfsCatalogPage::reload);
    connect(m_session, &AccountSession::changed, this, &PdfsCatalogPage::sessionChanged);
}

// Defined here, where PdfStoreBlocs is a complete type, as the unique_ptr needs for deleting it.
PdfsCatalogPage::~PdfsCatalogPage() = default;

void PdfsCatalogPage::reload()
{
    if (m_tabs->currentIndex() == marketplaceTab)
        m_blocs->catalog().add(PdfsCatalogLoad{});
    else
        m_blocs->reloadLibrary();
}

void PdfsCatalogPage::refreshQuietly()
{
    // The sign-in state is read afresh at the time of the call rather than taken from
    // m_wasSignedIn.
    m_blocs->refreshQuietly(m_session->isSignedIn());
}

void PdfsCatalogPage::sessionChanged()
{
    // A change signal alone does not prove a sign-in, so the new state is compared with the last
    // one: false to true loads, true to true and true to false do not.
    const bool signedIn = m_session->isSignedIn();
    // A library loaded for a guest is a failure or empty: load it for the
    // user who has just signed in.
    if (signedIn && !m_wasSignedIn)
        m_blocs->reloadLibrary();
    // Stored after a sign-out too, so that the next sign-in counts as a step again.
    m_wasSignedIn = signedIn;
}

} // namespace kiru

#include "moc_pdfs_catalog_page.cpp"
