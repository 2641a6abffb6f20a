/*
 * Builds the card for one book of the application and turns its entries into a draft. Text fields
 * are read from their widgets when draft() is called, while the dropdowns, the cover picker and
 * the switch report through callbacks into members. The title, the category and the cover also
 * emit changed(), and they are the same three inputs that hasInput() looks at. The card does not
 * remove or renumber itself: it emits removeRequested() and leaves setNumber(), setRemovable() and
 * setSubmitting() to its owner.
 */
#include "features/author_registration/presentation/widgets/author_registration_book_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/text_format.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/toggle_switch.h"

namespace kiru {

namespace {

// Both the language a new row starts with and the one put back when the dropdown reports an empty
// choice. It is also the first entry of languages().
const QString kBookRowDefaultLanguage = QStringLiteral("English");

QString bookRowTitle(int number)
{
    return QStringLiteral("Book #%1").arg(number);
}

// The switch with its label and the line under it, the switch at the right.
QWidget *bookRowSwitch(ToggleSwitch *toggle, const QString &label, const QString &subtitle)
{
    // Made without a parent, as the card takes it in later. The switch also comes without one and
    // becomes the row's child when it is added to the layout.
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Spacing::kMd);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    auto *title = new QLabel(label, row);
    // Plain text keeps Qt from guessing at rich text, so a label holding markup characters would
    // appear as written.
    title->setTextFormat(Qt::PlainText);
    applyTextStyle(title, bodyStyle(TextSize::kBody, QFont::DemiBold, AppColors::color(AppColors::kInk)));
    auto *under = new QLabel(subtitle, row);
    under->setTextFormat(Qt::PlainText);
    under->setWordWrap(true);
    applyTextStyle(under, bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)));
    texts->addWidget(title);
    texts->addWidget(under);
    line->addLayout(texts, 1);
    // The visible texts are separate labels, so the switch gets the same two texts for screen
    // readers.
    toggle->setAccessibleName(label);
    toggle->setAccessibleDescription(subtitle);
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

const QStringList &AuthorRegistrationBookRow::languages()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QStringList list{QStringLiteral("English"),  QStringLiteral("Amharic"),  QStringLiteral("Afan Oromo"),
                                  QStringLiteral("Tigrinya"), QStringLiteral("Somali"),   QStringLiteral("Afar"),
                                  QStringLiteral("Sidama"),   QStringLiteral("Wolaytta"), QStringLiteral("Gurage"),
                                  QStringLiteral("French"),   QStringLiteral("Arabic"),   QStringLiteral("Other")};
    return list;
}

const QStringList &AuthorRegistrationBookRow::editions()
{
    // The choice goes into the draft as the dropdown reports it, so these texts are more than
    // display labels.
    static const QStringList list{QStringLiteral("1st Edition"),         QStringLiteral("2nd Edition"),
                                  QStringLiteral("3rd Edition"),         QStringLiteral("4th Edition"),
                                  QStringLiteral("5th Edition"),         QStringLiteral("6th Edition"),
                                  QStringLiteral("7th Edition"),         QStringLiteral("8th Edition"),
                                  QStringLiteral("9th Edition"),         QStringLiteral("10th Edition"),
                                  QStringLiteral("Revised Edition"),     QStringLiteral("Updated Edition"),
                                  QStringLiteral("Special Edition"),     QStringLiteral("Limited Edition"),
                                  QStringLiteral("Collector's Edition"), QStringLiteral("Other")};
    return list;
}

