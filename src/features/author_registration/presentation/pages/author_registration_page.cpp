/*
 * Shows one of four bodies in a shared status widget: loading, a load failure, the status card or
 * the application form. The page sends load and submit events to its bloc, and follow() answers
 * state changes by rendering, passing the sending state to the form and announcing how a submit
 * ended. render() rebuilds the body only when the load status or the application calls for it, so
 * typed entries outlast a submit that fails. A successful submit asks for a new load, which
 * replaces the form with whatever the web service then reports.
 */
#include "features/author_registration/presentation/pages/author_registration_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/author_registration/presentation/states/author_registration_bloc.h"
#include "features/author_registration/presentation/widgets/author_registration_form.h"
#include "features/author_registration/presentation/widgets/author_registration_status_view.h"

namespace kiru {

namespace {

// Shared by the form's column and the rejection banner above it, so that both keep the same widest
// size.
constexpr int kAuthorRegistrationColumnWidth = 720;

} // namespace

AuthorRegistrationPage::AuthorRegistrationPage(QWidget *parent)
    : FormPageFrame(
          QStringLiteral("Author registration"),
          {QStringLiteral("authorRegistrationPage"), QStringLiteral("authorRegistrationGuard"),
           QStringLiteral("authorRegistrationSubmitBar")},
          {QStringLiteral("Submit registration"), Glyph::kPaperPlane, QStringLiteral("Submitting…")},
          [this] { submit(); }, parent),
      m_bloc(appServices().get<AuthorRegistrationBloc>()), m_session(appServices().get<AccountSession>()),
      m_status(new StatusBody(LoadingVariant::list, [this] { m_bloc->add(AuthorRegistrationLoadRequested{}); }))
{
    // The holder is followed before the first load is requested, so the states of that load reach
    // follow(). The direct render() at the end gives the page a first body, since a load status of
    // `initial` is shown as loading too.
    setContent(m_status);
    followHolder(m_bloc);
    // A user who becomes known after the form showed still gets the prefill.
    connect(m_session.get(), &AccountSession::changed, this, &AuthorRegistrationPage::prefill);
    m_bloc->add(AuthorRegistrationLoadRequested{});
    render();
}

AuthorRegistrationPage::~AuthorRegistrationPage() = default;

QString AuthorRegistrationPage::rejectionTextFor(const AuthorRegistrationEntity &registration)
{
    // Notes made only of spaces count as none and give the general text. Notes that do hold text
    // are quoted as sent, without trimming.
    if (registration.adminNotes && !registration.adminNotes->trimmed().isEmpty())
        return QStringLiteral("Previous registration was not approved: ") + *registration.adminNotes;
    return QStringLiteral("Previous registration was not approved. You can submit again below.");
}

QString AuthorRegistrationPage::rejectionText() const
{
    if (!m_banner)
        return {};
    // Reads the label back by its object name, so renaming "hintText" in the banner would leave
    // this text empty.
    const auto *text = m_banner->findChild<QLabel *>(QStringLiteral("hintText"));
    return text ? text->text() : QString();
}

void AuthorRegistrationPage::render()
{
    const AuthorRegistrationState &state = m_bloc->state();
    const bool ready = state.loadStatus == AuthorRegistrationLoadStatus::ready;
    // An unchanged application keeps its widgets. This matters during a submit: its states leave
    // the load status and the registration alone, so the form stays with all that was typed.
    if (ready && m_showsApplication && m_shownFor == state.registration)
        return;
    // Whatever was on show goes (the body deletes it later).
    m_showsApplication = false;
    // Cleared before the new body is built, because the old widgets may live on for a moment.
    // Until a new form is made, prefill(), submit() and isDirty() see no form and do nothing or
    // answer false.
    m_form = nullptr;
    m_statusView = nullptr;
    m_banner = nullptr;
    if (!ready) {
        submitBar()->hide();
        if (state.loadStatus == AuthorRegistrationLoadStatus::failure)
            m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load status")));
        else
            m_status->showLoading();
        return;
    }
    m_showsApplication = true;
    m_shownFor = state.registration;
    // Any other status text takes the form path, like a missing application; only "rejected" adds
    // the banner.
    if (state.registration && (state.registration->isPending() || state.registration->isApproved())) {
        auto *card = new AuthorRegistrationStatusView(*state.registration);
        m_statusView = card;
        submitBar()->hide();
        m_status->showContent(card);
        return;
    }
    // buildFormContent() sets m_form, so prefill() has to come after it.
    m_status->showContent(buildFormContent(state.registration));
    submitBar()->show();
    prefill();
}

QWidget *AuthorRegistrationPage::buildFormContent(const std::optional<AuthorRegistrationEntity> &registration)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("authorRegistrationContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (registration && registration->isRejected()) {
        // Above the scrolling form, as wide as its column.
        auto *strip = new QWidget;
        strip->setObjectName(QStringLiteral("authorRegistrationRejection"));
        auto *stripRow = new QHBoxLayout(strip);
        stripRow->setContentsMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, 0);
        auto *banner = new FormHintBanner(rejectionTextFor(*registration), Glyph::kTimesCircle,
                                          AppColors::color(AppColors::kErrorRed));
        banner->setMaximumWidth(kAuthorRegistrationColumnWidth);
        stripRow->addStretch(1);
        // Stretches of 1 : 100 : 1 give the banner nearly the whole width on a narrow page. Once
        // it reaches its maximum of 720, the two sides share the rest evenly and keep it centred.
        stripRow->addWidget(banner, 100);
        stripRow->addStretch(1);
        column->addWidget(strip);
        m_banner = strip;
    }
    auto *form = new AuthorRegistrationForm;
    m_form = form;
    connect(form, &AuthorRegistrationForm::changed, this, &AuthorRegistrationPage::refreshGuard);
    column->addWidget(
        scrollingForm(form, QStringLiteral("authorRegistrationScroll"), formMargins(), kAuthorRegistrationColumnWidth),
        1);
    return content;
}

