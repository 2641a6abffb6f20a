/*
 * Builds the page that lists the user's audio books around one bloc shared with the list view. The
 * bloc gets its load request once the page is assembled, and the refresh key goes through the list
 * view's own reload. The "Add" action only navigates to the creation route.
 */
#include "features/audio/presentation/pages/my_audio_page.h"

#include <QPushButton>
#include <QShortcut>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/audio/presentation/states/my_audio_bloc.h"
#include "features/audio/presentation/widgets/my_audio_list_view.h"

namespace kiru {

// The list view is built from m_bloc, so m_bloc has to stay declared before m_list in the class.
MyAudioPage::MyAudioPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("My audio"), parent), m_bloc(appServices().get<MyAudioBloc>()),
      m_list(new MyAudioListView(m_bloc, {.objectPrefix = QStringLiteral("myAudio"),
                                          .emptyText = QStringLiteral("No audio books yet"),
                                          .emptyIcon = std::nullopt,
                                          .tileAlwaysShowsStatus = true}))
{
    setObjectName(QStringLiteral("myAudioPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    QPushButton *add =
        appBarCreateAction(QStringLiteral("Add"), [this] { appPush(this, QStringLiteral("/audio/create")); });
    add->setObjectName(QStringLiteral("myAudioAdd"));
    appBar()->addAction(add);
    setBody(m_list);

    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, m_list, &MyAudioListView::reload);
    m_bloc->add(MyAudioLoadRequested{});
}

MyAudioPage::~MyAudioPage()
{
    // Runs before the base destructors delete the child widgets, so the bloc is closed while the
    // list view still exists.
    m_bloc->close();
}

} // namespace kiru

#include "moc_my_audio_page.cpp"
