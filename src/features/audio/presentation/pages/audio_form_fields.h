#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_dirty_tracker.h"
#include "features/audio/domain/entities/audio_entities.h"

class QVBoxLayout;

namespace kiru {

struct AuthorCatalogBookEntity;
class AuthorSearchField;
class CategoryDropdown;
class CoverImagePicker;
class KiruDropdown;
class KiruTextField;
class ListingDropdown;

// The fields of the audio book submission and the values beside them;
// `changed` reports every edit.
class AudioFormFields : public QWidget {
    Q_OBJECT
public:
    explicit AudioFormFields(QWidget *parent = nullptr);

    // Any non-blank text, a cover, an author (picked or typed) or a
    // category; language and format alone are not.
    bool isDirty() const;
    // Checks the form and reports the first problem as the user's text: the
    // author, then the category, then the fields (each field also shows its
    // own message). None when the form can be sent.
    std::optional<FieldRefusal> problem();
    CreateAudioParams params() const;
    // A language as the form offers it: one of the choices unchanged, any
    // other as "Other".
    static QString formLanguage(const QString &language);
    // Fills the form from a catalogue book picked in the author search.
    void applyCatalogBook(const AuthorCatalogBookEntity &book);

    AuthorSearchField *authorField() const { return m_author; }
    KiruTextField *titleField() const { return m_title; }
    CategoryDropdown *categoryField() const { return m_categoryBox; }
    KiruTextField *narratorField() const { return m_narrator; }
    ListingDropdown *languageField() const { return m_languageBox; }
    KiruTextField *durationField() const { return m_duration; }
    KiruDropdown *formatField() const { return m_formatBox; }
    KiruTextField *yearField() const { return m_year; }
    KiruTextField *descriptionField() const { return m_description; }
    CoverImagePicker *coverPicker() const { return m_cover; }
    std::optional<int> authorId() const { return m_authorId; }
    QString authorName() const { return m_authorName; }
    std::optional<QString> category() const { return m_category; }
    QString language() const { return m_language; }
    QString format() const { return m_format; }

Q_SIGNALS:
    void changed();

private:
    void addDetailsSection(QVBoxLayout *column);
    void addAudioSection(QVBoxLayout *column);
    void addCoverSection(QVBoxLayout *column);

    std::optional<int> m_authorId;
    QString m_authorName;
    std::optional<QString> m_category;
    QString m_language = QStringLiteral("English");
    QString m_format = QStringLiteral("MP3");
    QStringList m_coverPaths;
    FormDirtyTracker m_dirty;
    AuthorSearchField *m_author = nullptr;
    KiruTextField *m_title = nullptr;
    CategoryDropdown *m_categoryBox = nullptr;
    KiruTextField *m_narrator = nullptr;
    ListingDropdown *m_languageBox = nullptr;
    KiruTextField *m_duration = nullptr;
    KiruDropdown *m_formatBox = nullptr;
    KiruTextField *m_year = nullptr;
    KiruTextField *m_description = nullptr;
    CoverImagePicker *m_cover = nullptr;
};

} // namespace kiru