void AuthorRegistrationPage::prefill()
{
    // May run more than once per form, from render() and at every account change. The check keeps
    // a later change from filling a form that has had its prefill; without an account nothing
    // happens until the next change.
    if (!m_form || m_form->isPrefilled())
        return;
    if (const std::shared_ptr<const AccountSummary> user = m_session->account())
        m_form->prefillFrom(*user);
}

bool AuthorRegistrationPage::isDirty() const
{
    // With the card, the loading body or a failure on show there is nothing to lose, so the answer
    // is false.
    return m_form && m_form->isDirty();
}

bool AuthorRegistrationPage::isSending() const
{
    return m_bloc->state().submitStatus == AuthorRegistrationSubmitStatus::submitting;
}

void AuthorRegistrationPage::follow()
{
    const AuthorRegistrationState &state = m_bloc->state();
    // exchange() stores the new status and returns the one seen last, so each change is announced
    // once: submitting to failure shows one message, and a further state still at failure shows
    // none.
    const bool submitChanged = std::exchange(m_seenSubmit, state.submitStatus) != state.submitStatus;
    // Rendering comes first because it may drop or replace the form; setSubmitting() must reach
    // the one now on show.
    render();
    followSubmit();
    if (m_form)
        m_form->setSubmitting(isSending());
    if (!submitChanged)
        return;
    if (state.submitStatus == AuthorRegistrationSubmitStatus::success) {
        showSnackBar(this, QStringLiteral("Registration submitted. We will review your application soon."),
                     SnackBarTone::success);
        // The submit reply carries no application, so the new one is fetched. That load sets the
        // submit status back to idle, a change that matches neither branch here.
        m_bloc->add(AuthorRegistrationLoadRequested{});
    } else if (state.submitStatus == AuthorRegistrationSubmitStatus::failure) {
        showSnackBar(this, state.errorMessage.value_or(QStringLiteral("Failed to submit registration")),
                     SnackBarTone::error);
    }
}

void AuthorRegistrationPage::submit()
{
    // Without a form there is nothing to send, and a second press during a submit must not send
    // the application twice.
    if (!m_form || isSending())
        return;
    AuthorRegistrationForm::Check check = m_form->check();
    // No parameters means that the form refused its entries. The refusal is shown at its field
    // only when the check also gives a text for it.
    if (!check.params) {
        if (!check.problem.isEmpty())
            refuseField(check.field, check.problem);
        return;
    }
    m_bloc->add(AuthorRegistrationSubmitRequested{std::move(*check.params)});
}

} // namespace kiru

#include "moc_author_registration_page.cpp"
