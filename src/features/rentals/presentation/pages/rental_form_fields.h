#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_dirty_tracker.h"
#include "features/rentals/domain/entities/rental_entities.h"

class QVBoxLayout;

namespace kiru {

struct AuthorCatalogBookEntity;
class AuthorSearchField;
class CategoryDropdown;
class CoverImagePicker;
class KiruTextField;
class ListingDropdown;
class ListingOptionDropdown;

// What the offer form starts from: the defaults of a new offer, or an
// offer as loaded.
struct RentalFormValues {
    QString title;
    QString edition;
    QString publicationYear;
    QString bookValue;
    QString dailyRate = QStringLiteral("10");
    QString copies = QStringLiteral("1");
    QString pickupAddress;
    QString description;
    std::optional<QString> category;
    QString condition = QStringLiteral("good");
    QString language = QStringLiteral("English");
    QString pickupCity = QStringLiteral("Addis Ababa");
    std::optional<int> authorId;
    QString authorName;

    // An offer as the form shows it: a city outside the list stays "Addis
    // Ababa", a language outside the list reads "Other", any condition is
    // kept, and the amounts keep their exact decimals.
    static RentalFormValues fromDetail(const RentalDetailEntity &offer);
    // A language as the form offers it: one of the list unchanged, any
    // other (not empty) as "Other".
    static QString formLanguage(const QString &language);
};

// The fields of the rental offer form and the values beside them. Built
// already filled, so it starts clean; `changed` reports every edit.
class RentalFormFields : public QWidget {
    Q_OBJECT
public:
    RentalFormFields(const RentalFormValues &values, bool withCover, QWidget *parent = nullptr);

    // Text typed, an author or category chosen, or a cover picked; a change
    // of condition, language or city alone is not.
    bool isDirty() const;
    // Checks the form and reports the first problem as the user's text:
    // the author, then the category, then the fields (each field also shows
    // its own message). None when the form can be sent.
    std::optional<FieldRefusal> problem();
    // What the form sends for the offer (none: a new one).
    RentalFormParams params(std::optional<int> rentalBookId) const;

    AuthorSearchField *authorField() const { return m_author; }
    KiruTextField *titleField() const { return m_title; }
    CategoryDropdown *categoryField() const { return m_categoryBox; }
    ListingOptionDropdown *conditionField() const { return m_conditionBox; }
    ListingDropdown *languageField() const { return m_languageBox; }
    ListingDropdown *cityField() const { return m_cityBox; }
    KiruTextField *bookValueField() const { return m_bookValue; }
    KiruTextField *dailyRateField() const { return m_dailyRate; }
    KiruTextField *copiesField() const { return m_copies; }
    KiruTextField *addressField() const { return m_address; }
    KiruTextField *editionField() const { return m_edition; }
    KiruTextField *yearField() const { return m_year; }
    KiruTextField *descriptionField() const { return m_description; }
    CoverImagePicker *coverPicker() const { return m_cover; }
    QString condition() const { return m_values.condition; }
    QString language() const { return m_values.language; }
    QString city() const { return m_values.pickupCity; }
    std::optional<QString> category() const { return m_values.category; }

Q_SIGNALS:
    void changed();

private:
    void addBookSection(QVBoxLayout *column);
    void addTermsSection(QVBoxLayout *column);
    void addPickupSection(QVBoxLayout *column);
    void addEditionSection(QVBoxLayout *column);
    void addCoverSection(QVBoxLayout *column);
    void applyCatalogBook(const AuthorCatalogBookEntity &book);

    RentalFormValues m_values;
    const RentalFormValues m_initial;
    QStringList m_coverPaths;
    FormDirtyTracker m_dirty;
    AuthorSearchField *m_author = nullptr;
    KiruTextField *m_title = nullptr;
    CategoryDropdown *m_categoryBox = nullptr;
    ListingOptionDropdown *m_conditionBox = nullptr;
    ListingDropdown *m_languageBox = nullptr;
    KiruTextField *m_bookValue = nullptr;
    KiruTextField *m_dailyRate = nullptr;
    KiruTextField *m_copies = nullptr;
    ListingDropdown *m_cityBox = nullptr;
    KiruTextField *m_address = nullptr;
    KiruTextField *m_edition = nullptr;
    KiruTextField *m_year = nullptr;
    KiruTextField *m_description = nullptr;
    CoverImagePicker *m_cover = nullptr;
};

} // namespace kiru
