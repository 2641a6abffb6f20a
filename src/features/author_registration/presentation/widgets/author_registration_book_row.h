#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/widgets/forms/form_section_card.h"
#include "features/author_registration/domain/entities/author_registration_entity.h"

class QPushButton;

namespace kiru {

class CategoryDropdown;
class CoverImagePicker;
class KiruTextField;
class ListingDropdown;
class ToggleSwitch;

// One book of the application, titled "Book #<number>": title, category,
// language, year, edition, cover, description, co-author, price and the
// new-release switch. Each row keeps its own entries, so removing another
// row changes nothing here.
class AuthorRegistrationBookRow : public FormSectionCard {
    Q_OBJECT
public:
    explicit AuthorRegistrationBookRow(int number, QWidget *parent = nullptr);

    // The languages and editions the row offers.
    static const QStringList &languages();
    static const QStringList &editions();

    // The row's place in the list, from 1.
    void setNumber(int number);
    int number() const { return m_number; }
    // Shows "Remove" (only while there is more than one row).
    void setRemovable(bool removable);
    // Turns off the controls that may not change during a submit.
    void setSubmitting(bool submitting);

    std::optional<QString> category() const { return m_category; }
    QString language() const { return m_language; }
    std::optional<QString> edition() const { return m_edition; }
    std::optional<QString> coverPath() const { return m_coverPath; }
    bool isNewReleased() const { return m_newReleased; }
    // A title that is not blank, a cover or a category.
    bool hasInput() const;
    // The book as the application sends it; the form checks the category
    // and the cover first.
    AuthorRegistrationBookDraft draft() const;

    QPushButton *removeButton() const { return m_remove; }
    KiruTextField *titleField() const { return m_title; }
    CategoryDropdown *categoryField() const { return m_categoryBox; }
    ListingDropdown *languageField() const { return m_languageBox; }
    KiruTextField *yearField() const { return m_year; }
    ListingDropdown *editionField() const { return m_editionBox; }
    CoverImagePicker *coverPicker() const { return m_cover; }
    KiruTextField *descriptionField() const { return m_description; }
    KiruTextField *coauthorField() const { return m_coauthor; }
    KiruTextField *priceField() const { return m_price; }
    ToggleSwitch *newReleaseSwitch() const { return m_newReleaseSwitch; }

Q_SIGNALS:
    void removeRequested();
    // Something the leave guard reads changed (title, category, cover).
    void changed();

private:
    int m_number = 0;
    std::optional<QString> m_category;
    QString m_language;
    std::optional<QString> m_edition;
    std::optional<QString> m_coverPath;
    bool m_newReleased = false;

    QPushButton *m_remove = nullptr;
    KiruTextField *m_title = nullptr;
    CategoryDropdown *m_categoryBox = nullptr;
    ListingDropdown *m_languageBox = nullptr;
    KiruTextField *m_year = nullptr;
    ListingDropdown *m_editionBox = nullptr;
    CoverImagePicker *m_cover = nullptr;
    KiruTextField *m_description = nullptr;
    KiruTextField *m_coauthor = nullptr;
    KiruTextField *m_price = nullptr;
    ToggleSwitch *m_newReleaseSwitch = nullptr;
};

} // namespace kiru
