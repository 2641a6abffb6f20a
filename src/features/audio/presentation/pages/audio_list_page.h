#pragma once

#include <QPointer>
#include <QWidget>

#include "core/navigation/quiet_refresh.h"
#include "features/audio/presentation/pages/audio_marketplace_tab.h"
#include "features/audio/presentation/pages/audio_my_library_tab.h"

class QPushButton;
class QStackedWidget;
class QTabBar;

namespace kiru {

// The audio-book store: "Marketplace" and "My library" tabs. Standalone at
// "/audio" (and, on its library tab, at "/audio/library") under an app bar
// whose back arrow goes to the digital hub; embedded in the hub, a white row
// of the tabs and the marketplace's "Add audio", with no app bar or back
// arrow of its own. A tab is built, and loads, when first shown. F5
// reloads the tab on show; shown again after a page it opened changed
// something, the tabs built so far load again quietly.
class AudioListPage : public QWidget, public QuietRefresh {
    Q_OBJECT
public:
    // `initialTab` is kept within 0 (Marketplace) and 1 (My library).
    explicit AudioListPage(bool embedded = false, int initialTab = 0, QWidget *parent = nullptr);

    QTabBar *tabBar() const { return m_tabs; }
    int currentTab() const;
    // Null until the tab has been shown.
    AudioMarketplaceTab *marketplaceTab() const { return m_marketplace; }
    AudioMyLibraryTab *libraryTab() const { return m_library; }
    void reload();
    void refreshQuietly() override;

private:
    QWidget *buildBar(bool embedded);
    void showTab(int index);

    QTabBar *m_tabs;
    QStackedWidget *m_stack;
    QPointer<AudioMarketplaceTab> m_marketplace;
    QPointer<AudioMyLibraryTab> m_library;
    // Embedded only: "Add audio" in the tab row, shown on the marketplace.
    QPushButton *m_createAction = nullptr;
};

// "/audio/library": the audio page opened on "My library".
class AudioLibraryPage : public AudioListPage {
    Q_OBJECT
public:
    explicit AudioLibraryPage(QWidget *parent = nullptr) : AudioListPage(false, 1, parent) {}
};

} // namespace kiru
