/*
 * Shows the form for one catalogue book and sends it to be saved. State from the bloc drives the
 * page: follow renders each change and reacts once to the end of a save. When editing, render
 * first shows the loading or the load error; otherwise it builds the form a single time and
 * prefills it from the loaded book. The text fields hold their own text, while category, language
 * and the two options live in m_choices. submit checks the input and hands the values to the bloc
 * as one request.
 */
#include "features/author_books/presentation/pages/author_book_form_page.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "core/constants/listing_options.h"
#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/utils/text_format.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/centered_column.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/forms/validating_field.h"
#include "core/widgets/snack_bar.h"
#include "features/author_books/presentation/states/author_book_form_bloc.h"

namespace kiru {

namespace {

// Stands in for a loaded book without a language and for an empty pick in the dropdown. It has to
// equal the default in Choices, or an empty pick on an untouched new form would count as a change.
const QString kAuthorBookDefaultLanguage = QStringLiteral("English");

// Uses the same bound as AuthorBookFormParams::isUpdate, so an id of 0 or below opens an "Add
// book" form and is also saved as a new book.
bool authorBookFormIsEdit(const std::optional<int> &bookId)
{
    return bookId && *bookId > 0;
}

} // namespace

// The base is constructed before the members, so its texts work out the mode from bookId and not
// from m_isEdit. The submit callback captures `this` at that point too, and relies on being called
// only after construction has ended.
AuthorBookFormPage::AuthorBookFormPage(std::optional<int> bookId, QWidget *parent)
    : FormPageFrame(
          authorBookFormIsEdit(bookId) ? QStringLiteral("Edit book") : QStringLiteral("Add book"),
          {QStringLiteral("authorBookFormPage"), QStringLiteral("authorBookGuard"),
           QStringLiteral("authorBookSubmitBar")},
          {authorBookFormIsEdit(bookId) ? QStringLiteral("Save changes") : QStringLiteral("Add book"),
           authorBookFormIsEdit(bookId) ? Glyph::kSave : Glyph::kPlus, QStringLiteral("Saving…")},
          [this] { submit(); }, parent),
      m_bookId(bookId), m_isEdit(authorBookFormIsEdit(bookId)), m_bloc(appServices().get<AuthorBookFormBloc>()),
      m_status(new StatusBody(LoadingVariant::list, {}))
{
    setContent(m_status);
    // The page follows the bloc before it asks for the book, so that no state of the load is
    // missed. The render at the end then shows whatever state holds already.
    followHolder(m_bloc);
    if (m_isEdit)
        m_bloc->add(AuthorBookFormLoadForEditRequested{*m_bookId});
    render();
}

AuthorBookFormPage::~AuthorBookFormPage() = default;

QString AuthorBookFormPage::priceText(double listPrice)
{
    // Written as a negated comparison because every comparison with NaN is false, so NaN gives
    // empty text as well; the second test turns infinity away. For example, 250 gives "250.00" and
    // 0 gives an empty field.
    if (!(listPrice > 0) || !std::isfinite(listPrice))
        return {};
    return QString::number(listPrice, 'f', 2);
}

// Can run again on each state change: the form is built once and filled once, so the states of a
// save leave the user's input alone.
void AuthorBookFormPage::render()
{
    const AuthorBookFormState &state = m_bloc->state();
    // Only an edit has something to load. A new book skips both branches and goes straight to the
    // form.
    if (m_isEdit && state.loadStatus == AuthorBookFormLoadStatus::loading) {
        submitBar()->hide();
        m_status->showLoading();
        return;
    }
    if (m_isEdit && state.loadStatus == AuthorBookFormLoadStatus::failure) {
        // No retry: Back is the way on.
        submitBar()->hide();
        auto *failure = new QWidget;
        auto *column = new QVBoxLayout(failure);
        column->setContentsMargins(Spacing::kXl, Spacing::kXl, Spacing::kXl, Spacing::kXl);
        auto *text = new QLabel(state.errorMessage.value_or(QStringLiteral("Could not load book")));
        text->setObjectName(QStringLiteral("authorBookLoadError"));
        // Stops QLabel from detecting rich text, so markup characters in a message appear as they
        // are.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        applyTextStyle(text, openSansBody(AppColors::color(AppColors::kSlate)));
        addCentredText(column, text);
        m_status->showContent(failure);
        return;
    }
    if (!m_form)
        buildForm();
    // Filling needs the fields, so this follows buildForm. m_prefilled keeps a later state that
    // still holds the book from overwriting what the user has typed since.
    if (state.book && !m_prefilled)
        prefillFrom(*state.book);
}

// Creates the fields from the current choices and puts the form on show. The change handlers of
// the dropdowns and checkboxes write to m_choices, so isDirty and submit read those values there
// and not from the widgets.
void AuthorBookFormPage::buildForm()
{
    const Sections sections = sectionsForm(QStringLiteral("authorBookForm"));
    QWidget *form = sections.form;
    QVBoxLayout *column = sections.column;

    m_title = new KiruTextField({.label = QStringLiteral("Book title"),
                                 .icon = Glyph::kBookmark,
                                 .required = true,
                                 .validator = [](const QString &text) {
                                     return FormValidators::required(text, QStringLiteral("Book title"));
                                 }});
    m_title->setObjectName(QStringLiteral("authorBookTitle"));
    m_categoryBox = new CategoryDropdown(m_choices.category, true, [this](const QString &value) {
        m_choices.category = value;
        refreshGuard();
    });
    m_categoryBox->setObjectName(QStringLiteral("authorBookCategory"));
    m_languageBox = new ListingDropdown(QStringLiteral("Language"), m_choices.language, listingLanguages(), false,
                                        [this](const QString &value) {
                                            // An empty pick is stored as the default language,
                                            // whereas an empty category is kept as it is and
                                            // refused in submit.
                                            m_choices.language = value.isEmpty() ? kAuthorBookDefaultLanguage : value;
                                            refreshGuard();
                                        });
    m_languageBox->setObjectName(QStringLiteral("authorBookLanguage"));
    m_year = new KiruTextField({.label = QStringLiteral("Publication year"),
                                .hint = QStringLiteral("e.g. 2019"),
                                .helper = QStringLiteral("Optional."),
                                .keyboardType = KeyboardType::number,
                                .maxLength = 4,
                                .validator = [](const QString &text) { return FormValidators::year(text); }});
    m_year->setObjectName(QStringLiteral("authorBookYear"));
    m_details = new FormSectionCard(QStringLiteral("Book details"), std::nullopt, Glyph::kBook,
                                    {m_title, m_categoryBox, m_languageBox, m_year});
    column->addWidget(m_details);
    // Needs m_details, because the first picker is added to that card.
    rebuildCoverPicker();

    m_price =
        new KiruTextField({.label = QStringLiteral("Listing price (ETB)"),
                           .helper = QStringLiteral("Shown on Shop from authors. Leave blank for \"Price not set\"."),
                           .icon = Glyph::kTag,
                           .suffixText = QStringLiteral("ETB"),
                           .keyboardType = KeyboardType::decimal,
                           .validator = [](const QString &text) { return FormValidators::price(text, false); }});
    m_price->setObjectName(QStringLiteral("authorBookPrice"));
    m_rareBox = new KiruCheckboxField(QStringLiteral("Rare / collectible book"), std::nullopt, m_choices.rare);
    m_rareBox->setObjectName(QStringLiteral("authorBookRare"));
    connect(m_rareBox, &KiruCheckboxField::changed, this, [this](bool value) {
        m_choices.rare = value;
        refreshGuard();
    });
    m_newReleaseBox = new KiruCheckboxField(
        QStringLiteral("New released book"),
        QStringLiteral("Shows on the New Released page for 6 months, then turns off automatically."),
        m_choices.newRelease);
    m_newReleaseBox->setObjectName(QStringLiteral("authorBookNewRelease"));
    connect(m_newReleaseBox, &KiruCheckboxField::changed, this, [this](bool value) {
        m_choices.newRelease = value;
        refreshGuard();
    });
    column->addWidget(new FormSectionCard(QStringLiteral("Catalog options"), std::nullopt, Glyph::kTag,
                                          {m_price, m_rareBox, m_newReleaseBox}));
    column->addStretch();

    for (KiruTextField *field : {m_title, m_year, m_price})
        connect(field, &KiruTextField::textChanged, this, &AuthorBookFormPage::refreshGuard);
    // The tracker covers the three typed fields only. The other inputs are compared through
    // m_choices and m_baselines, and the cover through m_pickedPath.
    m_dirty = FormDirtyTracker({m_title, m_price, m_year});

    // Set only after all the fields exist, because isDirty and submit take a non-null m_form to
    // mean that the fields can be read.
    m_form = form;
    m_status->showContent(scrollingForm(form, QStringLiteral("authorBookScroll")));
    submitBar()->show();
    refreshGuard();
}

// Makes a picker from m_pickedPath and m_currentCoverUrl and puts it in place of the previous one.
// It runs first from buildForm, and again from prefillFrom once the loaded cover is known.
void AuthorBookFormPage::rebuildCoverPicker()
{
    CoverImagePickerOptions options;
    // A file that was already picked is handed to the new picker, so replacing the widget does not
    // lose it.
    options.initialPaths = m_pickedPath ? QStringList{*m_pickedPath} : QStringList();
    options.maxImages = 1;
    options.label = QStringLiteral("Cover image");
    options.help = m_currentCoverUrl ? QStringLiteral("Uploading a new cover replaces the current one.")
                                     : QStringLiteral("Optional single cover image.");
    options.catalogCoverUrl = m_currentCoverUrl.value_or(QString());
    options.onChanged = [this](const QStringList &paths) {
        // Removing the picked file resets the path to none, which a save takes as keeping the
        // current cover.
        m_pickedPath = paths.isEmpty() ? std::nullopt : std::optional<QString>(paths.constFirst());
        refreshGuard();
    };
    auto *picker = new CoverImagePicker(options);
    picker->setObjectName(QStringLiteral("authorBookCover"));
    if (m_picker) {
        // replaceWidget hands back the old layout item, which the caller must delete. The old
        // widget is not deleted along with it, so it goes separately, once control is back in the
        // event loop.
        delete m_details->body()->replaceWidget(m_picker, picker);
        m_picker->deleteLater();
        // A widget laid into a form already on show stays hidden until told.
        picker->show();
    } else {
        m_details->addChild(picker);
    }
    m_picker = picker;
}

// Runs once per form: the loaded values become the clean state.
void AuthorBookFormPage::prefillFrom(const AuthorBookEntity &book)
{
    m_prefilled = true;
    m_title->setText(book.bookTitle);
    m_price->setText(priceText(book.listPrice));
    m_year->setText(book.publicationYear ? QString::number(*book.publicationYear) : QString());
    m_choices.category = book.category;
    m_choices.language = book.language.value_or(kAuthorBookDefaultLanguage);
    m_choices.rare = book.isRare;
    m_choices.newRelease = book.isNewReleased;
    // No field shows the edition. It is held here for submit, and without this a save would send
    // none.
    m_version = book.version;
    m_currentCoverUrl = book.coverUrl;
    m_categoryBox->setValue(m_choices.category);
    m_languageBox->setValue(m_choices.language);
    m_rareBox->setValue(m_choices.rare);
    m_newReleaseBox->setValue(m_choices.newRelease);
    // m_currentCoverUrl must be set by now, since the new picker's image and help text come from
    // it.
    rebuildCoverPicker();
    // Both halves of the clean state are taken after every field is filled. Taken earlier, a
    // freshly loaded book would already count as edited.
    m_baselines = m_choices;
    m_dirty.snapshot();
    refreshGuard();
}

// True when a typed field, the cover pick or a choice differs from the clean state. Choices are
// compared by value, so ticking "Rare" and unticking it again leaves the form clean. Without a
// form the answer is false, so a page that is loading or failed to load has no unsaved changes.
bool AuthorBookFormPage::isDirty() const
{
    return m_form && (m_dirty.isDirty() || m_pickedPath || !(m_choices == m_baselines));
}

bool AuthorBookFormPage::isSending() const
{
    return m_bloc->state().submitStatus == AuthorBookFormSubmitStatus::submitting;
}

void AuthorBookFormPage::follow()
{
    const AuthorBookFormState &state = m_bloc->state();
    // std::exchange stores the new status and returns the one seen before, so this is true only in
    // the call where the status changes. A further state with the same status gives false, and its
    // message is not shown twice.
    const bool submitChanged = std::exchange(m_seenSubmit, state.submitStatus) != state.submitStatus;
    render();
    followSubmit();
    if (!submitChanged || m_done)
        return;
    if (state.submitStatus == AuthorBookFormSubmitStatus::success) {
        // Set before the pop, so that a state arriving while the page closes cannot pop again.
        m_done = true;
        showSnackBar(this, m_isEdit ? QStringLiteral("Book updated") : QStringLiteral("Book added"),
                     SnackBarTone::success);
        // This true is the result that openAuthorBookForm waits for.
        appPop(this, true);
    } else if (state.submitStatus == AuthorBookFormSubmitStatus::failure) {
        showSnackBar(this, state.errorMessage.value_or(QStringLiteral("Failed to save book")), SnackBarTone::error);
    }
}

void AuthorBookFormPage::submit()
{
    // A press during a running save is ignored, which keeps a new book from being sent twice.
    if (!m_form || isSending())
        return;
    if (!validateForm(m_form))
        return;
    // The category is checked apart from the fields' validators. None and empty text are both
    // refused, and the dereference of m_choices.category below depends on this check.
    if (!m_choices.category || m_choices.category->isEmpty()) {
        refuseField(m_categoryBox, QStringLiteral("Please select a category"));
        return;
    }
    AuthorBookFormParams params;
    params.bookId = m_bookId;
    params.bookTitle = m_title->text().trimmed();
    params.category = *m_choices.category;
    params.version = m_version;
    params.language = m_choices.language;
    const QString year = m_year->text().trimmed();
    // QString::toInt gives 0 for text that is not a number, so a blank year is left unset instead
    // of being sent as year 0.
    if (!year.isEmpty())
        params.publicationYear = year.toInt();
    params.isRare = m_choices.rare;
    params.isNewReleased = m_choices.newRelease;
    const QString price = m_price->text().trimmed();
    // Blank text becomes 0, which stands for no price, and so does text that typedNumber cannot
    // read.
    params.listPrice = price.isEmpty() ? 0 : typedNumber(price).value_or(0);
    params.imagePath = m_pickedPath;
    // This only hands over the request; the outcome comes back as a state and is dealt with in
    // follow.
    m_bloc->add(AuthorBookFormSubmitRequested{std::move(params)});
}

QCoro::Task<bool> openAuthorBookForm(QWidget *from, std::optional<int> bookId)
{
    auto *page = new AuthorBookFormPage(bookId);
    const QVariant result = co_await appPushPageForResult(from, page);
    // The type is tested first because QVariant::toBool also converts other types: a text such as
    // "yes" would count as true. Only a real bool that is true reports a save; an empty result
    // gives false.
    co_return result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

} // namespace kiru

#include "moc_author_book_form_page.cpp"
