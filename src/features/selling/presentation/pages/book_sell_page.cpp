/*
 * Hosts the listing form in a page frame and links it to the bloc that loads and saves. A new
 * listing gets its form at once; in edit mode the form appears only after the listing has arrived
 * and passed the ownership check. follow() handles the bloc's state in a fixed order: admit or
 * refuse the listing, render, update the saving state, then report the outcome. save() hands a
 * valid form to the bloc.
 */
#include "features/selling/presentation/pages/book_sell_page.h"

#include <QScrollArea>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/session/account_session.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/listing_snack.h"
#include "features/books/presentation/cards/book_detail_addresses.h"
#include "features/selling/presentation/pages/book_sell_form.h"
#include "features/selling/presentation/states/book_sell_bloc.h"

namespace kiru {

// An id of 7 edits, while 0 or no id publishes a new listing. The test is repeated in the base's
// arguments because m_isEdit is initialised only after the base.
BookSellPage::BookSellPage(std::optional<int> editId, QWidget *parent)
    : FormPageFrame(
          editId && *editId >= 1 ? QStringLiteral("Edit listing") : QStringLiteral("Sell a book"),
          {QStringLiteral("bookSellPage"), QStringLiteral("sellGuard"), QStringLiteral("sellSubmitBar")},
          editId && *editId >= 1
              ? Submit{QStringLiteral("Save changes"), Glyph::kSave, QStringLiteral("Saving…")}
              : Submit{QStringLiteral("Publish listing"), Glyph::kUpload, QStringLiteral("Publishing…")},
          [this] { save(); }, parent),
      m_editId(editId), m_isEdit(editId && *editId >= 1), m_bloc(appServices().get<BookSellBloc>()),
      m_session(appServices().get<AccountSession>()),
      m_status(new StatusBody(LoadingVariant::list, [this] { m_bloc->add(BookSellLoadForEditRequested{*m_editId}); }))
{
    setContent(m_status);
    followHolder(m_bloc);
    // A user who becomes known after the page opened still gets the prefill.
    connect(m_session.get(), &AccountSession::changed, this, &BookSellPage::prefill);
    if (m_isEdit)
        m_bloc->add(BookSellLoadForEditRequested{*m_editId});
    render();
    // Must follow render(), which creates the form in create mode; without a form prefill() does
    // nothing.
    prefill();
}

BookSellPage::~BookSellPage() = default;

// Refuses only on a known mismatch: a listing without a seller id, or no account at hand, passes.
bool BookSellPage::isOwnListing(const BookEntity &book) const
{
    const std::shared_ptr<const AccountSummary> user = m_session->account();
    return !book.sellerId || !user || *book.sellerId == user->userId;
}

void BookSellPage::render()
{
    const BookSellState &state = m_bloc->state();
    if (m_isEdit && m_refused) {
        submitBar()->hide();
        m_status->showEmpty(QStringLiteral("You can only edit your own listings"), Glyph::kLock);
        return;
    }
    if (m_isEdit && !m_editLoaded) {
        submitBar()->hide();
        // Failure is shown only in edit mode, where the retry action may rely on m_editId being
        // set.
        if (state.status == BookSellStatus::Failure && !state.editBook)
            m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load listing")));
        else
            m_status->showLoading();
        return;
    }
    // Created once; later renders keep the form and what was typed into it.
    if (!m_form)
        showForm(std::nullopt);
}

void BookSellPage::showForm(const std::optional<BookEntity> &book)
{
    m_form = new BookSellForm(m_isEdit, book);
    connect(m_form, &BookSellForm::changed, this, &BookSellPage::refreshGuard);
    m_status->showContent(scrollingForm(m_form, QStringLiteral("sellScroll")));
    submitBar()->show();
    refreshGuard();
}

void BookSellPage::prefill()
{
    if (m_isEdit || !m_form || m_form->isPrefilled())
        return;
    if (const std::shared_ptr<const AccountSummary> user = m_session->account())
        m_form->prefillFromProfile(*user);
}

void BookSellPage::follow()
{
    const BookSellState &state = m_bloc->state();
    // Stores the new status on each call, before any return, so a repeated state does not report
    // the same outcome twice.
    const bool statusChanged = std::exchange(m_seenStatus, state.status) != state.status;

    // The listing to edit is copied into the form once, when it arrives.
    if (m_isEdit && !m_editLoaded && !m_refused && state.editBook) {
        if (isOwnListing(*state.editBook)) {
            m_editLoaded = true;
            showForm(state.editBook);
        } else {
            m_refused = true;
        }
    }
    render();

    followSubmit();
    if (m_form)
        m_form->setSaving(isSending());
    if (!statusChanged)
        return;

    // m_done keeps a later success from closing the page a second time.
    if (state.status == BookSellStatus::Success && state.savedBookId && !m_done) {
        m_done = true;
        // The id and router are fetched before the pop, while this page is still in place to look
        // them up from.
        const int savedId = *state.savedBookId;
        QPointer<AppRouter> router = AppRouter::of(this);
        appPop(this, true);
        if (!m_isEdit && router)
            router->push(bookLocation(savedId));
        return;
    }
    // A listing that failed to load already shows its error in the page body, so the snack bar is
    // left to other failures, such as a failed save.
    const bool neverLoaded = m_isEdit && !m_editLoaded && !state.editBook;
    if (state.status == BookSellStatus::Failure && state.errorMessage && !neverLoaded)
        showListingSnack(this, *state.errorMessage);
}

bool BookSellPage::isDirty() const
{
    return m_form && m_form->isDirty();
}

bool BookSellPage::isSending() const
{
    return m_bloc->state().status == BookSellStatus::Saving;
}

void BookSellPage::save()
{
    // A second tap during a save is ignored, so the same form is not submitted twice.
    if (!m_form || isSending())
        return;
    if (std::optional<SellBookParams> params = m_form->submission(m_editId))
        m_bloc->add(BookSellSubmitRequested{std::move(*params)});
}

} // namespace kiru

#include "moc_book_sell_page.cpp"
