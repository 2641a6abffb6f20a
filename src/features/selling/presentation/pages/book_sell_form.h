#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/form_dirty_tracker.h"
#include "features/books/domain/entities/book_entity.h"
#include "features/selling/domain/entities/sell_book_params.h"

class QVBoxLayout;

namespace kiru {

struct AccountSummary;
struct AuthorCatalogBookEntity;
class AuthorCreditRoleField;
class AuthorSearchField;
class CategoryDropdown;
class FormSectionCard;
class KiruCheckboxField;
class KiruTextField;
class ListingDropdown;
class ListingOptionDropdown;

// The fields of the sell form, in their section cards, with the values the
// form keeps besides its text fields (the picked author, the drop-downs, the
// photos) and the clean state they are compared with. In edit mode it
// starts from the listing to edit and is clean.
class BookSellForm : public QWidget {
    Q_OBJECT
public:
    BookSellForm(bool isEdit, const std::optional<BookEntity> &book, QWidget *parent = nullptr);

    // Fills city and area from the user's profile, once and only in create
    // mode; true when it ran. The form is clean afterwards.
    bool prefillFromProfile(const AccountSummary &user);
    bool isPrefilled() const { return m_prefilled; }

    bool isDirty() const;
    void setSaving(bool saving);

    // The listing to save, or nothing after telling the user what to fix
    // (the fields show their errors; the first problem of the form shows in
    // a snack bar).
    std::optional<SellBookParams> submission(std::optional<int> editId);

    // The language a listing's language is shown as: one of the form's
    // languages, "Other" for any other text, "English" when there is none.
    static QString formLanguage(const std::optional<QString> &language);
    // A price as the form shows it: its shortest exact decimal, empty when
    // not above 0.
    static QString priceText(double price);

    KiruTextField *titleField() const { return m_title; }
    KiruTextField *priceField() const { return m_price; }
    KiruTextField *editionField() const { return m_edition; }
    KiruTextField *yearField() const { return m_year; }
    KiruTextField *areaField() const { return m_area; }
    KiruTextField *descriptionField() const { return m_description; }
    ListingOptionDropdown *conditionField() const { return m_conditionBox; }
    ListingDropdown *cityField() const { return m_cityBox; }
    ListingDropdown *languageField() const { return m_languageBox; }
    CategoryDropdown *categoryField() const { return m_categoryBox; }
    KiruCheckboxField *negotiableField() const { return m_negotiableBox; }
    AuthorSearchField *authorField() const { return m_author; }
    CoverImagePicker *coverPicker() const { return m_picker; }
    const QStringList &images() const { return m_images; }

Q_SIGNALS:
    // Any value changed (the page refreshes its leave guard).
    void changed();

private:
    struct Baselines {
        std::optional<int> authorId;
        QString authorName;
        bool translator = false;
        std::optional<QString> category;
        std::optional<QString> condition;
        std::optional<QString> city;
        QString language = QStringLiteral("English");
        bool negotiable = false;

        bool operator==(const Baselines &) const = default;
    };

    void fillFromBook(const BookEntity &book);
    void build();
    void rebuildCoverPicker();
    void applyCatalogBook(const AuthorCatalogBookEntity &book);
    void setLanguage(const QString &language);
    void refreshPriceHelp();
    Baselines current() const;
    void markClean();

    bool m_isEdit;
    bool m_prefilled = false;
    bool m_saving = false;

    std::optional<int> m_authorId;
    QString m_authorName;
    bool m_translator = false;
    std::optional<QString> m_category;
    std::optional<QString> m_condition;
    std::optional<QString> m_city;
    QString m_language = QStringLiteral("English");
    bool m_negotiable = false;
    QStringList m_images;
    std::optional<QString> m_catalogCoverUrl;
    Baselines m_baselines;

    // The starting texts of the six text fields, set before they exist.
    QString m_startTitle, m_startEdition, m_startYear, m_startPrice, m_startArea, m_startDescription;

    KiruTextField *m_title = nullptr;
    KiruTextField *m_edition = nullptr;
    KiruTextField *m_year = nullptr;
    KiruTextField *m_price = nullptr;
    KiruTextField *m_area = nullptr;
    KiruTextField *m_description = nullptr;
    AuthorSearchField *m_author = nullptr;
    AuthorCreditRoleField *m_role = nullptr;
    CategoryDropdown *m_categoryBox = nullptr;
    ListingOptionDropdown *m_conditionBox = nullptr;
    ListingDropdown *m_languageBox = nullptr;
    ListingDropdown *m_cityBox = nullptr;
    KiruCheckboxField *m_negotiableBox = nullptr;
    FormSectionCard *m_photos = nullptr;
    QPointer<CoverImagePicker> m_picker;
    FormDirtyTracker m_dirty;
};

} // namespace kiru
