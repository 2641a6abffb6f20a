/*
 * Turns the bytes a bloc has loaded into an open document and lets the user page, zoom, jump and
 * switch to full screen. A state change with bytes starts an asynchronous open; when it ends, the
 * document, page count and resume page are set together. One render function then derives all
 * visibility from the document, the error, the controls flag and the window mode, so code that
 * changes any of these calls it afterwards. Page turns go through one range-checked path that also
 * saves the position. A generation counter makes a late open result harmless after a reload or
 * once the reader is gone.
 */
#include "features/pdfs/presentation/widgets/pdf_native_reader.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QSettings>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <qcoro/qcorofuture.h>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/platform/reader_window_mode.h"
#include "core/storage/app_local_storage.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/utils/logging.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/pdfs/data/datasources/pdfs_remote_data_source.h"
#include "features/pdfs/domain/usecases/save_pdf_progress_use_case.h"
#include "features/pdfs/presentation/states/pdf_reader_bloc.h"
#include "features/pdfs/presentation/widgets/jump_to_page_dialog.h"
#include "features/pdfs/presentation/widgets/pdf_document_opener.h"
#include "features/pdfs/presentation/widgets/pdf_load_progress.h"
#include "features/pdfs/presentation/widgets/pdf_page_bar.h"
#include "features/pdfs/presentation/widgets/pdf_page_view.h"

