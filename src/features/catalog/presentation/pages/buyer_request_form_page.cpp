/*
 * Builds the form for a wanted book and turns what is entered into one submit event for the bloc.
 * The choices and the author text are copied into members as they change, while title, price, area
 * and notes stay in their fields until save() reads them. Edits also call refreshGuard(), so the
 * frame can follow isDirty(). save() checks the entries and adds the event; the outcome comes back
 * through follow(), which closes the page on success and shows the message on failure. Picking a
 * book in the author search fills several fields at once through applyCatalogBook().
 */
#include "features/catalog/presentation/pages/buyer_request_form_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/constants/listing_options.h"
#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/lookups/author_catalog_book_entity.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/apply_author_book_to_form.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/category_dropdown.h"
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

namespace kiru {

namespace {

// The languages a request can name; a catalogue book may bring one more.
const QStringList &buyerRequestLanguages()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList languages{QStringLiteral("English"), QStringLiteral("Amharic"),
                                       QStringLiteral("Afan Oromo"), QStringLiteral("Tigrinya"),
                                       QStringLiteral("Other")};
    return languages;
}

} // namespace

// The submit callback captures this while the base class is still being built. It must not run
// before the constructor body is done, because save() reads m_bloc and the fields that buildForm()
// creates.
BuyerRequestFormPage::BuyerRequestFormPage(QWidget *parent)
    : FormPageFrame(
          QStringLiteral("Post a request"),
          {QStringLiteral("buyerRequestFormPage"), QStringLiteral("buyerRequestGuard"),
           QStringLiteral("buyerRequestSubmit")},
          {QStringLiteral("Post request"), Glyph::kBullhorn, QStringLiteral("Posting…")}, [this] { save(); }, parent),
      m_bloc(appServices().get<BuyerRequestFormBloc>())
{
    // buildForm() comes before followHolder() and refreshGuard() because isDirty() depends on
    // m_dirty, which knows the fields only once buildForm() has reached its end.
    const Sections form = sectionsForm(QStringLiteral("buyerRequestForm"));
    buildForm(form.column);
    setContent(scrollingForm(form.form, QStringLiteral("buyerRequestScroll")));
    followHolder(m_bloc);
    refreshGuard();
}

BuyerRequestFormPage::~BuyerRequestFormPage() = default;

