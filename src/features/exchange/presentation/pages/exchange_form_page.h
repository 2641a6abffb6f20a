#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/form_dirty_tracker.h"
#include "core/widgets/forms/form_page_frame.h"
#include "features/exchange/domain/entities/exchange_entities.h"
#include "features/exchange/presentation/states/exchange_form_bloc.h"

class QVBoxLayout;

namespace kiru {

struct AuthorCatalogBookEntity;
class AuthorSearchField;
class CategoryDropdown;
class CoverImagePicker;
class KiruCheckboxField;
class KiruTextField;
class ListingDropdown;
class ListingOptionDropdown;

// Listing a new swap: the book offered (found through its author or typed
// in), where it can be picked up, up to five photos and the book wanted in
// return. Publishing closes the form and opens the new swap. A refusal, or a
// photo that can no longer be read, keeps everything entered. Leaving with
// text entered, a photo, an author or a category chosen, or while
// publishing, asks first.
class ExchangeFormPage : public FormPageFrame {
    Q_OBJECT
public:
    explicit ExchangeFormPage(QWidget *parent = nullptr);
    ~ExchangeFormPage() override;

    static constexpr int kMaxPhotos = 5;

    ExchangeFormBloc &bloc() const { return *m_bloc; }
    AuthorSearchField *authorField() const { return m_author; }
    AuthorSearchField *wantedAuthorField() const { return m_wantedAuthor; }
    KiruTextField *titleField() const { return m_title; }
    KiruTextField *editionField() const { return m_edition; }
    KiruTextField *yearField() const { return m_year; }
    KiruTextField *areaField() const { return m_area; }
    KiruTextField *descriptionField() const { return m_description; }
    KiruTextField *wantedTitleField() const { return m_wantedTitle; }
    KiruTextField *matchNotesField() const { return m_matchNotes; }
    CategoryDropdown *categoryField() const { return m_categoryBox; }
    CategoryDropdown *wantedCategoryField() const { return m_wantedCategoryBox; }
    ListingOptionDropdown *conditionField() const { return m_conditionBox; }
    ListingDropdown *languageField() const { return m_languageBox; }
    ListingDropdown *cityField() const { return m_cityBox; }
    KiruCheckboxField *flexibleField() const { return m_flexibleBox; }
    CoverImagePicker *photoPicker() const { return m_photos; }
    QString language() const { return m_language; }

    bool isDirty() const override;
    bool isSending() const override;
    // Checks the form and publishes it; does nothing while publishing.
    void save();
    // What the form sends, from its values and the prepared photos.
    CreateExchangeParams params(QList<CreateExchangePhoto> photos) const;
    // The language a catalogue book's language is shown as: one of the
    // form's languages unchanged, any other as "Other".
    static QString formLanguage(const QString &bookLanguage);

private:
    QCoro::Task<> submitWithPhotos();
    void buildForm(QVBoxLayout *column);
    void addOfferedBookSection(QVBoxLayout *column);
    void addWantedBookSection(QVBoxLayout *column);
    void applyCatalogBook(const AuthorCatalogBookEntity &book);
    void follow() override;

    std::shared_ptr<ExchangeFormBloc> m_bloc;
    AuthorSearchField *m_author = nullptr;
    AuthorSearchField *m_wantedAuthor = nullptr;
    KiruTextField *m_title = nullptr;
    KiruTextField *m_edition = nullptr;
    KiruTextField *m_year = nullptr;
    KiruTextField *m_area = nullptr;
    KiruTextField *m_description = nullptr;
    KiruTextField *m_wantedTitle = nullptr;
    KiruTextField *m_matchNotes = nullptr;
    CategoryDropdown *m_categoryBox = nullptr;
    CategoryDropdown *m_wantedCategoryBox = nullptr;
    ListingOptionDropdown *m_conditionBox = nullptr;
    ListingDropdown *m_languageBox = nullptr;
    ListingDropdown *m_cityBox = nullptr;
    KiruCheckboxField *m_flexibleBox = nullptr;
    CoverImagePicker *m_photos = nullptr;
    bool m_preparingPhotos = false;
    FormDirtyTracker m_dirty;

    std::optional<int> m_authorId;
    QString m_authorName;
    std::optional<QString> m_category;
    QString m_condition = QStringLiteral("good");
    QString m_language = QStringLiteral("English");
    QString m_city = QStringLiteral("Addis Ababa");
    QStringList m_coverPaths;
    QString m_wantedAuthorName;
    std::optional<QString> m_wantedCategory;
    bool m_flexible = true;
    ExchangeFormStatus m_seenStatus = ExchangeFormStatus::initial;
    bool m_done = false;
};

} // namespace kiru
