/*
 * Shows the listening page by mapping the bloc's state to a loading, failure or player body. A
 * load request goes to the bloc, its stateChanged signal leads back to render, and a successful
 * state hands the stream address to the playback session. Choosing another part first makes the
 * session leave the current one and then asks the bloc for the new stream. The speed and sleep
 * sheets act on the session directly, without passing through the bloc.
 */
#include "features/audio/presentation/pages/audio_player_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/network/api_client.h"
#include "core/storage/app_local_storage.h"
#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/audio/presentation/player/audio_playback_session.h"
#include "features/audio/presentation/states/audio_player_bloc.h"
#include "features/audio/presentation/widgets/audio_choice_sheet.h"
#include "features/audio/presentation/widgets/audio_player_panel.h"

namespace kiru {

namespace {

constexpr int kPlayerMaxWidth = 640;

AudioPlaybackPlatform appPlatform()
{
    AudioPlaybackPlatform platform = AudioPlaybackPlatform::current();
    // A store that came with the installed platform is kept; the app's key-value store only fills
    // an empty slot. With no store at all the session would neither save nor resume positions.
    if (!platform.positions)
        platform.positions = keyValuePositionStore(appServices().get<AppLocalStorage>());
    return platform;
}

} // namespace

AudioPlayerPage::AudioPlayerPage(int id, int part, QWidget *parent)
    : QWidget(parent), m_id(id), m_bloc(appServices().get<AudioPlayerBloc>()),
      m_session(new AudioPlaybackSession(id, appServices().get<ApiClient>()->baseUrl(), appPlatform(), this)),
      m_appBar(new KiruAppBar(QStringLiteral("Audio"))), m_status(new StatusBody(LoadingVariant::cards, [this] {
          // A retry asks for the part the bloc holds at that moment, not the part the page was
          // opened with.
          m_bloc->add(AudioPlayerLoadRequested{m_id, m_bloc->state().currentPart});
      }))
{
    setObjectName(QStringLiteral("audioPlayerPage"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    setPalette(background);

    m_appBar->setTitleStyle(playfairAppBarTitle());
    m_appBar->setShowsBack(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(m_status, 1);

    // Connected before the request is added, so a state change during add already reaches render.
    // The direct call below draws the current state in case no signal has come yet.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &AudioPlayerPage::render);
    m_bloc->add(AudioPlayerLoadRequested{m_id, part});
    render();
}

AudioPlayerPage::~AudioPlayerPage()
{
    // The bloc closes first, while the page's members still exist. The session is a child of the
    // page, but left to QObject it would go only after these members; deleting it here also takes
    // it off the child list, so it is not deleted twice.
    m_bloc->close();
    // The session saves the position as it goes, before the widgets.
    delete m_session;
}

void AudioPlayerPage::render()
{
    const AudioPlayerState &state = m_bloc->state();
    m_appBar->setTitle(state.streamInfo ? state.streamInfo->title : QStringLiteral("Audio"));
    switch (state.status) {
    case AudioListStatus::initial:
    case AudioListStatus::loading:
        m_status->showLoading();
        return;
    case AudioListStatus::failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load audio")));
        return;
    case AudioListStatus::success:
        break;
    }
    // The panel is built on the first success and again after a loading or failure body has
    // replaced it. Further success states keep the same panel and only update its parts.
    if (!m_panel || m_status->status() != BodyStatus::content) {
        ScrollColumn page =
            makeScrollColumn(shellScrollInsets(ViewInsets::of(this), Spacing::kXl, Spacing::kXl), kPlayerMaxWidth);
        page.scroll->setObjectName(QStringLiteral("audioPlayerScroll"));
        m_panel = new AudioPlayerPanel(m_session, page.content);
        connect(m_panel, &AudioPlayerPanel::partTapped, this, &AudioPlayerPage::changePart);
        connect(m_panel, &AudioPlayerPanel::speedChipTapped, this, &AudioPlayerPage::pickSpeed);
        connect(m_panel, &AudioPlayerPanel::sleepChipTapped, this, &AudioPlayerPage::pickSleepTimer);
        page.column->addWidget(m_panel);
        page.column->addStretch();
        m_status->showContent(page.scroll);
    }
    // Relies on a success state always carrying streamInfo; the title above is the only read that
    // allows for none.
    const AudioStreamInfoEntity &info = *state.streamInfo;
    m_panel->setParts(info.parts, state.currentPart);
    // A stream other than the one playing starts; the one playing goes on.
    if (!info.streamUrl.isEmpty() && m_session->activeUrl() != info.streamUrl)
        m_session->setStream(info.streamUrl, info.title.isEmpty() ? QStringLiteral("Audio") : info.title,
                             state.currentPart);
}

void AudioPlayerPage::changePart(int part)
{
    // Must come before the request: it saves the position under the old part's key and clears the
    // active address, so the stream that arrives is started even if its address is the same.
    m_session->leavePart();
    m_bloc->add(AudioPlayerPartChanged{m_id, part});
}

void AudioPlayerPage::pickSpeed()
{
    // The sheet may answer after the page is gone, so the callback holds a guarded pointer. An
    // empty answer leaves the speed as it is.
    const QPointer<AudioPlayerPage> self(this);
    showAudioSpeedSheet(this, m_session->engine().speed(), [self](std::optional<double> speed) {
        if (self && speed)
            self->m_session->setSpeed(*speed);
    });
}

void AudioPlayerPage::pickSleepTimer()
{
    const QPointer<AudioPlayerPage> self(this);
    showAudioSleepSheet(this, m_session->sleepTimerRunning(), [self](std::optional<double> minutes) {
        // The choice arrives as a double and is cut to whole minutes; 0 cancels a running timer.
        if (self && minutes)
            self->m_session->setSleepTimer(int(*minutes));
    });
}

} // namespace kiru

#include "moc_audio_player_page.cpp"
