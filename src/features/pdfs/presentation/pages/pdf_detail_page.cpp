/*
 * Shows one PDF's details and starts reading, buying or downloading it. The page asks its
 * PdfDetailBloc to load the id, and every state change leads to render(), which shows the load
 * status or builds the content anew. The content widget only emits requests; the page answers them
 * with the record held in the bloc's state at that moment. The refresh button, the refresh
 * shortcut and the status body's callback all go through reload().
 */
#include "features/pdfs/presentation/pages/pdf_detail_page.h"

#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/navigation/system_browser_bridge.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/plain_tool_tip.h"
#include "features/pdfs/presentation/states/pdf_detail_bloc.h"
#include "features/pdfs/presentation/utils/pdf_download_helper.h"
#include "features/pdfs/presentation/widgets/pdf_detail_content.h"
#include "features/pdfs/presentation/widgets/pdf_store_widgets.h"

namespace kiru {

namespace {

constexpr int kDetailMaxWidth = 760;

} // namespace

// The id is fixed for the page's lifetime, and the bloc is fetched from the app's services for
// this page and closed in the destructor.
PdfDetailPage::PdfDetailPage(int id, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("PDF details"), parent), m_id(id), m_bloc(appServices().get<PdfDetailBloc>()),
      m_body(new StatusBody(LoadingVariant::cards, [this] { reload(); })), m_refresh(new QToolButton)
{
    setObjectName(QStringLiteral("pdfDetailPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    m_refresh->setObjectName(QStringLiteral("pdfRefreshAccess"));
    m_refresh->setAutoRaise(true);
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setFixedSize(40, 40);
    m_refresh->setIconSize(QSize(20, 20));
    m_refresh->setIcon(AppIcons::glyphIcon(Glyph::kRefresh, 20, Qt::white));
    m_refresh->setAccessibleName(QStringLiteral("Refresh access"));
    setPlainToolTip(m_refresh, QStringLiteral("Refresh access"));
    connect(m_refresh, &QToolButton::clicked, this, &PdfDetailPage::reload);
    appBar()->addAction(m_refresh);

    m_body->setObjectName(QStringLiteral("pdfDetailBody"));
    setBody(m_body);
    // The platform's standard refresh key does the same as the button.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &PdfDetailPage::reload);

    // Connected before the load is added, so that no state change is missed. The render() call
    // below draws the current state without waiting for a signal.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &PdfDetailPage::render);
    m_bloc->add(PdfDetailLoad{m_id});
    render();
}

PdfDetailPage::~PdfDetailPage()
{
    m_bloc->close();
}

// Loads the same id again, which also picks up a changed access state, for example after a
// purchase on the website.
void PdfDetailPage::reload()
{
    m_bloc->add(PdfDetailLoad{m_id});
}

void PdfDetailPage::render()
{
    const PdfDetailState &state = m_bloc->state();
    // A false result means there is no content to build for this status, so the page stops here.
    if (!showPdfsLoadStatus(*m_body, state.status, state.errorMessage, QStringLiteral("Not found")))
        return;
    // A load can succeed without a record; buildContent() dereferences it, so this check must come
    // first.
    if (!state.resource) {
        m_body->showFailure(QStringLiteral("Not found"));
        return;
    }
    m_body->showContent(buildContent());
}

// Builds a new widget tree for the current record. The state must hold a resource; render() checks
// that before its call.
QWidget *PdfDetailPage::buildContent()
{
    // The insets are read at each build, so they are those of the page at the time of this render.
    ScrollColumn page =
        makeScrollColumn(shellScrollInsets(ViewInsets::of(this), Spacing::kXl, Spacing::kLg), kDetailMaxWidth);
    page.scroll->setObjectName(QStringLiteral("pdfDetailScroll"));
    auto *content = new PdfDetailContent(*m_bloc->state().resource);
    // The page's id, whatever id the record carries.
    content->addRelatedContent(m_id);
    page.column->addWidget(content);
    page.column->addStretch();
    connect(content, &PdfDetailContent::readRequested, this, &PdfDetailPage::openReader);
    // The lambda drops the returned task. A QCoro task starts at once and runs on without anyone
    // holding it.
    connect(content, &PdfDetailContent::purchaseRequested, this, [this] { purchase(); });
    connect(content, &PdfDetailContent::downloadRequested, this, [this] { download(); });
    return page.scroll;
}

// Does nothing when the state holds no record, as purchase() and download() do.
void PdfDetailPage::openReader()
{
    if (const std::optional<PdfResourceEntity> &resource = m_bloc->state().resource)
        appPush(this, pdfReaderLocation(*resource));
}

QCoro::Task<> PdfDetailPage::purchase()
{
    // A copy, where openReader() uses a reference: it lives in the coroutine's frame, so a reload
    // that replaces the state cannot change it.
    const std::optional<PdfResourceEntity> resource = m_bloc->state().resource;
    if (!resource)
        co_return;
    // The bridge opens only a path on the website itself.
    const QString path = resource->payPath();
    // For a PDF without a usable `pay_url` this is the default checkout path with the record's id.
    co_await openBridgedWeb(this, path);
}

QCoro::Task<> PdfDetailPage::download()
{
    const std::optional<PdfResourceEntity> resource = m_bloc->state().resource;
    if (!resource)
        co_return;
    // Id and title are both taken from the copied record before the wait, so they belong together
    // even if the state changes during the download.
    const int id = resource->resourceId;
    const QString title = resource->title;
    co_await downloadPdfInApp(this, id, title);
}

} // namespace kiru

#include "moc_pdf_detail_page.cpp"