// The language member gets its default here, before the body passes it to the dropdown as the
// initial choice.
AuthorRegistrationBookRow::AuthorRegistrationBookRow(int number, QWidget *parent)
    : FormSectionCard(bookRowTitle(number), std::nullopt, Glyph::kBook, {}, parent), m_number(number),
      m_language(kBookRowDefaultLanguage)
{
    setObjectName(QStringLiteral("authorRegistrationBook"));

    auto *removeRow = new QWidget;
    removeRow->setObjectName(QStringLiteral("authorRegistrationRemoveRow"));
    auto *removeLine = new QHBoxLayout(removeRow);
    removeLine->setContentsMargins(0, 0, 0, 0);
    removeLine->addStretch();
    m_remove = new QPushButton(QStringLiteral("Remove"), removeRow);
    m_remove->setObjectName(QStringLiteral("authorRegistrationRemoveBook"));
    m_remove->setProperty("kiruVariant", QStringLiteral("text"));
    m_remove->setCursor(Qt::PointingHandCursor);
    m_remove->setIcon(AppIcons::glyphIcon(Glyph::kTrash, 16, AppColors::color(AppColors::kErrorRed)));
    m_remove->setIconSize(QSize(16, 16));
    removeLine->addWidget(m_remove);
    connect(m_remove, &QPushButton::clicked, this, &AuthorRegistrationBookRow::removeRequested);
    addChild(removeRow);
    // Hidden until setRemovable(true). The whole line is hidden, not just the button, so that no
    // empty strip is left at the top of the card.
    removeRow->hide();

    // The options use designated initialisers, which C++20 accepts only in the order in which the
    // members are declared. A new option has to be put in its proper place; those not named keep
    // their defaults.
    m_title = new KiruTextField(
        {.label = QStringLiteral("Book title"), .required = true, .validator = [](const QString &text) {
             return FormValidators::required(text, QStringLiteral("Book title"));
         }});
    m_title->setObjectName(QStringLiteral("authorRegistrationBookTitle"));
    connect(m_title, &KiruTextField::textChanged, this, &AuthorRegistrationBookRow::changed);

    m_categoryBox = new CategoryDropdown(std::nullopt, true, [this](const QString &value) {
        // Stored before the signal goes out, so a listener that calls hasInput() or draft()
        // already gets the new category.
        m_category = value;
        Q_EMIT changed();
    });
    m_categoryBox->setObjectName(QStringLiteral("authorRegistrationBookCategory"));

    m_languageBox =
        new ListingDropdown(QStringLiteral("Language"), m_language, languages(), false, [this](const QString &value) {
            // An empty choice becomes "English", so the draft's language is not blank even after
            // the choice is cleared.
            m_language = value.isEmpty() ? kBookRowDefaultLanguage : value;
        });
    m_languageBox->setObjectName(QStringLiteral("authorRegistrationBookLanguage"));

    // The length limit and the validator work on the typed text; the number itself is made only in
    // draft().
    m_year = new KiruTextField({.label = QStringLiteral("Publication year"),
                                .helper = QStringLiteral("Optional"),
                                .keyboardType = KeyboardType::number,
                                .maxLength = 4,
                                .validator = [](const QString &text) { return FormValidators::year(text); }});
    m_year->setObjectName(QStringLiteral("authorRegistrationBookYear"));

    m_editionBox =
        new ListingDropdown(QStringLiteral("Edition"), std::nullopt, editions(), false, [this](const QString &value) {
            // Empties the optional instead of storing an empty string, so that the draft can tell
            // "no edition" from a chosen one.
            m_edition = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        });
    m_editionBox->setObjectName(QStringLiteral("authorRegistrationBookEdition"));

    // The options are filled in completely, callback included, before the picker is made from
    // them.
    CoverImagePickerOptions cover;
    cover.maxImages = 1;
    cover.label = QStringLiteral("Cover image");
    cover.help = QStringLiteral("JPG, PNG, or WebP — max 5MB");
    cover.onChanged = [this](const QStringList &paths) {
        // With a limit of one image the first path is the cover. An empty list means that it was
        // taken away, and the row then counts as having none. As with the category, the member is
        // set before changed() goes out.
        m_coverPath = paths.isEmpty() ? std::nullopt : std::optional<QString>(paths.constFirst());
        Q_EMIT changed();
    };
    m_cover = new CoverImagePicker(cover);
    m_cover->setObjectName(QStringLiteral("authorRegistrationBookCover"));

    m_description = new KiruTextField(
        {.label = QStringLiteral("Description"), .helper = QStringLiteral("Optional"), .maxLines = 2});
    m_description->setObjectName(QStringLiteral("authorRegistrationBookDescription"));
    m_coauthor = new KiruTextField({.label = QStringLiteral("Co-author"), .helper = QStringLiteral("Optional")});
    m_coauthor->setObjectName(QStringLiteral("authorRegistrationBookCoauthor"));
    // Blank sends no price; anything else must be an amount, so a typo is
    // never sent as "no price" behind the user's back.
    m_price = new KiruTextField({.label = QStringLiteral("Price (ETB)"),
                                 .helper = QStringLiteral("Optional — for signed book orders"),
                                 .suffixText = QStringLiteral("ETB"),
                                 .keyboardType = KeyboardType::decimal,
                                 .validator = [](const QString &text) { return FormValidators::price(text, false); }});
    m_price->setObjectName(QStringLiteral("authorRegistrationBookPrice"));

    m_newReleaseSwitch = new ToggleSwitch;
    m_newReleaseSwitch->setObjectName(QStringLiteral("authorRegistrationBookNewRelease"));
    // Mirrors the switch in a member for draft(). The row is the connection's context object, so
    // the connection ends with it.
    connect(m_newReleaseSwitch, &ToggleSwitch::toggled, this, [this](bool on) { m_newReleased = on; });

    // The order in this list is the order in which the inputs are added to the card. The element
    // type is spelled out because the pointers have different classes and a bare braced list could
    // not deduce one.
    for (QWidget *child : QList<QWidget *>{m_title, m_categoryBox, m_languageBox, m_year, m_editionBox, m_cover,
                                           m_description, m_coauthor, m_price})
        addChild(child);
    addChild(bookRowSwitch(m_newReleaseSwitch, QStringLiteral("New released book"),
                           QStringLiteral("Featured on New Released for 6 months")));
}

