/*
 * Shows the user's PDF library as a scrolling list of rows or as a grid of cards, and opens an
 * entry's detail page on a tap. Load requests go to the state holder, whose change signal brings
 * control back to render(), which picks between the load status, the empty message and the
 * entries. render() keeps the entries and layout it last drew in m_shown and m_shownWide. The
 * builders read m_shown, and later renders and resizes compare against these members to avoid
 * needless rebuilding.
 */
#include "features/pdfs/presentation/pages/pdf_library_page.h"

#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/pdfs/presentation/states/pdf_library_bloc.h"
#include "features/pdfs/presentation/widgets/pdf_store_widgets.h"

namespace kiru {

namespace {

constexpr int kLibraryRowCoverWidth = 40;

} // namespace

PdfLibraryPage::PdfLibraryPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("My PDF library"), parent), m_bloc(appServices().get<PdfLibraryBloc>()),
      m_body(new StatusBody(LoadingVariant::list, [this] { reload(); }))
{
    setObjectName(QStringLiteral("pdfLibraryPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    m_body->setObjectName(QStringLiteral("pdfLibraryBody"));
    setBody(m_body);

    // Stands in for pulling the list down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &PdfLibraryPage::reload);

    // The signal is connected before the request so that no change is missed. The direct render()
    // then draws whatever state the holder is in, even if the request has changed nothing yet.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &PdfLibraryPage::render);
    m_bloc->add(PdfLibraryLoadRequested{});
    render();
}

PdfLibraryPage::~PdfLibraryPage()
{
    m_bloc->close();
}

void PdfLibraryPage::reload()
{
    m_bloc->add(PdfLibraryLoadRequested{});
}

void PdfLibraryPage::refreshQuietly()
{
    m_bloc->add(PdfLibraryLoadRequested{.quiet = true});
}

QString PdfLibraryPage::cardLabel(const PdfResourceEntity &resource)
{
    return resource.isPremium ? QStringLiteral("Purchased") : QStringLiteral("Free");
}

QString PdfLibraryPage::rowSubtitle(const PdfResourceEntity &resource)
{
    return resource.isPremium ? QStringLiteral("Purchased \u00B7 Read on platform")
                              : QStringLiteral("Free \u00B7 Download available");
}

CatalogGridView *PdfLibraryPage::grid() const
{
    // The cast yields null when the view on show is the scroll area of the row layout.
    return m_body->status() == BodyStatus::content ? qobject_cast<CatalogGridView *>(m_body->view()) : nullptr;
}

bool PdfLibraryPage::isWide() const
{
    // Measures the whole window, not the page, which may be narrower. At 900 the answer is cards,
    // at 899 rows.
    const QWidget *frame = window();
    return (frame ? frame->width() : width()) >= kGridMinWidth;
}

void PdfLibraryPage::resizeEvent(QResizeEvent *event)
{
    AccountPageScaffold::resizeEvent(event);
    // Crossing the width swaps rows and cards without loading again.
    if (m_body->status() == BodyStatus::content && isWide() != m_shownWide)
        render();
}

void PdfLibraryPage::render()
{
    const PdfLibraryState &state = m_bloc->state();
    // Must come before the early returns: a reload that failed leaves the entries as they were,
    // and the comparison below would return without telling it.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    if (!showPdfsLoadStatus(*m_body, state.status, state.errorMessage, QStringLiteral("Failed to load library"))) {
        m_shown.clear();
        return;
    }
    const QList<PdfResourceEntity> items = state.items();
    if (items.isEmpty()) {
        m_shown.clear();
        m_body->showEmpty(QStringLiteral("No PDFs in your library yet"), Glyph::kBookmark);
        return;
    }
    // Equal entries in the same layout leave the widgets alone, so a reload that brought nothing
    // new does not disturb them.
    const bool wide = isWide();
    if (m_body->status() == BodyStatus::content && items == m_shown && wide == m_shownWide)
        return;
    // The library loaded again in the same layout keeps its scroll.
    const bool inPlace = wide == m_shownWide;
    // Both members are set after inPlace is worked out and before a builder runs, since the
    // builders read m_shown. m_shownWide starts false, so a first load in a 600 wide window counts
    // as in place, and in a 1200 wide one goes through showContent().
    m_shown = items;
    m_shownWide = wide;
    if (inPlace)
        m_body->showContentInPlace(wide ? buildGrid() : buildRows());
    else
        m_body->showContent(wide ? buildGrid() : buildRows());
}

QWidget *PdfLibraryPage::buildGrid()
{
    return pdfCardGrid(this, QStringLiteral("pdfLibraryGrid"), int(m_shown.size()),
                       [this](CatalogBookCard &card, int index) {
                           const PdfResourceEntity &resource = m_shown.at(index);
                           CatalogCardData data = pdfCardData(resource);
                           data.price = cardLabel(resource);
                           card.setData(data);
                           // Copied out because the reference points into m_shown, which a later
                           // render() replaces while the tap handler still needs the id.
                           const int id = resource.resourceId;
                           card.setOnTap([this, id] { appPush(this, pdfDetailLocation(id)); });
                       });
}

QWidget *PdfLibraryPage::buildRows()
{
    ScrollColumn list = makeScrollColumn(shellScrollInsets(ViewInsets::of(this), Spacing::kLg, Spacing::kLg), 960);
    list.scroll->setObjectName(QStringLiteral("pdfLibraryRows"));
    list.column->setSpacing(0);
    for (qsizetype index = 0; index < m_shown.size(); ++index) {
        const PdfResourceEntity &resource = m_shown.at(index);
        // A divider goes above each row but the first, so three entries get two.
        if (index > 0) {
            auto *divider = new QFrame;
            divider->setProperty("kiruRole", QStringLiteral("divider"));
            divider->setFixedHeight(1);
            list.column->addWidget(divider);
        }
        auto *row = new TileButton;
        row->setObjectName(QStringLiteral("pdfLibraryRow"));
        row->setFrame(Qt::transparent, 0, Qt::transparent, 0);
        row->setAccessibleName(resource.title);
        row->setCursor(Qt::PointingHandCursor);
        auto *inside = new QVBoxLayout(row);
        inside->setContentsMargins(0, Spacing::kSm, 0, Spacing::kSm);
        inside->addWidget(pdfTileRow(resource.coverUrl, resource.title, rowSubtitle(resource), kLibraryRowCoverWidth));
        const int id = resource.resourceId;
        connect(row, &QAbstractButton::clicked, this, [this, id] { appPush(this, pdfDetailLocation(id)); });
        list.column->addWidget(row);
    }
    list.column->addStretch();
    return list.scroll;
}

} // namespace kiru

#include "moc_pdf_library_page.cpp"
