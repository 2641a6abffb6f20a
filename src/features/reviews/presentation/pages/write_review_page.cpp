/*
 * Builds the review form, checks it and turns the bloc's answers into navigation or a snack bar.
 * An edit to any input runs refreshGuard(), while save() checks the entries and hands the bloc one
 * trimmed request without waiting for it. The outcome comes back through follow(), which compares
 * each state with the last one seen so that a result is acted on once. Checks and request both
 * take the author's name from m_authorText, not from the field.
 */
#include "features/reviews/presentation/pages/write_review_page.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/validating_field.h"
#include "core/widgets/snack_bar.h"
#include "features/reviews/presentation/states/reviews_bloc.h"
#include "features/reviews/presentation/widgets/review_rating_picker.h"

namespace kiru {

namespace {

// Both the picker's starting value and the one isDirty() treats as untouched; if the two differed,
// a fresh form would count as changed.
constexpr int kDefaultReviewRating = 5;

// Sets the label, required flag and validator over whatever the options held; the other options
// pass through. The field has no parent yet, so the caller must place it.
KiruTextField *requiredReviewField(const QString &label, KiruTextFieldOptions options)
{
    options.label = label;
    options.required = true;
    options.validator = [label](const QString &text) { return FormValidators::required(text, label); };
    return new KiruTextField(std::move(options));
}

} // namespace

// The save lambda reaches the base class before this page's members exist, so it may be stored
// there but must not run during construction.
WriteReviewPage::WriteReviewPage(QWidget *parent)
    : FormPageFrame(
          QStringLiteral("Write a review"),
          {QStringLiteral("writeReviewPage"), QStringLiteral("writeReviewGuard"), QStringLiteral("writeReviewSubmit")},
          {QStringLiteral("Publish review"), Glyph::kCommenting, QStringLiteral("Publishing…")}, [this] { save(); },
          parent),
      m_bloc(appServices().get<ReviewsBloc>())
{
    const Sections form = sectionsForm(QStringLiteral("writeReviewForm"));
    // isDirty() dereferences m_rating, which is null until buildForm() has run, so the form is
    // built before followHolder() and refreshGuard().
    buildForm(form.column);
    setContent(scrollingForm(form.form, QStringLiteral("writeReviewScroll")));
    followHolder(m_bloc);
    refreshGuard();
}

WriteReviewPage::~WriteReviewPage() = default;

void WriteReviewPage::buildForm(QVBoxLayout *column)
{
    column->addWidget(new FormHintBanner(QStringLiteral("Reviews are published after a quick moderation check. "
                                                        "Write about the book itself — not the seller or the "
                                                        "transaction."),
                                         Glyph::kCommenting));

    m_bookTitle = requiredReviewField(QStringLiteral("Book title"), {.icon = Glyph::kBook});
    m_bookTitle->setObjectName(QStringLiteral("writeReviewBookTitle"));
    // The typed name counts as the author; picking a match types its name.
    AuthorSearchFieldOptions author;
    author.label = QStringLiteral("Author");
    author.onQueryChanged = [this](const QString &text) {
        m_authorText = text;
        refreshGuard();
    };
    // The int argument is ignored: a picked author is sent by name, just like a typed one.
    author.onAuthorSelected = [this](int, const QString &name) {
        m_authorText = name;
        refreshGuard();
    };
    m_author = new AuthorSearchField(author);
    m_author->setObjectName(QStringLiteral("writeReviewAuthor"));
    column->addWidget(
        new FormSectionCard(QStringLiteral("Which book?"), std::nullopt, Glyph::kBook, {m_bookTitle, m_author}));

    m_rating = new ReviewRatingPicker(kDefaultReviewRating);
    connect(m_rating, &ReviewRatingPicker::ratingChanged, this, &WriteReviewPage::refreshGuard);
    column->addWidget(new FormSectionCard(QStringLiteral("Your rating"),
                                          QStringLiteral("Tap a star to rate the book out of five."), Glyph::kStar,
                                          {m_rating}));

    m_reviewTitle =
        requiredReviewField(QStringLiteral("Review title"), {.hint = QStringLiteral("Sum up your verdict in a line")});
    m_reviewTitle->setObjectName(QStringLiteral("writeReviewTitle"));
    m_review =
        requiredReviewField(QStringLiteral("Review"),
                            {.hint = QStringLiteral("What worked, what did not, and who you would recommend it to…"),
                             .helper = QStringLiteral("At least a few sentences helps other readers."),
                             .maxLines = 8});
    m_review->setObjectName(QStringLiteral("writeReviewBody"));
    column->addWidget(
        new FormSectionCard(QStringLiteral("Your review"), std::nullopt, Glyph::kPencil, {m_reviewTitle, m_review}));
    column->addStretch();

    for (KiruTextField *field : {m_bookTitle, m_reviewTitle, m_review})
        connect(field, &KiruTextField::textChanged, this, &WriteReviewPage::refreshGuard);
    // Never snapshotted: any text entered counts as a change.
    m_dirty = FormDirtyTracker({m_bookTitle, m_reviewTitle, m_review});
}

bool WriteReviewPage::isDirty() const
{
    // The tracker covers the three text fields, so author and rating are tested here. An author of
    // only spaces trims to nothing and does not count; a rating of 4 does.
    return m_dirty.isDirty() || !m_authorText.trimmed().isEmpty() || m_rating->rating() != kDefaultReviewRating;
}

bool WriteReviewPage::isSending() const
{
    return m_bloc->state().isActionLoading;
}

void WriteReviewPage::save()
{
    if (m_bloc->state().isActionLoading)
        return;
    // Every field shows its own problem, whichever message the snack bar says.
    const bool valid = validateForm(this);
    // The first problem in this order gives the message. The review's length is taken after
    // trimming, in UTF-16 units: 19 is refused, 20 passes. An empty review therefore gets the
    // length message, not the general one.
    FieldRefusal refusal;
    if (m_authorText.trimmed().isEmpty())
        refusal = {QStringLiteral("Search and pick the book's author"), m_author};
    else if (m_review->text().trimmed().size() < kMinReviewLength)
        refusal = {QStringLiteral("Your review needs at least 20 characters"), m_review};
    else if (!valid)
        refusal = {QStringLiteral("Please fix the highlighted fields")};
    if (!refusal.message.isEmpty()) {
        refuseSubmit(this, refusal);
        return;
    }
    m_bloc->add(
        ReviewsCreateRequested{{m_bookTitle->text().trimmed(), m_authorText.trimmed(), m_reviewTitle->text().trimmed(),
                                m_review->text().trimmed(), m_rating->rating()}});
}

void WriteReviewPage::follow()
{
    const ReviewsState &state = m_bloc->state();
    followSubmit();
    // exchange() stores the new value and returns the old, so published counts only on its step
    // from false to true. Both seen values are updated before the m_done return.
    const bool wasPublished = std::exchange(m_seenPublished, state.published);
    const bool newlyPublished = state.published && !wasPublished;
    const std::optional<QString> before = std::exchange(m_seenMessage, state.actionMessage);
    if (m_done)
        return;
    if (newlyPublished) {
        m_done = true;
        // Copied out of the state before appPop() closes the page. An id of 42 opens /reviews/42;
        // none, or 0, just closes the form.
        const std::optional<int> id = state.createdReviewId;
        appPop(this, true);
        // The new review opens in the form's place, so Back leads to the list.
        if (id && *id > 0)
            appPush(this, QStringLiteral("/reviews/%1").arg(*id));
        return;
    }
    // A message carried along unchanged by later states is not shown again. Once it has been
    // cleared in between, the same text counts as new.
    if (state.actionMessage && state.actionMessage != before)
        showSnackBar(this, *state.actionMessage);
}

} // namespace kiru

#include "moc_write_review_page.cpp"
