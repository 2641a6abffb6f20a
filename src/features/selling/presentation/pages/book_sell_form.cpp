/*
 * Builds the form for publishing or editing a listing and turns its contents into the parameters
 * to save. Text fields hold their own text, while callbacks copy the author, drop-down, checkbox
 * and photo values into members and then emit changed(). In edit mode the book is copied into the
 * members before the widgets exist, because the widgets take their starting values from there.
 * markClean() records the state that isDirty() compares with. submission() validates first and
 * collects the values only when no problem is left.
 */
#include "features/selling/presentation/pages/book_sell_form.h"

#include <QLocale>
#include <QVBoxLayout>
#include <cmath>

#include "core/constants/listing_options.h"
#include "core/lookups/author_catalog_book_entity.h"
#include "core/session/account_session.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/utils/text_format.h"
#include "core/widgets/forms/apply_author_book_to_form.h"
#include "core/widgets/forms/author_credit_role_field.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/forms/listing_snack.h"
#include "core/widgets/forms/validating_field.h"

namespace kiru {

namespace {

// Handed to the picker each time it is rebuilt; submission() does not count the photos again.
constexpr int kSellFormMaxPhotos = 5;

// Trims a choice and turns blank text into no choice, so a drop-down starts unselected instead of
// on an empty entry: " Adama " gives "Adama", "  " gives nothing.
std::optional<QString> sellFormChoice(const std::optional<QString> &text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// Treats an unset value and one of spaces alike, so submission() needs one test for each required
// choice.
bool sellFormBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

// Empty, non-numeric and overflowing text gives no value instead of 0: "12" gives 12, "3000000000"
// does not fit an int and gives nothing.
std::optional<int> sellFormInt(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Infinity and NaN are dropped as well as unreadable text, so a price that is passed on is finite.
std::optional<double> sellFormPrice(const QString &text)
{
    const std::optional<double> value = typedNumber(text.trimmed());
    return value && std::isfinite(*value) ? value : std::nullopt;
}

// Blank text becomes an unset value, so an optional field left empty is not passed on as an empty
// string.
std::optional<QString> sellFormOptionalText(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

BookSellForm::BookSellForm(bool isEdit, const std::optional<BookEntity> &book, QWidget *parent)
    : QWidget(parent), m_isEdit(isEdit)
{
    setObjectName(QStringLiteral("bookSellForm"));
    // Must run before build(), which hands these members to the new widgets and copies the
    // starting texts into the fields.
    if (isEdit && book)
        fillFromBook(*book);
    build();
    // Has to follow build(), which gives the tracker its fields. Without it an untouched listing
    // would count as changed, since its values differ from the default Baselines. A new form keeps
    // those defaults, which equal its members' starting values.
    if (isEdit && book)
        markClean();
}

// The match with the list is exact, so a different case or an added space gives "Other". Only a
// missing or empty language becomes "English".
QString BookSellForm::formLanguage(const std::optional<QString> &language)
{
    if (!language || language->isEmpty())
        return QStringLiteral("English");
    return listingLanguages().contains(*language) ? *language : QStringLiteral("Other");
}

QString BookSellForm::priceText(double price)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // up as an empty field.
    if (!(price > 0) || !std::isfinite(price))
        return {};
    // Whole prices are printed without decimals or an exponent: 250.0 gives "250". The bound keeps
    // very large values out of this branch.
    if (price == std::trunc(price) && price < 1e21)
        return QString::number(price, 'f', 0);
    // Uses the fewest digits that read back as the same double, so 99.5 gives "99.5" and no
    // rounding noise appears in the field.
    return QString::number(price, 'g', QLocale::FloatingPointShortest);
}

// Only members are written here, since the widgets do not exist yet. Texts wait in the m_start
// members until build() puts them into the fields. The photos are left alone: m_images holds only
// pictures added in this form.
void BookSellForm::fillFromBook(const BookEntity &book)
{
    m_startTitle = book.title;
    m_category = book.category && !book.category->isEmpty() ? book.category : std::nullopt;
    m_condition = sellFormChoice(book.condition);
    // A price of 0 or less gives empty text, so the field opens blank instead of showing "0".
    m_startPrice = priceText(book.price);
    m_city = sellFormChoice(book.locationCity);
    m_startArea = book.locationArea.value_or(QString());
    // Mapped to an entry the drop-down offers; the raw text of an unlisted language is not kept.
    m_language = formLanguage(book.language);
    m_startDescription = book.description.value_or(QString());
    m_startEdition = book.edition.value_or(QString());
    m_startYear = book.publicationYear ? QString::number(*book.publicationYear) : QString();
    m_authorId = book.authorId;
    m_authorName = book.authorName.value_or(QString());
    m_translator = book.authorIsTranslator;
    m_negotiable = book.isNegotiable;
}

// Creates the widgets card by card from the members, then fills the text fields and finally
// connects them. The constructor calls it once. The order at the end matters, as filling connected
// fields would emit changed() during construction.
void BookSellForm::build()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kLg);
    if (!m_isEdit) {
        auto *hint =
            new FormHintBanner(QStringLiteral("Fields marked * are required. Your listing goes live once saved "
                                              "and can be edited any time from My listings."),
                               Glyph::kInfoCircle);
        hint->setObjectName(QStringLiteral("sellHint"));
        column->addWidget(hint);
    }

    AuthorSearchFieldOptions author;
    author.label = QStringLiteral("Author");
    author.initialName = m_authorName;
    author.initialAuthorId = m_authorId;
    // A picked author sets id and name together, so the two describe the same person.
    author.onAuthorSelected = [this](int id, const QString &name) {
        m_authorId = id;
        m_authorName = name;
        Q_EMIT changed();
    };
    // Typing drops the id, because the text may no longer name the picked author. The typed name
    // alone is enough for submission(). A catalog cover goes too, since it came with an earlier
    // pick.
    author.onQueryChanged = [this](const QString &text) {
        m_authorId.reset();
        m_authorName = text;
        // The picker is rebuilt only if there is a cover to remove, not on each keystroke.
        if (m_catalogCoverUrl) {
            m_catalogCoverUrl.reset();
            rebuildCoverPicker();
        }
        Q_EMIT changed();
    };
    author.onBookSelected = [this](const AuthorCatalogBookEntity &book) { applyCatalogBook(book); };
    m_author = new AuthorSearchField(author);
    m_author->setObjectName(QStringLiteral("sellAuthor"));

    m_role = new AuthorCreditRoleField(m_translator, true);
    m_role->setObjectName(QStringLiteral("sellCreditRole"));
    connect(m_role, &AuthorCreditRoleField::changed, this, [this](bool translator) {
        m_translator = translator;
        Q_EMIT changed();
    });

    m_title = new KiruTextField(
        {.label = QStringLiteral("Title"),
         .hint = QStringLiteral("e.g. Fiqir Eske Meqabir"),
         .icon = Glyph::kBookmark,
         .required = true,
         .validator = [](const QString &text) { return FormValidators::required(text, QStringLiteral("Title")); }});
    m_title->setObjectName(QStringLiteral("sellTitle"));

    // The drop-down gets its starting value here; later changes made in code must set both
    // m_category and the box, as applyCatalogBook() does.
    m_categoryBox = new CategoryDropdown(m_category, true, [this](const QString &value) {
        m_category = value;
        Q_EMIT changed();
    });
    m_categoryBox->setObjectName(QStringLiteral("sellCategory"));
    m_conditionBox = new ListingOptionDropdown(QStringLiteral("Condition"), m_condition, bookConditionOptions(), true,
                                               [this](const QString &value) {
                                                   m_condition = value;
                                                   Q_EMIT changed();
                                               });
    m_conditionBox->setObjectName(QStringLiteral("sellCondition"));
    m_languageBox = new ListingDropdown(QStringLiteral("Language"), m_language, listingLanguages(), false,
                                        [this](const QString &value) { setLanguage(value); });
    m_languageBox->setObjectName(QStringLiteral("sellLanguage"));

    column->addWidget(new FormSectionCard(
        QStringLiteral("Book details"), QStringLiteral("Search the author to auto-fill from the catalog."),
        Glyph::kBook, {m_author, m_role, m_title, m_categoryBox, m_conditionBox, m_languageBox}));

    // The validator reads m_negotiable each time it runs, so the price is required or optional
    // according to the checkbox at that moment, not at construction.
    m_price = new KiruTextField(
        {.label = QStringLiteral("Price"),
         .icon = Glyph::kMoney,
         .suffixText = QStringLiteral("ETB"),
         .keyboardType = KeyboardType::decimal,
         .validator = [this](const QString &text) { return FormValidators::price(text, !m_negotiable); }});
    m_price->setObjectName(QStringLiteral("sellPrice"));
    m_negotiableBox = new KiruCheckboxField(QStringLiteral("Price negotiable"),
                                            QStringLiteral("Buyers can propose their own offer."), m_negotiable);
    m_negotiableBox->setObjectName(QStringLiteral("sellNegotiable"));
    // The member is updated first because refreshPriceHelp() chooses its text from it.
    connect(m_negotiableBox, &KiruCheckboxField::changed, this, [this](bool value) {
        m_negotiable = value;
        refreshPriceHelp();
        Q_EMIT changed();
    });
    column->addWidget(new FormSectionCard(
        QStringLiteral("Price"), QStringLiteral("Set an asking price, or mark it negotiable to invite offers."),
        Glyph::kTag, {m_price, m_negotiableBox}));

    m_cityBox = new ListingDropdown(QStringLiteral("City"), m_city, ethiopianCities(), true, [this](const QString &v) {
        m_city = v;
        Q_EMIT changed();
    });
    m_cityBox->setObjectName(QStringLiteral("sellCity"));
    m_area = new KiruTextField({.label = QStringLiteral("Area"),
                                .hint = QStringLiteral("e.g. Bole, Piassa"),
                                .helper = QStringLiteral("Optional — helps buyers judge the distance."),
                                .icon = Glyph::kMap});
    m_area->setObjectName(QStringLiteral("sellArea"));
    column->addWidget(new FormSectionCard(QStringLiteral("Pickup location"),
                                          QStringLiteral("Where buyers can collect the book."), Glyph::kMapMarker,
                                          {m_cityBox, m_area}));

    m_edition = new KiruTextField({.label = QStringLiteral("Edition number"),
                                   .hint = QStringLiteral("e.g. 1"),
                                   .helper = QStringLiteral("Enter 1 to appear under First Editions."),
                                   .keyboardType = KeyboardType::number,
                                   .validator = [](const QString &text) {
                                       return FormValidators::positiveInt(text, QStringLiteral("edition"));
                                   }});
    m_edition->setObjectName(QStringLiteral("sellEdition"));
    m_year = new KiruTextField({.label = QStringLiteral("Publication year"),
                                .hint = QStringLiteral("e.g. 2019"),
                                .keyboardType = KeyboardType::number,
                                .maxLength = 4,
                                .validator = [](const QString &text) { return FormValidators::year(text); }});
    m_year->setObjectName(QStringLiteral("sellYear"));
    m_description =
        new KiruTextField({.label = QStringLiteral("Description"),
                           .hint = QStringLiteral("Condition notes, missing pages, signatures, why you are selling…"),
                           .helper = QStringLiteral("A short, honest description gets more replies."),
                           .maxLines = 5});
    m_description->setObjectName(QStringLiteral("sellDescription"));
    column->addWidget(new FormSectionCard(QStringLiteral("Edition details"),
                                          QStringLiteral("All optional, but they help your listing rank."),
                                          Glyph::kInfoCircle, {m_edition, m_year, m_description}));

    // The card starts without a picker and must exist before rebuildCoverPicker(), which adds the
    // first one to it.
    m_photos = new FormSectionCard(QStringLiteral("Photos"),
                                   QStringLiteral("Listings with real photos sell noticeably faster."), Glyph::kCamera);
    column->addWidget(m_photos);
    rebuildCoverPicker();
    column->addStretch();

    // The starting texts go in before textChanged is connected below, so filling the form does not
    // reach the page as a user's edit.
    m_title->setText(m_startTitle);
    m_edition->setText(m_startEdition);
    m_year->setText(m_startYear);
    m_price->setText(m_startPrice);
    m_area->setText(m_startArea);
    m_description->setText(m_startDescription);
    refreshPriceHelp();
    // A new text field has to be added both here and to the tracker below; otherwise its edits
    // would not be announced or would not count as unsaved.
    for (KiruTextField *field : {m_title, m_edition, m_year, m_price, m_area, m_description})
        connect(field, &KiruTextField::textChanged, this, &BookSellForm::changed);
    m_dirty = FormDirtyTracker({m_title, m_edition, m_year, m_price, m_area, m_description});
}

// Replaces the whole picker, because the catalog cover is passed in through its construction
// options. The photos chosen so far are handed over as initial paths, so they survive the swap.
void BookSellForm::rebuildCoverPicker()
{
    CoverImagePickerOptions options;
    options.initialPaths = m_images;
    options.maxImages = kSellFormMaxPhotos;
    options.catalogCoverUrl = m_catalogCoverUrl.value_or(QString());
    options.label = m_isEdit ? QStringLiteral("Add cover photos") : QStringLiteral("Cover photos");
    options.help = m_isEdit ? QStringLiteral("New photos are added to this listing (optional).")
                            : QStringLiteral("Add cover photos for your listing (recommended). Catalog covers are "
                                             "used automatically when available.");
    options.onChanged = [this](const QStringList &paths) {
        m_images = paths;
        Q_EMIT changed();
    };
    auto *picker = new CoverImagePicker(options);
    picker->setObjectName(QStringLiteral("sellPhotos"));
    // On the first call there is no picker and the new one is simply added. Later calls put it in
    // the old one's place, so its position in the card stays the same.
    if (m_picker) {
        // replaceWidget() hands back the layout item of the old picker, which the caller must
        // delete. That does not delete the widget itself, hence the deleteLater() that follows.
        delete m_photos->body()->replaceWidget(m_picker, picker);
        m_picker->deleteLater();
    } else {
        m_photos->addChild(picker);
    }
    m_picker = picker;
}

// Copies a catalog book into the form. Category and language are kept twice, as member and as
// drop-down value, so each callback updates both; title and year are passed as fields.
void BookSellForm::applyCatalogBook(const AuthorCatalogBookEntity &book)
{
    applyAuthorBookToForm(
        book,
        [this](const QString &category) {
            m_category = category;
            m_categoryBox->setValue(category);
        },
        [this](const QString &language) {
            // The catalog's language goes through the same mapping as a stored listing's, so the
            // box is given a listed language, "Other" or "English".
            setLanguage(formLanguage(language));
            m_languageBox->setValue(m_language);
        },
        m_title, m_year);
    // A book without a cover clears the one from an earlier pick. The assignment must precede the
    // rebuild, which reads this member.
    m_catalogCoverUrl = book.coverUrl();
    rebuildCoverPicker();
    Q_EMIT changed();
}

// Keeps m_language from being empty: the drop-down's empty value falls back to "English".
void BookSellForm::setLanguage(const QString &language)
{
    m_language = language.isEmpty() ? QStringLiteral("English") : language;
    Q_EMIT changed();
}

void BookSellForm::refreshPriceHelp()
{
    m_price->setHelper(m_negotiable ? QStringLiteral("Optional while the listing is negotiable.")
                                    : QStringLiteral("Required unless you mark the price negotiable."));
}

bool BookSellForm::prefillFromProfile(const AccountSummary &user)
{
    // The page calls this again when the session changes; the flag keeps later calls from
    // overwriting what the user has since entered.
    if (m_isEdit || m_prefilled)
        return false;
    // Set before the profile is read, so a user with neither city nor area also counts as handled.
    m_prefilled = true;
    if (const std::optional<QString> city = sellFormChoice(user.city)) {
        m_city = city;
        m_cityBox->setValue(city);
    }
    if (const std::optional<QString> area = sellFormChoice(user.area))
        m_area->setText(*area);
    // The prefilled values become the new baseline, so leaving straight afterwards does not count
    // as losing changes.
    markClean();
    Q_EMIT changed();
    return true;
}

// The name is trimmed on both sides of the comparison, so "Abebe" with a space typed after it does
// not count as a change.
BookSellForm::Baselines BookSellForm::current() const
{
    return {m_authorId,  m_authorName.trimmed(), m_translator, m_category, m_condition, m_city, m_language,
            m_negotiable};
}

// Records both halves of the clean state: the members in the baselines, the text fields in the
// tracker. Taking only one would leave the form dirty after a change in the other.
void BookSellForm::markClean()
{
    m_baselines = current();
    m_dirty.snapshot();
}

// Photos need no baseline, because m_images starts empty even in edit mode. One added photo makes
// the form dirty, and removing it again undoes that.
bool BookSellForm::isDirty() const
{
    return m_dirty.isDirty() || !m_images.isEmpty() || !(current() == m_baselines);
}

void BookSellForm::setSaving(bool saving)
{
    m_saving = saving;
    m_role->setInteractive(!saving);
}

// Finds at most one problem to report, then collects the values. Nothing is sent from here; the
// caller passes the result on.
std::optional<SellBookParams> BookSellForm::submission(std::optional<int> editId)
{
    // Run before the checks below, so the fields mark their own errors even when a missing choice
    // supplies the message. With a blank title and no category, the message is "Choose a
    // category".
    const bool valid = validateForm(this);
    QString problem;
    QWidget *refused = nullptr;
    // Either a picked id or a typed name will do; only when both are missing is the author
    // refused.
    if (!m_authorId && m_authorName.trimmed().isEmpty()) {
        problem = QStringLiteral("Search and pick an author, or type the name");
        refused = m_author;
    } else if (sellFormBlank(m_category)) {
        problem = QStringLiteral("Choose a category");
        refused = m_categoryBox;
    } else if (sellFormBlank(m_condition)) {
        problem = QStringLiteral("Choose a condition");
        refused = m_conditionBox;
    } else if (sellFormBlank(m_city)) {
        problem = QStringLiteral("Choose a city");
        refused = m_cityBox;
    } else if (!valid) {
        // Comes last and names no widget, as several fields may be at fault and they show their
        // own errors.
        problem = QStringLiteral("Please fix the highlighted fields");
    }
    if (!problem.isEmpty()) {
        refuseSubmit(this, {problem, refused});
        return std::nullopt;
    }

    SellBookParams params;
    // An id of 0 or below is treated like none and leaves bookId unset, matching the page's rule
    // that editing needs an id of at least 1.
    if (editId && *editId > 0)
        params.bookId = editId;
    params.title = m_title->text().trimmed();
    params.authorId = m_authorId;
    params.authorName = m_authorName.trimmed();
    params.authorIsTranslator = m_translator;
    // Reading the optionals directly is allowed here and below for condition and city, because the
    // checks above returned early if one was unset.
    params.category = m_category->trimmed();
    params.condition = *m_condition;
    params.price = sellFormPrice(m_price->text());
    params.isNegotiable = m_negotiable;
    params.locationCity = *m_city;
    params.locationArea = sellFormOptionalText(m_area->text());
    params.language = m_language;
    params.description = sellFormOptionalText(m_description->text());
    // Blank or unreadable text leaves edition and year unset instead of sending 0.
    params.edition = sellFormInt(m_edition->text());
    params.publicationYear = sellFormInt(m_year->text());
    params.images = m_images;
    return params;
}

} // namespace kiru

#include "moc_book_sell_form.cpp"
