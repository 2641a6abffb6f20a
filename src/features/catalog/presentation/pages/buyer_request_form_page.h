#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "core/widgets/forms/form_dirty_tracker.h"
#include "core/widgets/forms/form_page_frame.h"
#include "features/catalog/presentation/states/buyer_request_form_bloc.h"

namespace kiru {

struct AuthorCatalogBookEntity;
class AuthorSearchField;
class CategoryDropdown;
class KiruCheckboxField;
class KiruTextField;
class ListingDropdown;
class ListingOptionDropdown;

// Posting a buyer request: the book wanted, the most the buyer pays, where
// and for how long. Closes with true once the web service accepted it; a
// refusal keeps everything entered. Leaving with text entered, an author or
// a category chosen, or while posting, asks first.
class BuyerRequestFormPage : public FormPageFrame {
    Q_OBJECT
public:
    explicit BuyerRequestFormPage(QWidget *parent = nullptr);
    ~BuyerRequestFormPage() override;

    BuyerRequestFormBloc &bloc() const { return *m_bloc; }
    AuthorSearchField *authorField() const { return m_author; }
    KiruTextField *titleField() const { return m_title; }
    KiruTextField *priceField() const { return m_price; }
    KiruTextField *areaField() const { return m_area; }
    KiruTextField *notesField() const { return m_notes; }
    CategoryDropdown *categoryField() const { return m_categoryBox; }
    ListingOptionDropdown *conditionField() const { return m_conditionBox; }
    ListingDropdown *languageField() const { return m_languageBox; }
    ListingDropdown *cityField() const { return m_cityBox; }
    ListingOptionDropdown *expiryField() const { return m_expiryBox; }
    KiruCheckboxField *negotiableField() const { return m_negotiableBox; }
    QString authorText() const { return m_authorText; }
    QString language() const { return m_language; }

    bool isDirty() const override;
    bool isSending() const override;
    // Checks the form and posts it; does nothing while a post is under way.
    void save();
    // The language a catalogue book's language is shown as.
    static QString requestLanguage(const QString &bookLanguage);

private:
    void buildForm(QVBoxLayout *column);
    void applyCatalogBook(const AuthorCatalogBookEntity &book);
    void follow() override;

    std::shared_ptr<BuyerRequestFormBloc> m_bloc;
    AuthorSearchField *m_author = nullptr;
    KiruTextField *m_title = nullptr;
    KiruTextField *m_price = nullptr;
    KiruTextField *m_area = nullptr;
    KiruTextField *m_notes = nullptr;
    CategoryDropdown *m_categoryBox = nullptr;
    ListingOptionDropdown *m_conditionBox = nullptr;
    ListingDropdown *m_languageBox = nullptr;
    ListingDropdown *m_cityBox = nullptr;
    ListingOptionDropdown *m_expiryBox = nullptr;
    KiruCheckboxField *m_negotiableBox = nullptr;
    FormDirtyTracker m_dirty;

    QString m_authorText;
    std::optional<QString> m_category;
    QString m_city = QStringLiteral("Addis Ababa");
    QString m_condition = QStringLiteral("any");
    QString m_language = QStringLiteral("English");
    QString m_expiry = QStringLiteral("30");
    bool m_negotiable = true;
    BuyerRequestFormStatus m_seenStatus = BuyerRequestFormStatus::Initial;
    bool m_done = false;
};

} // namespace kiru
