/*
 * Holds the audio book submission form and carries it from editing to a saved book. The fields sit
 * in a scroll column that is handed, together with the submit bar, to a guard over leaving the
 * page. An edit refreshes the guard; a submit checks the fields and sends their values to the
 * bloc. The bloc's state changes come back through follow(), which updates bar and guard and then
 * closes the form or shows the error.
 */
#include "features/audio/presentation/pages/audio_form_page.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/listing_snack.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/audio/presentation/pages/audio_form_fields.h"
#include "features/audio/presentation/widgets/audio_cards.h"

namespace kiru {

AudioFormPage::AudioFormPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Add audio book"), parent), m_bloc(appServices().get<AudioFormBloc>()),
      m_guard(new ConfirmPopScope), m_fields(new AudioFormFields),
      m_submitBar(new FormSubmitBar(QStringLiteral("Submit for review"), Glyph::kUpload, QStringLiteral("Submitting…"),
                                    [this] { submit(); }))
{
    setObjectName(QStringLiteral("audioFormPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    m_submitBar->setObjectName(QStringLiteral("audioSubmit"));
    m_guard->setObjectName(QStringLiteral("audioFormGuard"));
    ScrollColumn list = makeScrollColumn(QMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, Spacing::k2xl));
    list.scroll->setObjectName(QStringLiteral("audioFormScroll"));
    list.column->addWidget(m_fields);
    m_guard->setFormChild(list.scroll, m_submitBar);
    setBody(m_guard);
    connect(m_fields, &AudioFormFields::changed, this, &AudioFormPage::refreshGuard);
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &AudioFormPage::follow);
    // Neither signal has fired yet, so the guard gets its first values here.
    refreshGuard();
}

AudioFormPage::~AudioFormPage()
{
    // The bloc is held by shared_ptr, so dropping this page's pointer need not end it; it is
    // closed explicitly.
    m_bloc->close();
}

bool AudioFormPage::isDirty() const
{
    return m_fields->isDirty();
}

void AudioFormPage::refreshGuard()
{
    // The two flags come from different places, the fields and the bloc, so this runs after an
    // edit and after a state change alike.
    m_guard->setDirty(isDirty());
    m_guard->setSaving(m_bloc->state().status == AudioFormStatus::saving);
}

void AudioFormPage::submit()
{
    // submit() is public, so a second call during a save is dropped here and does not rely on the
    // bar being busy.
    if (m_bloc->state().status == AudioFormStatus::saving)
        return;
    // params() is read only once problem() finds nothing; a refused form sends no event to the
    // bloc.
    if (const std::optional<FieldRefusal> problem = m_fields->problem()) {
        refuseSubmit(this, *problem);
        return;
    }
    m_bloc->add(AudioFormSubmitRequested{m_fields->params()});
}

void AudioFormPage::follow()
{
    const AudioFormState &state = m_bloc->state();
    // Runs on each state change, so the stored error is always the one of the state before. If "A"
    // was stored and the new state still carries "A", the two match and no second message appears.
    const std::optional<QString> previousError = std::exchange(m_seenError, state.errorMessage);
    m_submitBar->setBusy(state.status == AudioFormStatus::saving);
    refreshGuard();
    // The flag lets the pop and push happen once, even if a further success state arrives before
    // the page is gone.
    if (state.status == AudioFormStatus::success && !m_successHandled && state.savedAudioBookId) {
        m_successHandled = true;
        // The router and the id are taken before the pop, while this page is still in place to
        // look them up from. The QPointer turns null should the router be destroyed meanwhile.
        QPointer<AppRouter> router = AppRouter::of(this);
        const int id = *state.savedAudioBookId;
        appPop(this, true);
        if (router)
            router->push(audioBookLocation(id));
        return;
    }
    if (state.status == AudioFormStatus::failure && state.errorMessage != previousError)
        showListingSnack(this, state.errorMessage.value_or(QStringLiteral("Failed to save")));
}

} // namespace kiru

#include "moc_audio_form_page.cpp"
