#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QStackedWidget;
class QToolButton;

namespace kiru {

class ErrorView;
class KiruAppBar;
class PdfDocumentBackend;
class PdfLoadProgress;
class PdfPageBar;
class PdfPageView;
class PdfReaderBloc;
class ReaderWindowMode;

// The reader proper: fetches the bytes through its state holder with the
// progress on the way, opens them in memory, resumes at the last page read
// (`pdf_last_page_<id>`), pages with the arrows, the page bar, the wheel and
// a drag, zooms (Ctrl+wheel, Ctrl+plus/minus/0, fit to width), keeps the
// position locally and on the web service, and switches the window's full
// screen (F11; Esc leaves it).
class PdfNativeReader : public QWidget {
    Q_OBJECT
public:
    // `mode` is the process-wide reading-window mode unless given.
    PdfNativeReader(int id, const QString &title, std::shared_ptr<PdfReaderBloc> bloc, ReaderWindowMode *mode = nullptr,
                    QWidget *parent = nullptr);
    ~PdfNativeReader() override;

    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }
    bool controlsShown() const { return m_showControls; }
    bool hasDocument() const { return m_document != nullptr; }

    KiruAppBar *appBar() const { return m_appBar; }
    PdfPageBar *pageBar() const { return m_pageBar; }
    PdfLoadProgress *loadProgress() const { return m_progress; }
    ErrorView *errorView() const { return m_error; }
    PdfPageView *pageView() const { return m_pageView; }
    QToolButton *jumpButton() const { return m_jumpAction; }
    QToolButton *fitWidthButton() const { return m_fitWidthAction; }
    QToolButton *exitFullScreenButton() const { return m_exitFullScreen; }

    // Moves to a 1-based page (ignored outside the document).
    void goToPage(int page);
    // Drops the open document and loads the bytes again.
    void reload();
    QCoro::Task<> toggleFullScreen();
    // Asks for a page with "Go to page" and moves there.
    QCoro::Task<> jumpToPage();
    // Between the page's width across the view and the whole page.
    void toggleFitWidth();

    // The page to resume at, as stored (1 when none or unreadable).
    static int storedResumePage(int id);

Q_SIGNALS:
    // A document is on screen, `pageCount` pages long.
    void documentOpened(int pageCount);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void onState();
    QCoro::Task<> open(QByteArray bytes);
    void closeDocument();
    void onPageChanged(int page);
    void saveResumePage(int page);
    void render();
    void placeOverlays();
    bool isFullScreen() const;

    int m_id;
    std::shared_ptr<PdfReaderBloc> m_bloc;
    ReaderWindowMode *m_mode;
    KiruAppBar *m_appBar;
    QToolButton *m_fullScreenAction;
    QToolButton *m_reloadAction;
    QToolButton *m_jumpAction;
    QToolButton *m_fitWidthAction;
    QWidget *m_body;
    QStackedWidget *m_stack;
    PdfLoadProgress *m_progress;
    ErrorView *m_error;
    PdfPageView *m_pageView;
    PdfPageBar *m_pageBar;
    QToolButton *m_exitFullScreen;

    std::unique_ptr<PdfDocumentBackend> m_document;
    std::optional<QString> m_renderError;
    quint64 m_openGeneration = 0;
    bool m_togglingFullScreen = false;
    int m_currentPage = 1;
    int m_pageCount = 0;
    bool m_showControls = true;
};

} // namespace kiru
