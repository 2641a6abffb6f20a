/*
 * Collects the details of a new audio book and turns them into CreateAudioParams. Text fields keep
 * their own text, while author, category, language, format and cover are mirrored into members by
 * their widgets' callbacks. Edits are announced through changed(), whichever widget they come
 * from. A caller asks problem() first and takes params() once it gives none; isDirty() tells
 * whether anything would be lost on leaving.
 */
#include "features/audio/presentation/pages/audio_form_fields.h"

#include <QVBoxLayout>

#include "core/constants/listing_options.h"
#include "core/lookups/author_catalog_book_entity.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/widgets/forms/apply_author_book_to_form.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_dropdown.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/forms/validating_field.h"

namespace kiru {

namespace {

const QStringList &audioFormats()
{
    static const QStringList formats{QStringLiteral("MP3"), QStringLiteral("M4B"), QStringLiteral("AAC"),
                                     QStringLiteral("WAV"), QStringLiteral("OGG")};
    return formats;
}

// The trimmed text as a whole number; none when empty (the validators
// have refused anything else by then).
std::optional<int> audioFormNumber(const QString &text)
{
    bool read = false;
    // toInt fails on empty text and on a value too large for int, and both give none; " 630 " is
    // trimmed and gives 630.
    const int value = text.trimmed().toInt(&read);
    return read ? std::optional<int>(value) : std::nullopt;
}

} // namespace

// Maps a language onto the choices of the dropdown: one that is not listed becomes "Other". The
// match is exact and case-sensitive, so a listed language in other letter case also ends up as
// "Other".
QString AudioFormFields::formLanguage(const QString &language)
{
    return listingLanguages().contains(language) ? language : QStringLiteral("Other");
}

AudioFormFields::AudioFormFields(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("audioForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kLg);
    column->addWidget(new FormHintBanner(QStringLiteral("Submit the listing details here. An admin reviews the entry "
                                                        "and uploads the audio file before it goes live."),
                                         Glyph::kInfoCircle));
    // The sections create the field widgets, so they must run before the list below reads the
    // pointers. Their order is also the order on screen.
    addDetailsSection(column);
    addAudioSection(column);
    addCoverSection(column);
    column->addStretch();

    // Only the text fields are connected here; the author field, the dropdowns and the cover
    // picker emit changed() from their own callbacks. A new text field belongs in this list, or
    // its edits go unannounced and do not count towards isDirty().
    const QList<KiruTextField *> texts{m_title, m_narrator, m_duration, m_year, m_description};
    QList<QObject *> controllers;
    for (KiruTextField *text : texts) {
        controllers.append(text);
        connect(text, &KiruTextField::textChanged, this, &AudioFormFields::changed);
    }
    // Never snapshotted: any non-blank text, or a choice other than the one
    // the form opened with, counts as a change.
    controllers.append(m_languageBox);
    controllers.append(m_formatBox);
    m_dirty = FormDirtyTracker(controllers);
}

void AudioFormFields::addDetailsSection(QVBoxLayout *column)
{
    AuthorSearchFieldOptions author;
    author.label = QStringLiteral("Author");
    // A pick stores the id and the name together, so the two describe the same author.
    author.onAuthorSelected = [this](int id, const QString &name) {
        m_authorId = id;
        m_authorName = name;
        Q_EMIT changed();
    };
    // Typing drops the id of an earlier pick. After picking author 7 and then editing the name,
    // the form holds the new text and no id, so a typed name is not submitted under author 7.
    author.onQueryChanged = [this](const QString &text) {
        m_authorId.reset();
        m_authorName = text;
        Q_EMIT changed();
    };
    author.onBookSelected = [this](const AuthorCatalogBookEntity &book) { applyCatalogBook(book); };
    m_author = new AuthorSearchField(author);
    m_author->setObjectName(QStringLiteral("audioAuthor"));

    m_title = new KiruTextField(
        {.label = QStringLiteral("Title"),
         .icon = Glyph::kBook,
         .required = true,
         .validator = [](const QString &text) { return FormValidators::required(text, QStringLiteral("Title")); }});
    m_title->setObjectName(QStringLiteral("audioTitle"));
    m_categoryBox = new CategoryDropdown(std::nullopt, true, [this](const QString &value) {
        // A cleared choice is stored as none, not as empty text.
        m_category = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        Q_EMIT changed();
    });
    m_categoryBox->setObjectName(QStringLiteral("audioCategory"));
    m_narrator = new KiruTextField(
        {.label = QStringLiteral("Narrator"), .helper = QStringLiteral("Who reads the book."), .icon = Glyph::kUser});
    m_narrator->setObjectName(QStringLiteral("audioNarrator"));
    m_languageBox = new ListingDropdown(QStringLiteral("Language"), m_language, listingLanguages(), false,
                                        [this](const QString &value) {
                                            // The language is not optional in the params, so a
                                            // cleared choice falls back to English and m_language
                                            // is not left empty by this box.
                                            m_language = value.isEmpty() ? QStringLiteral("English") : value;
                                            Q_EMIT changed();
                                        });
    m_languageBox->setObjectName(QStringLiteral("audioLanguage"));
    column->addWidget(new FormSectionCard(
        QStringLiteral("Audio book details"), QStringLiteral("Search the author to auto-fill from the catalog."),
        Glyph::kHeadphones, {m_author, m_title, m_categoryBox, m_narrator, m_languageBox}));
}

void AudioFormFields::addAudioSection(QVBoxLayout *column)
{
    // Whole minutes, as the params expect: 630 stands for ten and a half hours.
    m_duration = new KiruTextField({.label = QStringLiteral("Duration"),
                                    .hint = QStringLiteral("e.g. 630"),
                                    .icon = Glyph::kHourglassHalf,
                                    .suffixText = QStringLiteral("minutes"),
                                    .keyboardType = KeyboardType::number,
                                    .validator = [](const QString &text) {
                                        return FormValidators::positiveInt(text, QStringLiteral("duration"));
                                    }});
    m_duration->setObjectName(QStringLiteral("audioDuration"));
    QList<DropdownEntry> formats;
    for (const QString &format : audioFormats())
        formats.append({format, format});
    m_formatBox = new KiruDropdown(QStringLiteral("Format"), formats, m_format, [this](const QVariant &value) {
        const QString format = value.toString();
        // Like the language, the format falls back to a fixed value when the choice is empty, so
        // the submission names one.
        m_format = format.isEmpty() ? QStringLiteral("MP3") : format;
        Q_EMIT changed();
    });
    m_formatBox->setObjectName(QStringLiteral("audioFormat"));
    m_year = new KiruTextField({.label = QStringLiteral("Publication year"),
                                .keyboardType = KeyboardType::number,
                                .maxLength = 4,
                                .validator = [](const QString &text) { return FormValidators::year(text); }});
    m_year->setObjectName(QStringLiteral("audioYear"));
    m_description = new KiruTextField({.label = QStringLiteral("Description"),
                                       .hint = QStringLiteral("What the book covers, recording quality, chapters…"),
                                       .maxLines = 5});
    m_description->setObjectName(QStringLiteral("audioDescription"));
    column->addWidget(new FormSectionCard(QStringLiteral("Audio details"), std::nullopt, Glyph::kBullhorn,
                                          {m_duration, m_formatBox, m_year, m_description}));
}

void AudioFormFields::addCoverSection(QVBoxLayout *column)
{
    CoverImagePickerOptions cover;
    // One image at most, though the callback still delivers a list; params() takes its first
    // entry, and an empty list means no cover.
    cover.maxImages = 1;
    cover.label = QStringLiteral("Cover photo");
    cover.help = QStringLiteral("Add a cover image for this audio book.");
    cover.onChanged = [this](const QStringList &paths) {
        m_coverPaths = paths;
        Q_EMIT changed();
    };
    m_cover = new CoverImagePicker(cover);
    m_cover->setObjectName(QStringLiteral("audioCover"));
    column->addWidget(new FormSectionCard(QStringLiteral("Cover photo"), std::nullopt, Glyph::kCamera, {m_cover}));
}

// Fills the form from a book picked in the author field. Category and language are written to the
// member as well as to the box, so the member is right whether or not setValue calls back. The
// title and year fields are handed over for applyAuthorBookToForm to fill.
void AudioFormFields::applyCatalogBook(const AuthorCatalogBookEntity &book)
{
    applyAuthorBookToForm(
        book,
        [this](const QString &category) {
            m_category = category;
            m_categoryBox->setValue(category);
        },
        [this](const QString &language) {
            // Passed through formLanguage first, so the box is not given a catalog language
            // missing from its list, and the member and the box hold the same value.
            m_language = formLanguage(language);
            m_languageBox->setValue(m_language);
        },
        m_title, m_year);
    Q_EMIT changed();
}

// The tracker covers the text fields, language and format; cover, author and category are not
// among its controllers and are checked here by hand. An author name of spaces alone does not
// count as a change.
bool AudioFormFields::isDirty() const
{
    return m_dirty.isDirty() || !m_coverPaths.isEmpty() || m_authorId || !m_authorName.trimmed().isEmpty() ||
           (m_category && !m_category->isEmpty());
}

// Gives the first reason the form cannot be submitted, or none when it can. The author comes
// first, then the category, then the fields' own validators. The first two refusals carry the
// widget concerned; the last names none.
std::optional<FieldRefusal> AudioFormFields::problem()
{
    // Run before the early returns and its outcome kept, so the fields are validated even when the
    // author or category is refused first. With no author and an empty title, the author's message
    // is returned although the title was checked too.
    const bool valid = validateForm(this);
    // Either one is enough: a picked id, or a typed name that is not blank.
    if (!m_authorId && m_authorName.trimmed().isEmpty())
        return FieldRefusal{QStringLiteral("Search and pick an author, or type the name"), m_author};
    if (!m_category || m_category->isEmpty())
        return FieldRefusal{QStringLiteral("Choose a category"), m_categoryBox};
    if (!valid)
        return FieldRefusal{QStringLiteral("Please fix the highlighted fields")};
    return std::nullopt;
}

// Reads the form without checking it, so it is meant for use after problem() has returned none.
// Before that, a missing category comes out as empty text and an unreadable number as none, with
// nothing to tell the caller so.
CreateAudioParams AudioFormFields::params() const
{
    CreateAudioParams params;
    params.title = m_title->text().trimmed();
    // Stays unset for a typed author, who is then known by the name alone.
    params.authorId = m_authorId;
    params.authorName = m_authorName.trimmed();
    params.category = m_category.value_or(QString());
    params.narrator = m_narrator->text().trimmed();
    params.duration = audioFormNumber(m_duration->text());
    params.language = m_language;
    params.format = m_format;
    params.publicationYear = audioFormNumber(m_year->text());
    params.description = m_description->text().trimmed();
    if (!m_coverPaths.isEmpty())
        params.coverPath = m_coverPaths.first();
    return params;
}

} // namespace kiru

#include "moc_audio_form_fields.cpp"