// Creates the fields section by section in display order, then connects them. Each choice box
// starts from its member's initial value, so screen and member agree before the user touches
// anything. A new field needs its change wired to refreshGuard() and a place in m_dirty, or a
// check of its own in isDirty().
void BuyerRequestFormPage::buildForm(QVBoxLayout *column)
{
    auto *hint = new FormHintBanner(QStringLiteral("Tell sellers what you are looking for. Your request stays visible "
                                                   "until it expires, and sellers contact you directly."),
                                    Glyph::kHandPaper);
    hint->setObjectName(QStringLiteral("buyerRequestHint"));
    column->addWidget(hint);

    AuthorSearchFieldOptions author;
    author.label = QStringLiteral("Author");
    // Picking an author and typing a name both end in m_authorText, and the author's id is
    // ignored. A name that is not in the catalogue can therefore be posted just like a picked one.
    author.onAuthorSelected = [this](int, const QString &name) {
        m_authorText = name;
        refreshGuard();
    };
    author.onQueryChanged = [this](const QString &text) {
        m_authorText = text;
        refreshGuard();
    };
    author.onBookSelected = [this](const AuthorCatalogBookEntity &book) { applyCatalogBook(book); };
    m_author = new AuthorSearchField(author);
    m_author->setObjectName(QStringLiteral("buyerRequestAuthor"));

    m_title = new KiruTextField({.label = QStringLiteral("Book title"),
                                 .hint = QStringLiteral("e.g. Fiqir Eske Meqabir"),
                                 .required = true,
                                 .validator = [](const QString &text) {
                                     return FormValidators::required(text, QStringLiteral("Book title"));
                                 }});
    m_title->setObjectName(QStringLiteral("buyerRequestTitle"));
    // An empty value becomes nullopt. Unlike the other choices the category has no fallback, so
    // save() can tell that nothing was chosen and refuse.
    m_categoryBox = new CategoryDropdown(m_category, true, [this](const QString &value) {
        m_category = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        refreshGuard();
    });
    m_categoryBox->setObjectName(QStringLiteral("buyerRequestCategory"));
    // The condition, language, city and expiry boxes share one rule: an empty value falls back to
    // the member's initial value, here "any". The posted request then never carries an empty
    // string for these four because a box was cleared. Changing a default means changing it both
    // here and in the header.
    m_conditionBox = new ListingOptionDropdown(
        QStringLiteral("Condition preference"), m_condition, conditionPreferenceOptions(), false,
        [this](const QString &value) { m_condition = value.isEmpty() ? QStringLiteral("any") : value; });
    m_conditionBox->setObjectName(QStringLiteral("buyerRequestCondition"));
    m_languageBox = new ListingDropdown(
        QStringLiteral("Language"), m_language, buyerRequestLanguages(), false,
        [this](const QString &value) { m_language = value.isEmpty() ? QStringLiteral("English") : value; });
    m_languageBox->setObjectName(QStringLiteral("buyerRequestLanguage"));
    column->addWidget(new FormSectionCard(
        QStringLiteral("What are you looking for?"), QStringLiteral("Search the author to auto-fill from the catalog."),
        Glyph::kSearch, {m_author, m_title, m_categoryBox, m_conditionBox, m_languageBox}));

    m_price = new KiruTextField({.label = QStringLiteral("Maximum price"),
                                 .helper = QStringLiteral("The most you are willing to pay."),
                                 .suffixText = QStringLiteral("ETB"),
                                 .required = true,
                                 .keyboardType = KeyboardType::decimal,
                                 .validator = [](const QString &text) { return FormValidators::price(text, true); }});
    m_price->setObjectName(QStringLiteral("buyerRequestPrice"));
    m_negotiableBox = new KiruCheckboxField(QStringLiteral("Price negotiable"),
                                            QStringLiteral("Let sellers propose a different price."), m_negotiable);
    m_negotiableBox->setObjectName(QStringLiteral("buyerRequestNegotiable"));
    // The box is connected twice. Qt runs slots in the order they were connected, so m_negotiable
    // already holds the new value when the refreshGuard() connection further down runs.
    connect(m_negotiableBox, &KiruCheckboxField::changed, this, [this](bool value) { m_negotiable = value; });
    column->addWidget(new FormSectionCard(QStringLiteral("Your budget"),
                                          QStringLiteral("Sellers only see requests within their price range."),
                                          Glyph::kMoney, {m_price, m_negotiableBox}));

    m_cityBox = new ListingDropdown(QStringLiteral("City"), m_city, ethiopianCities(), true, [this](const QString &v) {
        m_city = v.isEmpty() ? QStringLiteral("Addis Ababa") : v;
    });
    m_cityBox->setObjectName(QStringLiteral("buyerRequestCity"));
    m_area = new KiruTextField({.label = QStringLiteral("Area"),
                                .hint = QStringLiteral("e.g. Bole, Piassa"),
                                .helper = QStringLiteral("Optional.")});
    m_area->setObjectName(QStringLiteral("buyerRequestArea"));
    m_expiryBox = new ListingOptionDropdown(
        QStringLiteral("Expires in"), m_expiry, requestDurationOptions(), false,
        [this](const QString &value) { m_expiry = value.isEmpty() ? QStringLiteral("30") : value; });
    m_expiryBox->setObjectName(QStringLiteral("buyerRequestExpiry"));
    m_notes = new KiruTextField(
        {.label = QStringLiteral("Notes"),
         .hint = QStringLiteral("Edition, language, condition you will accept, how soon you need it…"),
         .maxLines = 4});
    m_notes->setObjectName(QStringLiteral("buyerRequestNotes"));
    column->addWidget(new FormSectionCard(QStringLiteral("Where and how long"), std::nullopt, Glyph::kMapMarker,
                                          {m_cityBox, m_area, m_expiryBox, m_notes}));
    column->addStretch();

    for (KiruTextField *field : {m_title, m_price, m_area, m_notes})
        connect(field, &KiruTextField::textChanged, this, &BuyerRequestFormPage::refreshGuard);
    // The casts give the braced list one element type, which the loop needs, since two of the
    // boxes are ListingDropdown. The category box is absent because its own callback already calls
    // refreshGuard().
    for (ListingOptionDropdown *choice : {m_conditionBox, static_cast<ListingOptionDropdown *>(m_languageBox),
                                          static_cast<ListingOptionDropdown *>(m_cityBox), m_expiryBox})
        connect(choice, &ListingOptionDropdown::changed, this, &BuyerRequestFormPage::refreshGuard);
    connect(m_negotiableBox, &KiruCheckboxField::changed, this, &BuyerRequestFormPage::refreshGuard);
    // Never snapshotted: any text entered, or a choice other than the one the
    // form opened with, counts as a change.
    m_dirty = FormDirtyTracker(
        {m_title, m_price, m_area, m_notes, m_conditionBox, m_languageBox, m_cityBox, m_expiryBox, m_negotiableBox});
}

