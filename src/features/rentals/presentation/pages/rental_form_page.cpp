/*
 * Runs the rental offer form from loading to saving. An offer to edit is fetched first and turned
 * into form values, while a new one starts from the defaults; both end in showForm. Submitting
 * checks the fields and hands their parameters to the bloc, whose state changes come back through
 * follow(), which closes the page or shows the error.
 */
#include "features/rentals/presentation/pages/rental_form_page.h"

#include <QScrollArea>
#include <utility>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/listing_snack.h"
#include "features/rentals/domain/usecases/rentals_use_cases.h"

namespace kiru {

RentalFormPage::RentalFormPage(std::optional<int> id, QWidget *parent)
    : FormPageFrame(
          id ? QStringLiteral("Edit rental") : QStringLiteral("List rental"),
          {QStringLiteral("rentalFormPage"), QStringLiteral("rentalFormGuard"), QStringLiteral("rentalSubmit")},
          {id ? QStringLiteral("Save changes") : QStringLiteral("Publish rental"), id ? Glyph::kSave : Glyph::kUpload,
           QStringLiteral("Saving…")},
          [this] { submit(); }, parent),
      m_id(id), m_editMode(id && *id >= 1), m_bloc(appServices().get<RentalFormBloc>()),
      m_status(new StatusBody(LoadingVariant::cards, [this] { loadExisting(); }))
{
    setContent(m_status);
    followHolder(m_bloc);
    // Only an id of 1 or more is loaded, so loadExisting() can count on m_id holding a value.
    if (m_editMode)
        loadExisting();
    else
        showForm(RentalFormValues{});
}

RentalFormPage::~RentalFormPage() = default;

QCoro::Task<> RentalFormPage::loadExisting()
{
    // The page may be closed while the request is under way. This pointer turns null then, and no
    // member may be touched after the await until it has been checked.
    QPointer<RentalFormPage> self(this);
    // Only showForm() brings the bar back, so it stays hidden while loading and after a failed
    // load, when there are no fields to send.
    submitBar()->hide();
    m_status->showLoading();
    const std::shared_ptr<GetRentalDetailUseCase> getDetail = appServices().get<GetRentalDetailUseCase>();
    const int id = *m_id;
    const Result<RentalDetailEntity> result = co_await getDetail->call(id);
    if (!self)
        co_return;
    if (result.isLeft()) {
        m_status->showFailure(result.left().message);
        co_return;
    }
    showForm(RentalFormValues::fromDetail(result.right()));
}

// Makes a new set of fields on each call. m_fields is a QPointer and so turns null by itself once
// the widget is deleted.
void RentalFormPage::showForm(const RentalFormValues &values)
{
    // Only a new offer (no id at all) takes a cover.
    m_fields = new RentalFormFields(values, !m_id);
    connect(m_fields, &RentalFormFields::changed, this, &RentalFormPage::refreshGuard);
    m_status->showContent(scrollingForm(m_fields, QStringLiteral("rentalFormScroll")));
    submitBar()->show();
    // The signal reports only later edits, so the guard is brought up to date once by hand.
    refreshGuard();
}

bool RentalFormPage::isDirty() const
{
    return m_fields && m_fields->isDirty();
}

bool RentalFormPage::isSending() const
{
    return m_bloc->state().status == RentalFormStatus::saving;
}

void RentalFormPage::submit()
{
    // Stops a submit before the form exists and a second one while a save is running.
    if (!m_fields || isSending())
        return;
    if (const std::optional<FieldRefusal> problem = m_fields->problem()) {
        refuseSubmit(this, *problem);
        return;
    }
    m_bloc->add(RentalFormSubmitRequested{m_fields->params(m_id)});
}

void RentalFormPage::follow()
{
    const RentalFormState &state = m_bloc->state();
    // The exchange stores the new status and returns the old one: going from saving to success
    // gives true, a repeated success false.
    const bool statusChanged = std::exchange(m_seenStatus, state.status) != state.status;
    const std::optional<QString> previousError = std::exchange(m_seenError, state.errorMessage);
    followSubmit();
    if (state.status == RentalFormStatus::success && statusChanged && !m_successHandled) {
        m_successHandled = true;
        // The id reported by the save comes first; the page's own id is the fallback, and a new
        // offer has none.
        const std::optional<int> savedId = state.savedRentalBookId ? state.savedRentalBookId : m_id;
        // The router is looked up before the pop, while this page still has its place in the
        // navigation.
        QPointer<AppRouter> router = AppRouter::of(this);
        appPop(this, true);
        if (savedId && router)
            router->push(QStringLiteral("/rentals/") + QString::number(*savedId));
        return;
    }
    // Comparing with the previous text keeps one failure from being shown again when follow() runs
    // twice on the same state.
    if (state.status == RentalFormStatus::failure && state.errorMessage && state.errorMessage != previousError)
        showListingSnack(this, *state.errorMessage);
}

} // namespace kiru

#include "moc_rental_form_page.cpp"
