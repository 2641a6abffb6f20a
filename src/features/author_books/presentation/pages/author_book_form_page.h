#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/form_dirty_tracker.h"
#include "core/widgets/forms/form_page_frame.h"
#include "features/author_books/domain/entities/author_book_entity.h"
#include "features/author_books/domain/entities/author_book_form_params.h"
#include "features/author_books/presentation/states/author_book_form_state.h"

namespace kiru {

class AuthorBookFormBloc;
class CategoryDropdown;
class FormSectionCard;
class KiruCheckboxField;
class KiruTextField;
class ListingDropdown;
class StatusBody;

// Adds a book to the signed-in author's catalogue, or edits one (a book id
// of at least 1). Pushed as a page over its opener; closes with true after a
// save. Leaving with unsaved changes, or during a save, asks first.
class AuthorBookFormPage : public FormPageFrame {
    Q_OBJECT
public:
    explicit AuthorBookFormPage(std::optional<int> bookId = std::nullopt, QWidget *parent = nullptr);
    ~AuthorBookFormPage() override;

    bool isEdit() const { return m_isEdit; }
    AuthorBookFormBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    // The form, once it is on show (null while a book loads or after its
    // load failed).
    QWidget *form() const { return m_form; }
    KiruTextField *titleField() const { return m_title; }
    KiruTextField *yearField() const { return m_year; }
    KiruTextField *priceField() const { return m_price; }
    CategoryDropdown *categoryField() const { return m_categoryBox; }
    ListingDropdown *languageField() const { return m_languageBox; }
    KiruCheckboxField *rareField() const { return m_rareBox; }
    KiruCheckboxField *newReleaseField() const { return m_newReleaseBox; }
    CoverImagePicker *coverPicker() const { return m_picker; }

    bool isDirty() const override;
    bool isSending() const override;
    // The price as the form shows a loaded one: two decimals when above 0,
    // else empty.
    static QString priceText(double listPrice);

private:
    struct Choices {
        std::optional<QString> category;
        QString language = QStringLiteral("English");
        bool rare = false;
        bool newRelease = false;

        bool operator==(const Choices &) const = default;
    };

    void follow() override;
    void render();
    void buildForm();
    void rebuildCoverPicker();
    void prefillFrom(const AuthorBookEntity &book);
    void submit();

    std::optional<int> m_bookId;
    bool m_isEdit;
    std::shared_ptr<AuthorBookFormBloc> m_bloc;
    StatusBody *m_status;
    AuthorBookFormSubmitStatus m_seenSubmit = AuthorBookFormSubmitStatus::idle;
    bool m_prefilled = false;
    bool m_done = false;

    Choices m_choices;
    Choices m_baselines;
    std::optional<QString> m_version;
    std::optional<QString> m_pickedPath;
    std::optional<QString> m_currentCoverUrl;

    QPointer<QWidget> m_form;
    KiruTextField *m_title = nullptr;
    KiruTextField *m_year = nullptr;
    KiruTextField *m_price = nullptr;
    CategoryDropdown *m_categoryBox = nullptr;
    ListingDropdown *m_languageBox = nullptr;
    KiruCheckboxField *m_rareBox = nullptr;
    KiruCheckboxField *m_newReleaseBox = nullptr;
    FormSectionCard *m_details = nullptr;
    QPointer<CoverImagePicker> m_picker;
    FormDirtyTracker m_dirty;
};

// Pushes the form over the page holding `from` and finishes with whether the
// user saved (the opener reloads what it shows on true).
QCoro::Task<bool> openAuthorBookForm(QWidget *from, std::optional<int> bookId = std::nullopt);

} // namespace kiru