// The match is exact and case-sensitive: "Somali" stays "Somali", while "French", "amharic" or an
// empty string become "Other". The list is wider than the one the dropdown offers, so a book can
// bring in a language the user could not have picked by hand.
QString BuyerRequestFormPage::requestLanguage(const QString &bookLanguage)
{
    static const QStringList known{QStringLiteral("English"),  QStringLiteral("Amharic"), QStringLiteral("Oromo"),
                                   QStringLiteral("Tigrinya"), QStringLiteral("Afar"),    QStringLiteral("Somali"),
                                   QStringLiteral("Other")};
    return known.contains(bookLanguage) ? bookLanguage : QStringLiteral("Other");
}

void BuyerRequestFormPage::applyCatalogBook(const AuthorCatalogBookEntity &book)
{
    // Member and box are set side by side, so what save() posts is what the box shows. The
    // language is mapped first and the mapped value goes to both: a book in "French" stores and
    // shows "Other". Nothing here sets m_authorText, which changes only through the author field's
    // callbacks.
    applyAuthorBookToForm(
        book,
        [this](const QString &category) {
            m_category = category;
            m_categoryBox->setValue(category);
        },
        [this](const QString &language) {
            m_language = requestLanguage(language);
            m_languageBox->setValue(m_language);
        },
        m_title, nullptr);
    refreshGuard();
}

bool BuyerRequestFormPage::isDirty() const
{
    // The category and the author are not in m_dirty, so they are tested here. Author text made
    // only of blanks does not count as a change, in line with save(), which treats it as missing.
    return m_dirty.isDirty() || (m_category && !m_category->isEmpty()) || !m_authorText.trimmed().isEmpty();
}

bool BuyerRequestFormPage::isSending() const
{
    return m_bloc->state().status == BuyerRequestFormStatus::Saving;
}

void BuyerRequestFormPage::save()
{
    if (m_bloc->state().status == BuyerRequestFormStatus::Saving)
        return;
    // Validation runs before the author and category tests, so the form's fields are checked even
    // when the message ends up being about one of those two.
    const bool valid = validateForm(this);
    bool priceRead = false;
    double maxPrice = m_price->text().trimmed().toDouble(&priceRead);
    if (!priceRead)
        maxPrice = 0;
    QString problem;
    QWidget *refused = nullptr;
    // Only the first problem is reported, in the order author, category, other fields. With a
    // blank author and no category, the user reads only about the author. The last case leaves
    // refused null, because validateForm() gives one result for the whole form and names no field.
    if (m_authorText.trimmed().isEmpty()) {
        problem = QStringLiteral("Search and pick an author, or type the name");
        refused = m_author;
    } else if (!m_category || m_category->isEmpty()) {
        problem = QStringLiteral("Choose a category");
        refused = m_categoryBox;
    } else if (!valid) {
        problem = QStringLiteral("Please fix the highlighted fields");
    }
    if (!problem.isEmpty()) {
        refuseSubmit(this, {problem, refused});
        return;
    }

    BuyerRequestParams params;
    params.title = m_title->text().trimmed();
    params.authorName = m_authorText.trimmed();
    // Reading the optional is valid only because an unset or empty category has already returned
    // above. Keep that check ahead of this line.
    params.category = *m_category;
    params.maxPrice = maxPrice;
    params.locationCity = m_city;
    params.locationArea = m_area->text().trimmed();
    params.conditionPreference = m_condition;
    bool expiryRead = false;
    const int days = m_expiry.toInt(&expiryRead);
    // The duration is kept as text, so "14" is posted as 14, and a value that is not a whole
    // number falls back to 30, the same as the initial choice.
    params.expiresDays = expiryRead ? days : 30;
    params.language = m_language;
    params.description = m_notes->text().trimmed();
    params.isNegotiable = m_negotiable;
    m_bloc->add(BuyerRequestFormSubmitRequested{std::move(params)});
}

void BuyerRequestFormPage::follow()
{
    const BuyerRequestFormState &state = m_bloc->state();
    // exchange() stores the new status and returns the old one, so changed is true only on the
    // first call after a change. Going from Initial to Saving gives true, and a further call while
    // still Saving gives false. This keeps one failure from showing its message several times.
    const bool changed = std::exchange(m_seenStatus, state.status) != state.status;
    // Called before the early return, so the frame is brought up to date even when the status is
    // the same as before.
    followSubmit();
    if (!changed)
        return;
    // m_done lets the page close only once, even if Success were reached a second time before the
    // page is gone.
    if (state.status == BuyerRequestFormStatus::Success && !m_done) {
        m_done = true;
        appPop(this, true);
        return;
    }
    if (state.status == BuyerRequestFormStatus::Failure && state.errorMessage)
        showListingSnack(this, *state.errorMessage);
}

} // namespace kiru

#include "moc_buyer_request_form_page.cpp"