void AuthorRegistrationBookRow::setNumber(int number)
{
    // Changes only the number and the title: setNumber(2) on the third row makes it "Book #2" and
    // leaves its entries as they are.
    m_number = number;
    setTitle(bookRowTitle(number));
}

void AuthorRegistrationBookRow::setRemovable(bool removable)
{
    // The button's parent is the line made in the constructor, so the line and the button appear
    // and vanish together.
    m_remove->parentWidget()->setVisible(removable);
}

void AuthorRegistrationBookRow::setSubmitting(bool submitting)
{
    // Enabling is separate from visibility: after a submit the button is enabled again, but it
    // stays hidden if setRemovable(false) hid its line.
    m_remove->setEnabled(!submitting);
    m_newReleaseSwitch->setEnabled(!submitting);
}

bool AuthorRegistrationBookRow::hasInput() const
{
    // A title of spaces alone does not count, and the category is tested for both "never set" and
    // "set to empty". The language is left out because it is filled from the start, which would
    // make every new row look used.
    return !m_title->text().trimmed().isEmpty() || m_coverPath || (m_category && !m_category->isEmpty());
}

// Collects the entries without judging them, so the fields' checks have to come first: a missing
// category or cover simply becomes an empty string here.
AuthorRegistrationBookDraft AuthorRegistrationBookRow::draft() const
{
    AuthorRegistrationBookDraft book;
    book.title = m_title->text().trimmed();
    book.category = m_category.value_or(QString());
    book.language = m_language;
    book.coverImagePath = m_coverPath.value_or(QString());
    // toInt() reports success separately, as its result of 0 alone could not tell a blank field
    // from a typed 0. "1999" gives 1999, while a blank field fails and leaves the year unset.
    bool yearOk = false;
    const int year = m_year->text().trimmed().toInt(&yearOk);
    if (yearOk)
        book.publicationYear = year;
    book.edition = m_edition;
    book.description = m_description->text().trimmed();
    book.isNewReleased = m_newReleased;
    // The field's check has refused anything that is no amount.
    book.price = typedNumber(m_price->text()).value_or(0);
    book.coauthorNames = m_coauthor->text().trimmed();
    return book;
}

} // namespace kiru

#include "moc_author_registration_book_row.cpp"
