#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QStackedWidget;
class QTabBar;

namespace kiru {

class AppRouter;

// "/digitals": the PDF store and the audio store under the "Digitals" app
// bar, one tab each. Each store is built the first time its tab shows, by
// the builder the route table hands in (the stores are other features'
// pages, embedded without app bars of their own). The
// router keeps the hub when "/digitals" is opened again; a new `tab` in
// that location selects its tab, the same one leaves the user's choice.
class DigitalsHubPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPdfsTab = 0;
    static constexpr int kAudioTab = 1;

    // Builds the store of a tab (kPdfsTab or kAudioTab) in the given parent.
    using TabBuilder = std::function<QWidget *(int tab, QWidget *parent)>;

    DigitalsHubPage(int initialTab, TabBuilder buildTab, QWidget *parent = nullptr);

    QTabBar *tabBar() const { return m_tabs; }
    int currentTab() const;
    // Null until its tab has been shown.
    QWidget *tabPage(int index) const;

    // The tab a location's `tab` asks for: Audio only for exactly "audio".
    static int tabOfLocation(const QString &location);
    // The route hands the page a (possibly) new first tab.
    void setInitialTab(int tab);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showTab(int index);
    void followRouter();

    int m_initialTab;
    TabBuilder m_buildTab;
    QTabBar *m_tabs;
    QStackedWidget *m_stack;
    std::array<QPointer<QWidget>, 2> m_pages;
    QPointer<AppRouter> m_router;
};

} // namespace kiru
