#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "features/audio/presentation/widgets/my_audio_list_view.h"

class QStackedLayout;

namespace kiru {

class AccountSession;
class MyAudioBloc;

// The audio page's "My library": the signed-in user's submissions with an
// "Add" action, or a sign-in prompt that returns to "/audio/library". It
// follows the sign-in state; the state holder is made, and loads, the first
// time the signed-in view shows, so a guest sends no request.
class AudioMyLibraryTab : public QWidget {
    Q_OBJECT
public:
    explicit AudioMyLibraryTab(QWidget *parent = nullptr);
    ~AudioMyLibraryTab() override;

    // Null until the signed-in view has been shown.
    MyAudioListView *listView() const { return m_list; }
    void reload();

private:
    void follow();
    QWidget *buildSignedIn();
    QWidget *buildSignInPrompt();

    std::shared_ptr<AccountSession> m_session;
    std::shared_ptr<MyAudioBloc> m_bloc;
    QStackedLayout *m_views;
    QWidget *m_prompt = nullptr;
    QPointer<QWidget> m_signedIn;
    QPointer<MyAudioListView> m_list;
};

} // namespace kiru