namespace kiru {

namespace {

constexpr int kReaderExitButtonSize = 40;
constexpr int kReaderExitButtonInset = 12;
constexpr char16_t kGlyphArrowsAcross = 0xF07E;

const QString kFitWidthTip = QStringLiteral("Fit to width");
const QString kFitPageTip = QStringLiteral("Fit page");

// Left and Right turn the page; with Alt they are the window's Back and
// Forward.
bool isPageKey(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && !(key->modifiers() & Qt::AltModifier);
}

// Used both to claim a key and to handle it, so the two steps agree. Key_Equal counts as zoom in
// because on many keyboards plus is Shift with the equals key, and Control with that key should
// work without Shift.
bool isZoomKey(const QKeyEvent *key)
{
    if (!(key->modifiers() & Qt::ControlModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_0:
        return true;
    default:
        return false;
    }
}

QToolButton *readerAppBarAction(char16_t glyph, const QString &name, const QString &tip)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(tip);
    // The button shows only an icon, so without this name a screen reader would have no label to
    // read.
    button->setAccessibleName(tip);
    button->setIcon(AppIcons::glyphIcon(glyph, 18, Qt::white));
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(40, 40);
    button->setAutoRaise(true);
    // Reached with Tab; a click leaves the focus on the reader, which takes
    // the paging keys.
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Gives null when no storage is registered; callers then go on without a stored position.
AppLocalStorage *readerStorage()
{
    ServiceLocator &services = appServices();
    return services.isRegistered<AppLocalStorage>() ? services.get<AppLocalStorage>().get() : nullptr;
}

} // namespace

// A null mode means the shared window mode. The stack, the page bar and the exit button are
// children of m_body, which has no layout, because the bar and the button lie over the page area;
// placeOverlays sets their geometry by hand. The final render puts up the first view, since the
// signals only report later changes.
PdfNativeReader::PdfNativeReader(int id, const QString &title, std::shared_ptr<PdfReaderBloc> bloc,
                                 ReaderWindowMode *mode, QWidget *parent)
    : QWidget(parent), m_id(id), m_bloc(std::move(bloc)), m_mode(mode ? mode : &ReaderWindowMode::instance()),
      m_appBar(new KiruAppBar(title)),
      m_fullScreenAction(
          readerAppBarAction(Glyph::kExpand, QStringLiteral("pdfFullScreen"), QStringLiteral("Full screen"))),
      m_reloadAction(readerAppBarAction(Glyph::kRefresh, QStringLiteral("pdfReload"), QStringLiteral("Reload PDF"))),
      m_jumpAction(readerAppBarAction(Glyph::kSearch, QStringLiteral("pdfGoToPage"), QStringLiteral("Go to page"))),
      m_fitWidthAction(readerAppBarAction(kGlyphArrowsAcross, QStringLiteral("pdfFitWidth"), kFitWidthTip)),
      m_body(new QWidget), m_stack(new QStackedWidget(m_body)),
      m_progress(new PdfLoadProgress(QStringLiteral("Opening PDF…"))),
      m_error(new ErrorView(QStringLiteral("Cannot open PDF"), [this] { reload(); })), m_pageView(new PdfPageView),
      m_pageBar(new PdfPageBar(m_body)), m_exitFullScreen(new QToolButton(m_body))
{
    setObjectName(QStringLiteral("pdfNativeReader"));
    // It takes the keys (paging, full screen), so it is a control of its own.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
    setAccessibleDescription(
        QStringLiteral("PDF reader. Left and Right arrows turn the pages, Control with plus, minus or 0 zooms, F11 "
                       "switches full screen."));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    m_appBar->addAction(m_fitWidthAction);
    m_appBar->addAction(m_fullScreenAction);
    m_appBar->addAction(m_reloadAction);
    m_appBar->addAction(m_jumpAction);
    // The returned task is dropped: the coroutine starts at once and runs on by itself, which is
    // why it checks after each wait that the reader still exists.
    connect(m_fullScreenAction, &QToolButton::clicked, this, [this] { toggleFullScreen(); });
    connect(m_reloadAction, &QToolButton::clicked, this, &PdfNativeReader::reload);
    connect(m_jumpAction, &QToolButton::clicked, this, [this] { jumpToPage(); });
    connect(m_fitWidthAction, &QToolButton::clicked, this, &PdfNativeReader::toggleFitWidth);

    // The error view is dark text: it keeps a light ground of its own.
    QPalette light = m_error->palette();
    light.setColor(QPalette::Window, Qt::white);
    m_error->setPalette(light);
    m_error->setAutoFillBackground(true);
    m_stack->addWidget(m_progress);
    m_stack->addWidget(m_error);
    m_stack->addWidget(m_pageView);
    m_exitFullScreen->setObjectName(QStringLiteral("pdfExitFullScreen"));
    m_exitFullScreen->setToolTip(QStringLiteral("Exit full screen (Esc)"));
    m_exitFullScreen->setAccessibleName(QStringLiteral("Exit full screen (Esc)"));
    m_exitFullScreen->setIcon(AppIcons::glyphIcon(Glyph::kCompress, 16, Qt::white));
    m_exitFullScreen->setIconSize(QSize(16, 16));
    m_exitFullScreen->setFixedSize(kReaderExitButtonSize, kReaderExitButtonSize);
    // A click here must not take the focus, or the reader would stop receiving Escape and the
    // paging keys.
    m_exitFullScreen->setFocusPolicy(Qt::NoFocus);
    m_exitFullScreen->setCursor(Qt::PointingHandCursor);
    m_exitFullScreen->setStyleSheet(QStringLiteral(
        "QToolButton#pdfExitFullScreen { background: rgba(0,0,0,0.55); border: none; border-radius: 20px; }"));
    // The overlays follow the size of m_body, whose resize events do not reach this widget's own
    // handlers; the filter passes them to placeOverlays.
    m_body->installEventFilter(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(m_body, 1);

    connect(m_exitFullScreen, &QToolButton::clicked, this, [this] { toggleFullScreen(); });
    connect(m_pageView, &PdfPageView::tapped, this, [this] {
        m_showControls = !m_showControls;
        render();
    });
    connect(m_pageView, &PdfPageView::turnRequested, this, [this](int step) { goToPage(m_currentPage + step); });
    // sessionZoom() gives a reference, so the assignment stores the new zoom outside this reader.
    // Render then brings the fit button's tip in line with it.
    connect(m_pageView, &PdfPageView::zoomChanged, this, [this] {
        PdfPageView::sessionZoom() = m_pageView->zoom();
        render();
    });
    connect(m_pageBar, &PdfPageBar::previousRequested, this, [this] { goToPage(m_currentPage - 1); });
    connect(m_pageBar, &PdfPageBar::nextRequested, this, [this] { goToPage(m_currentPage + 1); });
    connect(m_pageBar, &PdfPageBar::jumpRequested, this, [this] { jumpToPage(); });
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &PdfNativeReader::onState);
    connect(m_mode, &ReaderWindowMode::fullScreenChanged, this, &PdfNativeReader::render);
    render();
}

// The document is a member and dies before the QWidget base deletes the child widgets.
// closeDocument therefore detaches the page view first, which would otherwise be left with a
// pointer to a freed document.
PdfNativeReader::~PdfNativeReader()
{
    ++m_openGeneration;
    closeDocument();
    // Leaving the reader leaves full screen, also while a switch is on its way.
    m_mode->release();
}

// Gives the saved page, counted from 1, and falls back to 1 for a missing, non-numeric or too
// small value: 7 gives 7, 0 gives 1. There is no upper limit here because the page count is not
// known yet; open() applies it.
int PdfNativeReader::storedResumePage(int id)
{
    AppLocalStorage *storage = readerStorage();
    if (!storage)
        return 1;
    bool ok = false;
    const int page = storage->store().value(PdfsRemoteDataSource::lastPageKey(id)).toInt(&ok);
    return ok && page >= 1 ? page : 1;
}

bool PdfNativeReader::isFullScreen() const
{
    return m_mode->fullScreen();
}

// open() runs only up to its first wait and then returns here, so the render below usually still
// shows the progress view. Further success states do no harm: once a document is there, open()
// leaves at once.
void PdfNativeReader::onState()
{
    const PdfReaderState &state = m_bloc->state();
    if (state.status == PdfActionStatus::success && state.bytes)
        open(*state.bytes);
    render();
}

// Takes the bytes by value, so the coroutine keeps its own hold on them while the bloc's state
// moves on. A failed open sets only the error text and leaves the reader without a document.
QCoro::Task<> PdfNativeReader::open(QByteArray bytes)
{
    if (m_document)
        co_return;
    // Marks this attempt. If it is number 1 and a reload raises the counter to 2 during the wait,
    // the comparison below finds 1 against 2 and drops the result. A second open does the same to
    // an earlier one.
    const quint64 generation = ++m_openGeneration;
    // Must be tested before any member is read after the wait, because the reader may have been
    // destroyed by then.
    const QPointer<PdfNativeReader> alive(this);
    const QFuture<std::shared_ptr<OpenedPdf>> opening = openPdfFromBytes(bytes);
    const std::shared_ptr<OpenedPdf> opened = co_await opening;
    // A reload or the page's end came first: the document goes unseen.
    if (!alive || generation != m_openGeneration)
        co_return;
    if (!opened->document) {
        m_renderError = QStringLiteral("Could not render this PDF: ") + opened->error;
        render();
        co_return;
    }
    m_renderError.reset();
    m_document = std::move(opened->document);
    m_pageCount = m_document->pageCount();
    // The file may have become shorter since the page was saved: a stored 40 in a document of 25
    // pages opens page 25.
    m_currentPage = std::clamp(storedResumePage(m_id), 1, m_pageCount);
    m_pageView->setDocument(m_document.get());
    // The view counts pages from 0 and the reader from 1, so page 1 is passed as 0. The page is
    // set directly and not through goToPage, so opening does not write the position back.
    m_pageView->setPage(m_currentPage - 1);
    render();
    setFocus();
    Q_EMIT documentOpened(m_pageCount);
}

// The view holds a bare pointer to the document, so it is told to let go before the document is
// freed. Calling this with nothing open is allowed.
void PdfNativeReader::closeDocument()
{
    m_pageView->setDocument(nullptr);
    if (!m_document)
        return;
    m_document.reset();
}

// The one way to turn a page once a document is open. Callers may pass the current page plus or
// minus one unchecked: from page 1, "previous" asks for 0 and is ignored. The current page is
// refused too, so it is not saved again.
void PdfNativeReader::goToPage(int page)
{
    if (!m_document || page < 1 || page > m_pageCount || page == m_currentPage)
        return;
    m_pageView->setPage(page - 1);
    onPageChanged(page);
}

// The number is set before render, which passes it to the page bar.
void PdfNativeReader::onPageChanged(int page)
{
    m_currentPage = page;
    render();
    saveResumePage(page);
}

void PdfNativeReader::saveResumePage(int page)
{
    // Same key as storedResumePage reads, so the next opening starts on this page.
    if (AppLocalStorage *storage = readerStorage())
        storage->store().setValue(PdfsRemoteDataSource::lastPageKey(m_id), page);
    // Not awaited: the position on the web service is best effort.
    ServiceLocator &services = appServices();
    if (services.isRegistered<SavePdfProgressUseCase>())
        services.get<SavePdfProgressUseCase>()->call(m_id, page);
}

// The counter goes up first, so an open still on its way cannot bring back the old document. A
// page count of 0 hides the page bar and the jump button. Page 1 is only a placeholder: open()
// reads the stored page again.
void PdfNativeReader::reload()
{
    ++m_openGeneration;
    closeDocument();
    m_renderError.reset();
    m_pageCount = 0;
    m_currentPage = 1;
    m_showControls = true;
    render();
    m_bloc->add(PdfReaderLoadRequested{.id = m_id, .useUrl = false});
}

// Ignores further requests until the running switch has ended, as two at once could each work from
// the same old mode. The mode is copied to a local variable because the reader, and m_mode with
// it, may be gone after the wait.
QCoro::Task<> PdfNativeReader::toggleFullScreen()
{
    if (m_togglingFullScreen)
        co_return;
    m_togglingFullScreen = true;
    const QPointer<PdfNativeReader> alive(this);
    ReaderWindowMode *mode = m_mode;
    const bool target = !mode->fullScreen();
    // Filled in the handlers and used after them, once it is known that the reader still exists to
    // show the message.
    std::optional<QString> failure;
    try {
        co_await mode->setFullScreen(target);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("Could not change full-screen mode.");
    }
    // The destructor's release may have come before the switch took effect, so full screen is
    // released once more. Only the local mode may be used here.
    if (!alive) {
        co_await mode->release();
        co_return;
    }
    // On success the controls hide on entering full screen and return on leaving it. On failure
    // they stay as they were.
    if (failure)
        showSnackBar(this, *failure, SnackBarTone::error);
    else
        m_showControls = !target;
    m_togglingFullScreen = false;
    render();
}

// The document may be reloaded while the dialog is open, so the answer goes through goToPage,
// which checks it against the page count of that moment. No answer leaves the page alone.
QCoro::Task<> PdfNativeReader::jumpToPage()
{
    if (!m_document || m_pageCount <= 1)
        co_return;
    const QPointer<PdfNativeReader> alive(this);
    const std::optional<int> page = co_await askPageToJumpTo(this, m_pageCount, m_currentPage);
    if (alive && page)
        goToPage(*page);
}

// Any mode other than fit to width, a manual zoom included, goes to fit to width first. From there
// a default PdfZoom is set, the same value as Control with 0.
void PdfNativeReader::toggleFitWidth()
{
    PdfZoom zoom;
    if (m_pageView->zoom().mode != PdfZoom::Mode::fitWidth)
        zoom.mode = PdfZoom::Mode::fitWidth;
    m_pageView->setZoom(zoom);
}

// Decides the view in a fixed order: an error wins over everything, then a missing document shows
// progress, and only then the page appears. It keeps no state, so it can be called at any time.
void PdfNativeReader::render()
{
    const PdfReaderState &state = m_bloc->state();
    const bool full = isFullScreen();
    if (m_renderError || state.status == PdfActionStatus::failure) {
        // An error from opening the document comes before the bloc's own message, and the fixed
        // text is the last resort.
        m_error->setMessage(m_renderError.value_or(state.errorMessage.value_or(QStringLiteral("Cannot open PDF"))));
        m_stack->setCurrentWidget(m_error);
    } else if (!m_document) {
        m_progress->setProgress(state.loadProgress(), state.bytesReceived, state.bytesTotal);
        m_stack->setCurrentWidget(m_progress);
    } else {
        m_stack->setCurrentWidget(m_pageView);
    }
    // Read back from the stack, so it has to stay below the choice of view.
    const bool reading = m_stack->currentWidget() == m_pageView;
    // In full screen the app bar stays hidden even when a tap brings the controls back; the page
    // bar below depends on the tap but not on the mode.
    m_appBar->setVisible(m_showControls && !full);
    m_jumpAction->setVisible(m_pageCount > 1);
    const QString fitTip = m_pageView->zoom().mode == PdfZoom::Mode::fitWidth ? kFitPageTip : kFitWidthTip;
    m_fitWidthAction->setToolTip(fitTip);
    m_fitWidthAction->setAccessibleName(fitTip);
    m_fitWidthAction->setVisible(reading);
    m_pageBar->setPage(m_currentPage, m_pageCount);
    m_pageBar->setVisible(reading && m_showControls && m_pageCount > 0);
    m_exitFullScreen->setVisible(full);
    // Comes last because the layout depends on whether the page bar has just been shown or hidden.
    placeOverlays();
}

// With a body of 800 by 600 and a bar 50 high, the stack gets the top 550 while the bar shows, and
// the bar starts at 550. The exit button lands at 748 (800 - 40 - 12), 12 from the top.
// isVisibleTo also answers correctly before the reader is on screen, where isVisible would be
// false.
void PdfNativeReader::placeOverlays()
{
    const QRect area = m_body->rect();
    const int barHeight = m_pageBar->sizeHint().height();
    // The page keeps clear of the bar, so its last lines stay readable.
    m_stack->setGeometry(m_pageBar->isVisibleTo(this) ? area.adjusted(0, 0, 0, -barHeight) : area);
    m_pageBar->setGeometry(0, area.height() - barHeight, area.width(), barHeight);
    m_pageBar->raise();
    m_exitFullScreen->move(area.width() - kReaderExitButtonSize - kReaderExitButtonInset, kReaderExitButtonInset);
    m_exitFullScreen->raise();
}

bool PdfNativeReader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        placeOverlays();
    return QWidget::eventFilter(watched, event);
}

bool PdfNativeReader::event(QEvent *event)
{
    // The reader takes its keys before any window shortcut does, but Alt
    // with an arrow stays the window's Back and Forward.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Accepting this event makes Qt send the key on as an ordinary key press, which
        // keyPressEvent handles, instead of firing a shortcut. Escape is claimed only in full
        // screen, and the page and zoom keys only with a document, so otherwise the window's
        // shortcuts keep them.
        if ((key->key() == Qt::Key_Escape && isFullScreen()) || key->key() == Qt::Key_F11 ||
            (m_document && (isPageKey(key) || isZoomKey(key)))) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// Keys that lead to no action fall through to the base class, which ignores them so that a parent
// widget can have them. That includes Left on the first page and Right on the last.
void PdfNativeReader::keyPressEvent(QKeyEvent *event)
{
    if (m_document && isZoomKey(event)) {
        if (event->key() == Qt::Key_Minus)
            m_pageView->zoomOut();
        else if (event->key() == Qt::Key_0)
            m_pageView->setZoom({});
        else
            m_pageView->zoomIn();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        if (isFullScreen()) {
            toggleFullScreen();
            return;
        }
        break;
    case Qt::Key_F11:
        toggleFullScreen();
        return;
    case Qt::Key_Left:
        if (isPageKey(event) && m_currentPage > 1) {
            goToPage(m_currentPage - 1);
            return;
        }
        break;
    case Qt::Key_Right:
        if (isPageKey(event) && m_currentPage < m_pageCount) {
            goToPage(m_currentPage + 1);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void PdfNativeReader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Takes the focus each time the reader appears, so the keys work without a click first.
    setFocus();
}

void PdfNativeReader::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The reader is covered or left (the window minimised is no reason):
    // the window does not stay in full screen without it.
    if (!event->spontaneous() && isFullScreen()) {
        // The app bar and page bar are then back when the reader is shown again outside full
        // screen.
        m_showControls = true;
        m_mode->release();
    }
}

} // namespace kiru

#include "moc_pdf_native_reader.cpp"
