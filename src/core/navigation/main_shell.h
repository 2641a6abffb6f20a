#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QBoxLayout;
class QLabel;
class QTimer;

namespace kiru {

class AppRouter;
class ReaderWindowMode;
class ShellNavigation;

// Whether the shown branch has a page above its first one.
bool canPopShellBranch(const AppRouter &router);
// Whether a page was pushed (rather than reached by going to a location).
bool hasImperativeRouteAboveShell(const AppRouter &router);
// The back decision: pop the branch (or a pushed page), else go back to the
// home branch, else ask to exit.
void handleShellBackPress(ShellNavigation &navigation, const std::function<void()> &onGoHome,
                          const std::function<void()> &onExit, AppRouter &router);

struct MainShellOptions {
    // The header above the content: the full one when `wide`, else the
    // compact one, built as a child of `parent` (the shell). None when it
    // gives nothing.
    std::function<QWidget *(ShellNavigation &, bool wide, QWidget *parent)> headerBuilder;
    // Run after a back press returned to the home branch.
    std::function<void()> onGoHome;
    // Closes the app (the second back press on the home branch).
    std::function<void()> exitApp;
    // A monotonic clock for the exit hint's two seconds.
    std::function<std::chrono::milliseconds()> clock;
    ReaderWindowMode *readerMode = nullptr;
    // How long after the first header shows the other one is built, hidden.
    std::chrono::milliseconds otherHeaderDelay{1500};
};

// Frames the pages of the shell's branches: the header above, the branch
// stacks below it, centred and at most 1320 wide. In full-screen reading mode
// there is neither header nor width limit. Owns the back behaviour of the
// shell: the root view hands it the back key, the mouse's back button over
// the shell reaches it directly.
class MainShell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideHeaderMinWidth = 992;
    static constexpr int kMaxContentWidth = 1320;
    static constexpr std::chrono::milliseconds kExitHintWindow{2000};

    explicit MainShell(ShellNavigation &navigation, MainShellOptions options = {}, QWidget *parent = nullptr);

    // The reaction to a back request.
    QCoro::Task<> onShellBack();

    bool usesWideHeader() const { return m_wide; }
    QWidget *header() const { return m_header; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void layoutChrome();
    // Builds the header of that width, hidden, and keeps it.
    QWidget *buildHeader(bool wide);
    void scheduleChromeUpdate();
    void requestExit();
    void showExitHint();
    void placeExitHint();
    void centreContent();
    void forgetBackPress() { m_lastBackPress.reset(); }

    ShellNavigation &m_navigation;
    MainShellOptions m_options;
    QBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
    QBoxLayout *m_contentRow = nullptr;
    QPointer<QWidget> m_header;     // the one shown
    QPointer<QWidget> m_headers[2]; // the compact and the wide one, once built
    QLabel *m_exitHint = nullptr;
    QTimer *m_exitHintTimer = nullptr;
    std::optional<std::chrono::milliseconds> m_lastBackPress;
    bool m_wide = false;
    bool m_fullScreen = false;
    bool m_builtOnce = false;
    bool m_updateScheduled = false;
};

} // namespace kiru
