/*
 * Collects a new swap listing and publishes it. Text stays in the field widgets, while choices,
 * authors and photo paths are written to members by callbacks; params() joins both into one
 * request. save() checks the form and starts submitWithPhotos(), which prepares the photos on a
 * worker thread before the request goes to m_bloc. follow() acts on the outcome: success closes
 * the page and opens the new swap if its id is known, and a failure with a message shows it.
 */
#include "features/exchange/presentation/pages/exchange_form_page.h"

#include <QFileInfo>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <qcoro/qcorofuture.h>

#include "core/constants/listing_options.h"
#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/lookups/author_catalog_book_entity.h"
#include "core/navigation/app_router.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/apply_author_book_to_form.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/forms/listing_snack.h"
#include "core/widgets/forms/validating_field.h"
#include "features/exchange/presentation/exchange_photos.h"
#include "features/exchange/presentation/pages/exchange_list_frame.h"

namespace kiru {

namespace {

// A whole number typed into a field, none when it does not read as one.
std::optional<int> exchangeFormNumber(const KiruTextField *field)
{
    // toInt() gives 0 both for "0" and for text it cannot read, so the flag decides: " 3 " gives
    // 3, while "", "2.5" and a number too large for an int give none.
    bool read = false;
    const int value = field->text().trimmed().toInt(&read);
    return read ? std::optional<int>(value) : std::nullopt;
}

std::optional<QString> filledOrNone(const QString &text)
{
    // Turns empty text into no value at all. Spaces count as text here, so callers with typed
    // input trim it first.
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// The base class receives the save callback before the members of this class exist, so it may keep
// the callback but must not run it during its own construction.
ExchangeFormPage::ExchangeFormPage(QWidget *parent)
    : FormPageFrame(
          QStringLiteral("New exchange"),
          {QStringLiteral("exchangeFormPage"), QStringLiteral("exchangeFormGuard"), QStringLiteral("exchangeSubmit")},
          {QStringLiteral("Publish exchange"), Glyph::kUpload, QStringLiteral("Publishing…")}, [this] { save(); },
          parent),
      m_bloc(appServices().get<ExchangeFormBloc>())
{
    const Sections form = sectionsForm(QStringLiteral("exchangeForm"));
    // Has to come before refreshGuard() at the end: the field pointers and m_dirty, which
    // isDirty() relies on, are set in here.
    buildForm(form.column);
    setContent(scrollingForm(form.form, QStringLiteral("exchangeFormScroll")));
    followHolder(m_bloc);
    refreshGuard();
}

ExchangeFormPage::~ExchangeFormPage() = default;

void ExchangeFormPage::buildForm(QVBoxLayout *column)
{
    auto *hint = new FormHintBanner(QStringLiteral("Offer a book you own and describe what you want in return. Other "
                                                   "members send you swap offers you can accept or decline."),
                                    Glyph::kExchange);
    hint->setObjectName(QStringLiteral("exchangeFormHint"));
    column->addWidget(hint);
    addOfferedBookSection(column);

    // The box opens on m_city, and an empty choice falls back to "Addis Ababa", so the callback
    // never leaves the city empty. It does not call refreshGuard() itself; the changed signal
    // connected further down does that.
    m_cityBox = new ListingDropdown(QStringLiteral("City"), m_city, ethiopianCities(), true, [this](const QString &v) {
        m_city = v.isEmpty() ? QStringLiteral("Addis Ababa") : v;
    });
    m_cityBox->setObjectName(QStringLiteral("exchangeCity"));
    m_area = new KiruTextField({.label = QStringLiteral("Area"),
                                .hint = QStringLiteral("e.g. Bole, Piassa"),
                                .helper = QStringLiteral("Optional."),
                                .icon = Glyph::kMap});
    m_area->setObjectName(QStringLiteral("exchangeArea"));
    column->addWidget(
        new FormSectionCard(QStringLiteral("Pickup location"), std::nullopt, Glyph::kMapMarker, {m_cityBox, m_area}));

    CoverImagePickerOptions photos;
    photos.maxImages = kMaxPhotos;
    photos.label = QStringLiteral("Cover photos");
    photos.help = QStringLiteral("Add at least one cover photo for your listing.");
    // The picker hands over its whole list each time, so the paths are replaced and not appended.
    // They are only paths: the files are first opened when the form is submitted.
    photos.onChanged = [this](const QStringList &paths) {
        m_coverPaths = paths;
        refreshGuard();
    };
    m_photos = new CoverImagePicker(photos);
    m_photos->setObjectName(QStringLiteral("exchangePhotos"));
    column->addWidget(new FormSectionCard(QStringLiteral("Photos"),
                                          QStringLiteral("Show the real condition of the book you offer."),
                                          Glyph::kCamera, {m_photos}));
    addWantedBookSection(column);
    column->addStretch();

    // Both book sections must have been added by now, because these loops and m_dirty take the
    // pointers of fields created there.
    for (KiruTextField *field : {m_title, m_edition, m_year, m_area, m_description, m_wantedTitle, m_matchNotes})
        connect(field, &KiruTextField::textChanged, this, &ExchangeFormPage::refreshGuard);
    // The casts give the braced list a single element type, without which the loop does not
    // compile. The category boxes are absent because their own callbacks call refreshGuard().
    for (ListingOptionDropdown *choice : {m_conditionBox, static_cast<ListingOptionDropdown *>(m_languageBox),
                                          static_cast<ListingOptionDropdown *>(m_cityBox)})
        connect(choice, &ListingOptionDropdown::changed, this, &ExchangeFormPage::refreshGuard);
    // Never snapshotted: any text entered, or a choice other than the one the
    // form opened with, counts as a change.
    m_dirty = FormDirtyTracker({m_title, m_edition, m_year, m_area, m_description, m_wantedTitle, m_matchNotes,
                                m_conditionBox, m_languageBox, m_cityBox});
}

void ExchangeFormPage::addOfferedBookSection(QVBoxLayout *column)
{
    AuthorSearchFieldOptions author;
    author.label = QStringLiteral("Author");
    // Picking an author sets id and name together, whereas typing drops the id. After picking
    // author 12 and then changing a letter, the listing is sent with the typed name and no id, so
    // an id never goes out with a name that was edited after the pick.
    author.onAuthorSelected = [this](int id, const QString &name) {
        m_authorId = id;
        m_authorName = name;
        refreshGuard();
    };
    author.onQueryChanged = [this](const QString &text) {
        m_authorId.reset();
        m_authorName = text;
        refreshGuard();
    };
    author.onBookSelected = [this](const AuthorCatalogBookEntity &book) { applyCatalogBook(book); };
    m_author = new AuthorSearchField(author);
    m_author->setObjectName(QStringLiteral("exchangeAuthor"));

    m_title = new KiruTextField({.label = QStringLiteral("Your book title"),
                                 .icon = Glyph::kBook,
                                 .required = true,
                                 .validator = [](const QString &text) {
                                     return FormValidators::required(text, QStringLiteral("Your book title"));
                                 }});
    m_title->setObjectName(QStringLiteral("exchangeTitle"));
    // An empty choice is stored as none, which save() refuses for the offered book.
    m_categoryBox = new CategoryDropdown(m_category, true, [this](const QString &value) {
        m_category = filledOrNone(value);
        refreshGuard();
    });
    m_categoryBox->setObjectName(QStringLiteral("exchangeCategory"));
    // As with the city, an empty choice falls back to a fixed value, here the code "good", so the
    // request carries a condition after any choice made in the box.
    m_conditionBox = new ListingOptionDropdown(
        QStringLiteral("Condition"), m_condition, bookConditionOptions(), true,
        [this](const QString &value) { m_condition = value.isEmpty() ? QStringLiteral("good") : value; });
    m_conditionBox->setObjectName(QStringLiteral("exchangeCondition"));
    m_languageBox = new ListingDropdown(
        QStringLiteral("Language"), m_language, listingLanguages(), false,
        [this](const QString &value) { m_language = value.isEmpty() ? QStringLiteral("English") : value; });
    m_languageBox->setObjectName(QStringLiteral("exchangeLanguage"));
    // What is typed here and in the year field stays text until params() reads it through
    // exchangeFormNumber().
    m_edition = new KiruTextField({.label = QStringLiteral("Edition number"),
                                   .keyboardType = KeyboardType::number,
                                   .validator = [](const QString &text) {
                                       return FormValidators::positiveInt(text, QStringLiteral("edition"));
                                   }});
    m_edition->setObjectName(QStringLiteral("exchangeEdition"));
    m_year = new KiruTextField({.label = QStringLiteral("Publication year"),
                                .keyboardType = KeyboardType::number,
                                .maxLength = 4,
                                .validator = [](const QString &text) { return FormValidators::year(text); }});
    m_year->setObjectName(QStringLiteral("exchangeYear"));
    m_description = new KiruTextField({.label = QStringLiteral("Description"),
                                       .hint = QStringLiteral("Condition notes, why you are swapping…"),
                                       .maxLines = 4});
    m_description->setObjectName(QStringLiteral("exchangeDescription"));
    column->addWidget(new FormSectionCard(
        QStringLiteral("Book you offer"), QStringLiteral("Search the author to auto-fill from the catalog."),
        Glyph::kBook,
        {m_author, m_title, m_categoryBox, m_conditionBox, m_languageBox, m_edition, m_year, m_description}));
}

void ExchangeFormPage::addWantedBookSection(QVBoxLayout *column)
{
    m_wantedTitle = new KiruTextField({.label = QStringLiteral("Wanted book title"),
                                       .icon = Glyph::kBookmark,
                                       .required = true,
                                       .validator = [](const QString &text) {
                                           return FormValidators::required(text, QStringLiteral("Wanted book title"));
                                       }});
    m_wantedTitle->setObjectName(QStringLiteral("exchangeWantedTitle"));
    // Only the name: no author id is kept and no book can be picked.
    AuthorSearchFieldOptions wanted;
    wanted.label = QStringLiteral("Wanted author");
    wanted.onAuthorSelected = [this](int, const QString &name) {
        m_wantedAuthorName = name;
        refreshGuard();
    };
    wanted.onQueryChanged = [this](const QString &text) {
        m_wantedAuthorName = text;
        refreshGuard();
    };
    m_wantedAuthor = new AuthorSearchField(wanted);
    m_wantedAuthor->setObjectName(QStringLiteral("exchangeWantedAuthor"));
    // Unlike the category of the offered book, this one may stay unset: save() does not ask for
    // it, and the request then carries none.
    m_wantedCategoryBox = new CategoryDropdown(m_wantedCategory, false, [this](const QString &value) {
        m_wantedCategory = filledOrNone(value);
        refreshGuard();
    });
    m_wantedCategoryBox->setObjectName(QStringLiteral("exchangeWantedCategory"));
    m_flexibleBox = new KiruCheckboxField(QStringLiteral("Flexible on exact match"),
                                          QStringLiteral("Accept similar titles from the same genre."), m_flexible);
    m_flexibleBox->setObjectName(QStringLiteral("exchangeFlexible"));
    connect(m_flexibleBox, &KiruCheckboxField::changed, this, [this](bool value) { m_flexible = value; });
    m_matchNotes = new KiruTextField({.label = QStringLiteral("Match notes"),
                                      .hint = QStringLiteral("Editions, languages, or authors you would accept…"),
                                      .maxLines = 3});
    m_matchNotes->setObjectName(QStringLiteral("exchangeMatchNotes"));
    column->addWidget(new FormSectionCard(
        QStringLiteral("Looking for"), QStringLiteral("What you would accept in return."), Glyph::kSearch,
        {m_wantedTitle, m_wantedAuthor, m_wantedCategoryBox, m_flexibleBox, m_matchNotes}));
}

// A catalog book may name a language the form does not offer. Whatever is not in
// listingLanguages() becomes "Other", compared exactly, so a different spelling or case is also
// "Other".
QString ExchangeFormPage::formLanguage(const QString &bookLanguage)
{
    return listingLanguages().contains(bookLanguage) ? bookLanguage : QStringLiteral("Other");
}

void ExchangeFormPage::applyCatalogBook(const AuthorCatalogBookEntity &book)
{
    // The two callbacks write the member as well as the box, because params() reads the member.
    // Setting only the box could show one category and send another. Title and year have no
    // member: their fields are passed in directly and read back at submission.
    applyAuthorBookToForm(
        book,
        [this](const QString &category) {
            m_category = category;
            m_categoryBox->setValue(category);
        },
        [this](const QString &language) {
            // Mapped once and stored, so that the box and the request get the same value, not the
            // catalog's own wording.
            m_language = formLanguage(language);
            m_languageBox->setValue(m_language);
        },
        m_title, m_year);
    refreshGuard();
}

bool ExchangeFormPage::isDirty() const
{
    // Adds the photos, both authors and both categories to what m_dirty follows. Author names are
    // trimmed, so a lone space is no change, but a picked author counts through its id as well.
    return m_dirty.isDirty() || !m_coverPaths.isEmpty() || m_authorId || !m_authorName.trimmed().isEmpty() ||
           (m_category && !m_category->isEmpty()) || (m_wantedCategory && !m_wantedCategory->isEmpty()) ||
           !m_wantedAuthorName.trimmed().isEmpty();
}

bool ExchangeFormPage::isSending() const
{
    // True only while the holder is saving. The photo preparation before that is marked by
    // m_preparingPhotos instead.
    return m_bloc->state().status == ExchangeFormStatus::saving;
}

// Reads the form as it stands at the moment of the call. Typed text is trimmed, so "Bole " is sent
// as "Bole"; optional numbers that cannot be read are left out. The photos are taken by value and
// moved on, which spares copying the list.
CreateExchangeParams ExchangeFormPage::params(QList<CreateExchangePhoto> photos) const
{
    CreateExchangeParams params;
    params.title = m_title->text().trimmed();
    params.authorId = m_authorId;
    params.authorName = m_authorName.trimmed();
    params.category = m_category.value_or(QString());
    params.condition = m_condition;
    params.locationCity = m_city;
    params.locationArea = m_area->text().trimmed();
    params.language = m_language;
    params.description = m_description->text().trimmed();
    params.edition = exchangeFormNumber(m_edition);
    params.publicationYear = exchangeFormNumber(m_year);
    // The photos travel in this list and imagesBase64 stays empty, so their data URLs are made
    // only while the request is written.
    params.photos = std::move(photos);
    CreateExchangeMatchParams match;
    match.wantedTitle = m_wantedTitle->text().trimmed();
    // Trimmed before the test, so a name of spaces alone is sent as none and not as an empty name.
    match.wantedAuthorName = filledOrNone(m_wantedAuthorName.trimmed());
    match.wantedCategory = m_wantedCategory;
    match.isFlexible = m_flexible;
    match.notes = filledOrNone(m_matchNotes->text().trimmed());
    // The form describes one wanted book, so the list always has exactly one entry.
    params.matches = {match};
    return params;
}

void ExchangeFormPage::save()
{
    // Two tests, because a submission has two phases: the holder is not saving yet while the
    // photos are being prepared. A second press in either phase does nothing.
    if (m_bloc->state().status == ExchangeFormStatus::saving || m_preparingPhotos)
        return;
    // The result is kept and judged only after the category, so the other fields have been checked
    // too when the missing category is reported, and the user can correct everything in one go.
    const bool valid = validateForm(this);
    if (!m_category || m_category->isEmpty()) {
        refuseField(m_categoryBox, QStringLiteral("Choose a category for the book you offer"));
        return;
    }
    if (!valid) {
        showListingSnack(this, QStringLiteral("Please fix the highlighted fields"));
        return;
    }
    // The returned task is not awaited. The coroutine runs up to its first wait before this call
    // returns, so m_preparingPhotos is already set when the next press can arrive.
    submitWithPhotos();
}

QCoro::Task<> ExchangeFormPage::submitWithPhotos()
{
    // Reading and encoding photos takes long enough to freeze the window.
    const QPointer<ExchangeFormPage> self(this);
    m_preparingPhotos = true;
    submitBar()->setBusy(true);
    // The worker gets its own copy of the paths and never touches the page, so the page may be
    // closed or its photos changed while the worker runs.
    QFuture<ExchangePreparedPhotos> preparing = QtConcurrent::run(prepareExchangePhotos, m_coverPaths);
    ExchangePreparedPhotos photos = co_await preparing;
    // The event loop went on during the wait, so the page may have been destroyed. This test has
    // to stay ahead of any use of a member.
    if (!self)
        co_return;
    // Cleared before the photo checks, so that the early returns below leave the form ready for
    // another try.
    m_preparingPhotos = false;
    // Normally frees the button for a moment, since the holder has not been given the request yet.
    submitBar()->setBusy(isSending());
    // Nothing goes without the photo: the user picks it again or removes it.
    if (photos.unreadablePath) {
        // Only the file name is shown: "/home/me/cover.png" appears as "cover.png".
        showListingSnack(this, QStringLiteral("Could not read the photo %1. Pick it again or remove it.")
                                   .arg(QFileInfo(*photos.unreadablePath).fileName()));
        co_return;
    }
    if (photos.notPicturePath) {
        showListingSnack(this, QStringLiteral("%1 is not a picture. Choose a JPEG, PNG or WebP photo.")
                                   .arg(QFileInfo(*photos.notPicturePath).fileName()));
        co_return;
    }
    m_bloc->add(ExchangeFormSubmitRequested{params(std::move(photos.photos))});
}

void ExchangeFormPage::follow()
{
    const ExchangeFormState &state = m_bloc->state();
    // std::exchange stores the new status and gives back the old one. Going from saving to failure
    // counts as a change, while a second state with status failure does not, so its message is not
    // shown twice.
    const bool changed = std::exchange(m_seenStatus, state.status) != state.status;
    // Runs before the early return, so it is reached on every call, even when the status is the
    // same.
    followSubmit();
    if (!changed)
        return;
    if (state.status == ExchangeFormStatus::success && !m_done) {
        // Set before the pop, so a later success cannot close another page or open the swap a
        // second time.
        m_done = true;
        // The id and the router are fetched while the page is still in place, because it may be on
        // its way out after appPop(). The QPointer turns null if the router itself goes away.
        const std::optional<int> savedId = state.savedExchangeId;
        QPointer<AppRouter> router = AppRouter::of(this);
        appPop(this, true);
        // Pushed after the form is popped, so going back from the new swap does not lead to the
        // filled-in form. Without an id the page just closes.
        if (savedId && router)
            router->push(exchangeLocation(*savedId));
        return;
    }
    if (state.status == ExchangeFormStatus::failure && state.errorMessage)
        showListingSnack(this, *state.errorMessage);
}

} // namespace kiru

#include "moc_exchange_form_page.cpp"
