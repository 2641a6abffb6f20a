/*
 * Leads an author past up to two gates to the form for a new presale. follow() runs on each bloc
 * state: it lets render() choose between loading, the registration gate, the terms gate and the
 * form, then updates the submit bar and the guard and reports results. Once m_shown is form it
 * stays so, and later states cannot rebuild the form and lose what was typed. Failure messages are
 * tied to changes, through a counter and the last submit status, so a repeated state does not show
 * them again.
 */
#include "features/presales/presentation/pages/presale_create_page.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/navigation_helpers.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/presales/presentation/widgets/presale_create_fields.h"

namespace kiru {

namespace {

const QString kRegisterPath = QStringLiteral("/author/register");
constexpr int kCreatedSnackMs = 4000;

// A centred gate: the icon over the text, and the button that opens the way.
QWidget *gateView(const QString &objectName, char16_t icon, const QString &text, QPushButton *button)
{
    auto *view = new EmptyView(text, icon);
    view->setObjectName(objectName);
    button->setProperty("kiruVariant", QStringLiteral("primary"));
    button->setCursor(Qt::PointingHandCursor);
    // The view must be laid out by a QVBoxLayout with at least one item, as the cast is unchecked
    // and the button goes just before the last item. With four items the gap lands at index 3, the
    // button at 4, and the last item moves to 5.
    auto *column = static_cast<QVBoxLayout *>(view->layout());
    column->insertSpacing(column->count() - 1, Spacing::kLg);
    column->insertWidget(column->count() - 1, button, 0, Qt::AlignHCenter);
    return view;
}

QPushButton *gateButton(const QString &label, char16_t icon, const QString &objectName)
{
    auto *button = new QPushButton(AppIcons::glyphIcon(icon, 16, Qt::white), label);
    button->setObjectName(objectName);
    return button;
}

void offerRegistration(QWidget *page, const QString &message)
{
    // The action may be pressed after the page is gone; the QPointer is null then and the press
    // does nothing.
    QPointer<QWidget> guarded = page;
    showSnackBar(page, message, kSnackBarDefaultMs, {QStringLiteral("Register as an author"), [guarded] {
                                                         if (guarded)
                                                             openAuthedRoute(guarded, kRegisterPath);
                                                     }});
}

} // namespace

PresaleCreatePage::PresaleCreatePage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Create presale"), parent), m_bloc(appServices().get<PresaleCreateBloc>()),
      m_guard(new ConfirmPopScope), m_status(new StatusBody(LoadingVariant::list, {}))
{
    setObjectName(QStringLiteral("presaleCreatePage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    m_guard->setObjectName(QStringLiteral("presaleCreateGuard"));
    m_guard->setChild(m_status);
    setBody(m_guard);
    // Connected before the init event is added, so its answer is not missed. The follow() at the
    // end draws the starting state, which no signal announces.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &PresaleCreatePage::follow);
    m_bloc->add(PresaleCreateInitRequested{});
    follow();
}

PresaleCreatePage::~PresaleCreatePage()
{
    m_bloc->close();
}

// Without a form there is nothing to lose, so the page counts as clean while it loads or shows a
// gate.
bool PresaleCreatePage::isDirty() const
{
    return m_fields && m_fields->isDirty();
}

void PresaleCreatePage::refreshGuard()
{
    m_guard->setDirty(isDirty());
    m_guard->setSaving(m_bloc->state().submitStatus == PresaleCreateSubmitStatus::submitting);
}

void PresaleCreatePage::render()
{
    const PresaleCreateState &state = m_bloc->state();
    // The form is final: once it shows, loading and gate states no longer change the page.
    // m_status is tested too, since it turns null if the status body is deleted.
    if (m_shown == Shown::form || !m_status)
        return;
    if (state.initStatus != PresaleCreateInitStatus::ready) {
        m_status->showLoading();
        return;
    }
    // Registration is tested before the terms, so someone who is not an author is not asked to
    // accept them yet.
    if (!state.isAuthor) {
        // The gate is built on the first state that needs it; a further state with the same answer
        // leaves the widget and its button alone.
        if (m_shown != Shown::registration) {
            m_shown = Shown::registration;
            QPushButton *join = gateButton(QStringLiteral("Register as an author"), Glyph::kUserPlus,
                                           QStringLiteral("presaleRegisterAuthor"));
            connect(join, &QPushButton::clicked, this, [this] { openAuthedRoute(this, kRegisterPath); });
            m_status->showContent(gateView(QStringLiteral("presaleAuthorGate"), Glyph::kIdBadge,
                                           QStringLiteral("You must be an approved author to create a presale."),
                                           join));
        }
        return;
    }
    if (!state.termsAccepted) {
        if (m_shown != Shown::terms) {
            m_shown = Shown::terms;
            m_accept = gateButton(QStringLiteral("I accept the terms"), Glyph::kCheckCircle,
                                  QStringLiteral("presaleAcceptTerms"));
            connect(m_accept, &QPushButton::clicked, this,
                    [this] { m_bloc->add(PresaleCreateAcceptTermsRequested{}); });
            m_status->showContent(gateView(QStringLiteral("presaleTermsGate"), Glyph::kGavel,
                                           QStringLiteral("Before creating a presale, you must accept the author "
                                                          "presale terms and conditions."),
                                           m_accept));
        }
        // One acceptance at a time.
        m_accept->setEnabled(!m_bloc->isAccepting());
        return;
    }
    showForm();
}

void PresaleCreatePage::showForm()
{
    // Set before anything is built. Because render() returns early on this value, the form is made
    // once in the life of the page.
    m_shown = Shown::form;
    m_fields = new PresaleCreateFields;
    connect(m_fields, &PresaleCreateFields::changed, this, &PresaleCreatePage::refreshGuard);
    m_submitBar = new FormSubmitBar(QStringLiteral("Create presale"), Glyph::kBullhorn, QStringLiteral("Creating…"),
                                    [this] { submit(); });
    m_submitBar->setObjectName(QStringLiteral("presaleCreateSubmit"));
    ScrollColumn list = makeScrollColumn(QMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, Spacing::k2xl));
    list.scroll->setObjectName(QStringLiteral("presaleCreateScroll"));
    list.column->addWidget(m_fields);
    // The form leaves the status body: the guard holds it with its bar.
    m_guard->setFormChild(list.scroll, m_submitBar);
}

// Can be called from outside, so it makes its own checks: without a form, or while a submission
// runs, it does nothing. A problem in the fields is pointed out and nothing is sent; params() is
// read only when problem() finds none.
void PresaleCreatePage::submit()
{
    if (!m_fields || m_bloc->state().submitStatus == PresaleCreateSubmitStatus::submitting)
        return;
    if (const std::optional<FieldRefusal> problem = m_fields->problem()) {
        refuseSubmit(this, *problem);
        return;
    }
    m_bloc->add(PresaleCreateSubmitRequested{m_fields->params()});
}

void PresaleCreatePage::follow()
{
    const PresaleCreateState &state = m_bloc->state();
    // render() goes first because it may create the submit bar, which then takes its busy look
    // from the same state.
    render();
    if (m_submitBar)
        m_submitBar->setBusy(state.submitStatus == PresaleCreateSubmitStatus::submitting);
    refreshGuard();
    // The counter tells a new failure from a repeated state. Going from 0 to 1 shows the message
    // and stores 1; a later state still at 1 stays silent; a second failure at 2 shows again, even
    // with the same text.
    if (state.acceptFailures != m_seenAcceptFailures) {
        m_seenAcceptFailures = state.acceptFailures;
        showSnackBar(this, state.errorMessage.value_or(QStringLiteral("Failed to accept terms")), SnackBarTone::error);
    }
    if (state.submitStatus == PresaleCreateSubmitStatus::success && !m_successHandled) {
        // Set before the pop, so a further success state cannot show the message or pop a page a
        // second time.
        m_successHandled = true;
        showSnackBar(this, QStringLiteral("Presale created. It will be reviewed by admin before going live."),
                     SnackBarTone::success, kCreatedSnackMs);
        appPop(this, true);
        return;
    }
    // A refusal shows once: on the state that ends its submission.
    const PresaleCreateSubmitStatus before = std::exchange(m_lastSubmit, state.submitStatus);
    // Going from submitting to failure passes this test. Failure after failure, as when some other
    // part of the state changes, does not.
    if (state.submitStatus != PresaleCreateSubmitStatus::failure || before != PresaleCreateSubmitStatus::submitting)
        return;
    const QString message = state.errorMessage.value_or(QStringLiteral("Failed to create presale"));
    // A refusal for want of registration carries a button to the registration route; the form
    // stays as it was underneath.
    if (state.requiresAuthorRegistration)
        offerRegistration(this, message);
    else
        showSnackBar(this, message, SnackBarTone::error);
}

} // namespace kiru

#include "moc_presale_create_page.cpp"
