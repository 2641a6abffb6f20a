#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "core/widgets/forms/form_dirty_tracker.h"
#include "core/widgets/forms/form_page_frame.h"
#include "features/donations/domain/entities/donation_entity.h"

class QPushButton;

namespace kiru {

class DonateFormBloc;
class KiruTextField;
class ListingDropdown;
class PickupDateDialog;

// "Donate books": the donor's details (prefilled from the signed-in
// account) and what is given, sent as one request. A sent request closes
// the page with true; a refused one shows the service's message and keeps
// every field. Leaving with changes asks first.
class DonateBooksFormPage : public FormPageFrame {
    Q_OBJECT
public:
    explicit DonateBooksFormPage(QWidget *parent = nullptr);
    ~DonateBooksFormPage() override;

    DonateFormBloc &bloc() const { return *m_bloc; }
    void submit();
    // Opens the pickup date picker (today to 365 days ahead).
    void pickDate();
    void setPickupDate(const QDate &date);
    std::optional<QDate> pickupDate() const { return m_pickupDate; }
    QString condition() const { return m_condition; }
    void setCondition(const QString &condition);
    bool isDirty() const override;
    bool isSending() const override;
    // The request the fields make now.
    DonateBookParams params() const;

    // The number-of-books check: "Enter a number" or "Minimum 3 books".
    static std::optional<QString> checkBookCount(const QString &text);
    // The e-mail check: "Email is required" or "Enter a valid email".
    static std::optional<QString> checkEmail(const QString &text);

    KiruTextField *nameField() const { return m_name; }
    KiruTextField *emailField() const { return m_email; }
    KiruTextField *phoneField() const { return m_phone; }
    KiruTextField *cityField() const { return m_city; }
    KiruTextField *addressField() const { return m_address; }
    KiruTextField *booksField() const { return m_books; }
    KiruTextField *detailsField() const { return m_details; }
    KiruTextField *notesField() const { return m_notes; }
    ListingDropdown *conditionField() const { return m_conditionField; }
    QPushButton *dateButton() const { return m_dateButton; }

private:
    QWidget *buildDonorSection();
    QWidget *buildBooksSection();
    void prefill();
    void refresh();
    void follow() override;

    std::shared_ptr<DonateFormBloc> m_bloc;
    QWidget *m_form = nullptr;
    KiruTextField *m_name = nullptr;
    KiruTextField *m_email = nullptr;
    KiruTextField *m_phone = nullptr;
    KiruTextField *m_city = nullptr;
    KiruTextField *m_address = nullptr;
    KiruTextField *m_books = nullptr;
    KiruTextField *m_details = nullptr;
    KiruTextField *m_notes = nullptr;
    ListingDropdown *m_conditionField = nullptr;
    QPushButton *m_dateButton = nullptr;
    QPointer<PickupDateDialog> m_dateDialog;
    QString m_condition = QStringLiteral("Good");
    std::optional<QDate> m_pickupDate;
    bool m_prefilled = false;
    FormDirtyTracker m_dirty;
};

} // namespace kiru
