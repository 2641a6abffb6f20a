/*
 * Builds the rental offer form section by section, fills it from a set of starting values and
 * gathers the entries back into the parameters a save sends. Typed texts live in their own
 * widgets, while the author, category, condition, language and city are kept in m_values, which
 * the callbacks of the choice widgets update. Both kinds of edit end in `changed`, so an owner
 * needs one signal to follow the form. Call problem() before params(): the conversion to numbers
 * reports no errors of its own.
 */
#include "features/rentals/presentation/pages/rental_form_fields.h"

#include <QVBoxLayout>
#include <initializer_list>

#include "core/constants/listing_options.h"
#include "core/lookups/author_catalog_book_entity.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/widgets/forms/apply_author_book_to_form.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/forms/validating_field.h"
#include "features/rentals/presentation/widgets/rental_amount_text.h"

namespace kiru {

namespace {

// Gives no value for blank text, decimals such as "3.5" or a number too large for int, so a caller
// can tell "nothing usable" from a real 0. Spaces around the digits are dropped: " 12 " reads as
// 12.
std::optional<int> rentalFormWholeNumber(const QString &text)
{
    bool read = false;
    const int value = text.trimmed().toInt(&read);
    return read ? std::optional<int>(value) : std::nullopt;
}

// Unlike the whole number above, text that can't be read becomes 0 and looks just like a typed
// "0". Only the validators run by problem() tell the two apart.
double rentalFormAmount(const QString &text)
{
    bool read = false;
    const double value = text.trimmed().toDouble(&read);
    return read ? value : 0;
}

} // namespace

// The match is exact, letter case included. Empty text would read "Other" too unless it is in the
// list, which is why fromDetail and applyCatalogBook both test for empty before they call this.
QString RentalFormValues::formLanguage(const QString &language)
{
    return listingLanguages().contains(language) ? language : QStringLiteral("Other");
}

// Starts from the defaults of a new offer and overwrites only what the offer carries. An offer
// without a daily rate therefore shows "10" and one without a stock count shows "1", while a
// missing book value, edition or year leaves an empty field.
RentalFormValues RentalFormValues::fromDetail(const RentalDetailEntity &offer)
{
    RentalFormValues values;
    values.title = offer.title;
    values.authorId = offer.authorId;
    values.authorName = offer.authorName.value_or(QString());
    // A blank category stays absent, so problem() asks for one before the offer can be saved
    // again. The text itself is kept untrimmed, which lets isDirty() compare it with the loaded
    // one.
    if (offer.category && !offer.category->trimmed().isEmpty())
        values.category = offer.category;
    if (offer.condition && !offer.condition->isEmpty())
        values.condition = *offer.condition;
    if (offer.language && !offer.language->isEmpty())
        values.language = formLanguage(*offer.language);
    // The amounts become text here because the fields edit text; params() turns them back into
    // numbers.
    if (offer.bookValue)
        values.bookValue = rentalExactAmount(*offer.bookValue);
    if (offer.dailyRentalRate)
        values.dailyRate = rentalExactAmount(*offer.dailyRentalRate);
    if (offer.stockQuantity)
        values.copies = QString::number(*offer.stockQuantity);
    if (offer.pickupCity && ethiopianCities().contains(*offer.pickupCity))
        values.pickupCity = *offer.pickupCity;
    values.pickupAddress = offer.pickupAddress.value_or(QString());
    values.description = offer.description.value_or(QString());
    if (offer.edition)
        values.edition = QString::number(*offer.edition);
    if (offer.publicationYear)
        values.publicationYear = QString::number(*offer.publicationYear);
    return values;
}

// Keeps two copies of the start: m_values follows the edits, m_initial stays fixed for isDirty().
// The sections must be added before the texts are filled, since the field pointers are null until
// then, and the order of the calls is the order on screen.
RentalFormFields::RentalFormFields(const RentalFormValues &values, bool withCover, QWidget *parent)
    : QWidget(parent), m_values(values), m_initial(values)
{
    setObjectName(QStringLiteral("rentalForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kLg);
    addBookSection(column);
    addTermsSection(column);
    addPickupSection(column);
    addEditionSection(column);
    // Without this section m_cover stays null and m_coverPaths stays empty, so coverPicker() can
    // return null and params() sets no cover path.
    if (withCover)
        addCoverSection(column);
    column->addStretch();

    // This list and the one below are paired by position: the fourth widget, m_bookValue, gets the
    // fourth text, values.bookValue. A new text field has to go into both at the same place, or
    // every later field shows its neighbour's text.
    const QList<KiruTextField *> texts{m_title,     m_edition, m_year,    m_bookValue,
                                       m_dailyRate, m_copies,  m_address, m_description};
    const QStringList starts{values.title,     values.edition, values.publicationYear, values.bookValue,
                             values.dailyRate, values.copies,  values.pickupAddress,   values.description};
    QList<QObject *> controllers;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // The text is set before the signal is connected, so filling the form does not emit
        // `changed`.
        texts.at(i)->setText(starts.at(i));
        controllers.append(texts.at(i));
        connect(texts.at(i), &KiruTextField::textChanged, this, &RentalFormFields::changed);
    }
    // The choices count as changed against what the offer loaded with.
    for (QObject *choice : std::initializer_list<QObject *>{m_conditionBox, m_languageBox, m_cityBox})
        controllers.append(choice);
    // The snapshot comes last, once the starting texts are in place, so that they form the
    // baseline and a freshly loaded offer isn't taken for an edited one. Author and category are
    // not among the tracked widgets; isDirty() compares those itself.
    m_dirty = FormDirtyTracker(controllers);
    m_dirty.snapshot();
}

// Sets up the author search, the title and the three choices. The choice widgets are given their
// start from m_values as they are built, whereas the title is filled later by the constructor.
void RentalFormFields::addBookSection(QVBoxLayout *column)
{
    AuthorSearchFieldOptions author;
    author.label = QStringLiteral("Author");
    author.initialName = m_values.authorName;
    author.initialAuthorId = m_values.authorId;
    // A picked author sets id and name together, so the two describe the same person.
    author.onAuthorSelected = [this](int id, const QString &name) {
        m_values.authorId = id;
        m_values.authorName = name;
        Q_EMIT changed();
    };
    // Typing drops the id, because it belonged to the author picked earlier. After picking id 7
    // and then typing another name, the offer is sent with that name and no id.
    author.onQueryChanged = [this](const QString &text) {
        m_values.authorId.reset();
        m_values.authorName = text;
        Q_EMIT changed();
    };
    author.onBookSelected = [this](const AuthorCatalogBookEntity &book) { applyCatalogBook(book); };
    m_author = new AuthorSearchField(author);
    m_author->setObjectName(QStringLiteral("rentalAuthor"));

    m_title = new KiruTextField(
        {.label = QStringLiteral("Title"),
         .icon = Glyph::kBook,
         .required = true,
         .validator = [](const QString &text) { return FormValidators::required(text, QStringLiteral("Title")); }});
    m_title->setObjectName(QStringLiteral("rentalTitle"));
    // An empty choice is stored as no category rather than as empty text, so that it equals the
    // starting value of a new offer when isDirty() compares them.
    m_categoryBox = new CategoryDropdown(m_values.category, true, [this](const QString &value) {
        m_values.category = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        Q_EMIT changed();
    });
    m_categoryBox->setObjectName(QStringLiteral("rentalCategory"));
    // Clearing the choice falls back to the same "good" a new offer starts with, so the dropdown
    // can't leave the condition empty. Keep this text in step with the default in
    // RentalFormValues; language and city follow the same pattern.
    m_conditionBox = new ListingOptionDropdown(
        QStringLiteral("Condition"), m_values.condition, bookConditionOptions(), true, [this](const QString &value) {
            m_values.condition = value.isEmpty() ? QStringLiteral("good") : value;
            Q_EMIT changed();
        });
    m_conditionBox->setObjectName(QStringLiteral("rentalCondition"));
    m_languageBox = new ListingDropdown(QStringLiteral("Language"), m_values.language, listingLanguages(), true,
                                        [this](const QString &value) {
                                            m_values.language = value.isEmpty() ? QStringLiteral("English") : value;
                                            Q_EMIT changed();
                                        });
    m_languageBox->setObjectName(QStringLiteral("rentalLanguage"));
    // The column is the layout of this widget, so adding the card also makes the form its parent.
    column->addWidget(new FormSectionCard(
        QStringLiteral("Book details"), QStringLiteral("Search the author to auto-fill from the catalog."),
        Glyph::kBook, {m_author, m_title, m_categoryBox, m_conditionBox, m_languageBox}));
}

// Both amounts share one validator, so the deposit and the daily rate are held to the same rule.
// The unit is only a suffix beside the field, and params() parses the field's text alone.
void RentalFormFields::addTermsSection(QVBoxLayout *column)
{
    const auto price = [](const QString &text) { return FormValidators::price(text, true); };
    m_bookValue = new KiruTextField({.label = QStringLiteral("Book value"),
                                     .helper = QStringLiteral("Held as the renter's refundable security deposit."),
                                     .icon = Glyph::kShield,
                                     .suffixText = QStringLiteral("ETB"),
                                     .required = true,
                                     .keyboardType = KeyboardType::decimal,
                                     .validator = price});
    m_bookValue->setObjectName(QStringLiteral("rentalBookValue"));
    m_dailyRate = new KiruTextField({.label = QStringLiteral("Daily rental rate"),
                                     .icon = Glyph::kCalendar,
                                     .suffixText = QStringLiteral("ETB/day"),
                                     .required = true,
                                     .keyboardType = KeyboardType::decimal,
                                     .validator = price});
    m_dailyRate->setObjectName(QStringLiteral("rentalDailyRate"));
    // The validator matters beyond its message: params() turns a count it can't read into 0
    // copies.
    m_copies = new KiruTextField({.label = QStringLiteral("Copies available"),
                                  .helper = QStringLiteral("How many copies you can rent out at once."),
                                  .icon = Glyph::kArchive,
                                  .required = true,
                                  .keyboardType = KeyboardType::number,
                                  .validator = [](const QString &text) {
                                      return FormValidators::positiveInt(text, QStringLiteral("quantity"), true);
                                  }});
    m_copies->setObjectName(QStringLiteral("rentalCopies"));
    column->addWidget(
        new FormSectionCard(QStringLiteral("Rental terms"),
                            QStringLiteral("Renters pay the book value as a refundable deposit, then the daily rate."),
                            Glyph::kMoney, {m_bookValue, m_dailyRate, m_copies}));
}

// The city is a choice and lives in m_values; the address is plain text without a validator, so it
// can be left empty and is then sent as empty text.
void RentalFormFields::addPickupSection(QVBoxLayout *column)
{
    m_cityBox = new ListingDropdown(QStringLiteral("Pickup city"), m_values.pickupCity, ethiopianCities(), true,
                                    [this](const QString &value) {
                                        m_values.pickupCity = value.isEmpty() ? QStringLiteral("Addis Ababa") : value;
                                        Q_EMIT changed();
                                    });
    m_cityBox->setObjectName(QStringLiteral("rentalCity"));
    m_address = new KiruTextField({.label = QStringLiteral("Pickup address"),
                                   .helper = QStringLiteral("Optional — shared with approved renters only."),
                                   .icon = Glyph::kMap});
    m_address->setObjectName(QStringLiteral("rentalAddress"));
    column->addWidget(new FormSectionCard(QStringLiteral("Pickup location"), std::nullopt, Glyph::kMapMarker,
                                          {m_cityBox, m_address}));
}

// None of these fields is marked required. A blank edition or year reaches params() as no value,
// not as 0, and a blank description as empty text.
void RentalFormFields::addEditionSection(QVBoxLayout *column)
{
    m_edition = new KiruTextField({.label = QStringLiteral("Edition number"),
                                   .keyboardType = KeyboardType::number,
                                   .validator = [](const QString &text) {
                                       return FormValidators::positiveInt(text, QStringLiteral("edition"));
                                   }});
    m_edition->setObjectName(QStringLiteral("rentalEdition"));
    m_year = new KiruTextField({.label = QStringLiteral("Publication year"),
                                .keyboardType = KeyboardType::number,
                                .maxLength = 4,
                                .validator = [](const QString &text) { return FormValidators::year(text); }});
    m_year->setObjectName(QStringLiteral("rentalYear"));
    m_description = new KiruTextField({.label = QStringLiteral("Description"),
                                       .hint = QStringLiteral("Condition notes, rental rules, late-return policy…"),
                                       .maxLines = 5});
    m_description->setObjectName(QStringLiteral("rentalDescription"));
    column->addWidget(new FormSectionCard(QStringLiteral("Edition details"), QStringLiteral("Optional."),
                                          Glyph::kInfoCircle, {m_edition, m_year, m_description}));
}

// Called only when the constructor is asked for a cover. The picker is limited to one image, which
// matches params() sending just the first path.
void RentalFormFields::addCoverSection(QVBoxLayout *column)
{
    CoverImagePickerOptions cover;
    cover.maxImages = 1;
    cover.label = QStringLiteral("Cover photo");
    cover.help = QStringLiteral("Add a cover photo for your rental listing.");
    cover.onChanged = [this](const QStringList &paths) {
        // The list is replaced, not added to, so an empty list from the picker takes the cover
        // back out and it no longer counts as a change.
        m_coverPaths = paths;
        Q_EMIT changed();
    };
    m_cover = new CoverImagePicker(cover);
    m_cover->setObjectName(QStringLiteral("rentalCover"));
    column->addWidget(new FormSectionCard(QStringLiteral("Cover photo"), std::nullopt, Glyph::kCamera, {m_cover}));
}

// Fills the form from a catalog book through two callbacks for the choices and direct access to
// the title and year fields. Each callback sets the stored value and the box, because params()
// reads m_values while the user sees the box.
void RentalFormFields::applyCatalogBook(const AuthorCatalogBookEntity &book)
{
    applyAuthorBookToForm(
        book,
        [this](const QString &category) {
            m_values.category = category;
            m_categoryBox->setValue(category);
        },
        [this](const QString &language) {
            // A book without a language leaves the current choice alone. Without this return,
            // formLanguage would turn the empty text into "Other".
            if (language.isEmpty())
                return;
            m_values.language = RentalFormValues::formLanguage(language);
            m_languageBox->setValue(m_values.language);
        },
        m_title, m_year);
    // Covers the choices set above, whose values are written directly; a listener may hear
    // `changed` more than once for one book, as the text fields also report their own changes.
    Q_EMIT changed();
}

// Adds to the tracker what it does not watch. The id is compared as well as the name: retyping the
// same name over a picked author with id 7 leaves no id, which still counts as a change.
bool RentalFormFields::isDirty() const
{
    return m_dirty.isDirty() || !m_coverPaths.isEmpty() || m_values.authorId != m_initial.authorId ||
           m_values.authorName.trimmed() != m_initial.authorName || m_values.category != m_initial.category;
}

std::optional<FieldRefusal> RentalFormFields::problem()
{
    // Runs before the author and category checks even though its result is used last, so that the
    // fields get to show their own messages whichever refusal is returned.
    const bool valid = validateForm(this);
    // Either an id or a typed name is enough; only when both are missing is the author refused.
    if (!m_values.authorId && m_values.authorName.trimmed().isEmpty())
        return FieldRefusal{QStringLiteral("Search and pick an author, or type the name"), m_author};
    // Empty text is refused like no category at all, since applyCatalogBook stores whatever
    // category it is handed.
    if (!m_values.category || m_values.category->isEmpty())
        return FieldRefusal{QStringLiteral("Choose a category"), m_categoryBox};
    // This refusal names no widget, unlike the two above, because several fields may be at fault.
    if (!valid)
        return FieldRefusal{QStringLiteral("Please fix the highlighted fields")};
    return std::nullopt;
}

// Expects problem() to have returned nothing for the current entries. Texts come from the widgets
// and choices from m_values; "12.50 " is sent as 12.5, copies "3" as 3 and an empty edition as no
// value.
RentalFormParams RentalFormFields::params(std::optional<int> rentalBookId) const
{
    RentalFormParams params;
    params.rentalBookId = rentalBookId;
    params.title = m_title->text().trimmed();
    params.authorId = m_values.authorId;
    params.authorName = m_values.authorName.trimmed();
    params.category = m_values.category;
    params.condition = m_values.condition;
    params.language = m_values.language;
    params.bookValue = rentalFormAmount(m_bookValue->text());
    params.dailyRentalRate = rentalFormAmount(m_dailyRate->text());
    params.pickupCity = m_values.pickupCity;
    params.pickupAddress = m_address->text().trimmed();
    params.stockQuantity = rentalFormWholeNumber(m_copies->text()).value_or(0);
    params.description = m_description->text().trimmed();
    params.edition = rentalFormWholeNumber(m_edition->text());
    params.publicationYear = rentalFormWholeNumber(m_year->text());
    if (!m_coverPaths.isEmpty())
        params.coverPath = m_coverPaths.first();
    return params;
}

} // namespace kiru

#include "moc_rental_form_fields.cpp"
