#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/form_dirty_tracker.h"
#include "core/widgets/forms/form_page_frame.h"

class QPushButton;

namespace kiru {

class DeliveryBloc;
class DeliveryBookRow;
class FormSectionCard;
class KiruTextField;

// The form in which the user asks for books to be delivered: the books
// (author and title each), the destination in Ethiopia or abroad, and the
// contact details, prefilled from the account. It sends through the delivery
// page's state holder (which it does not own) and calls `onSubmitted` once
// its own enquiry was accepted; the delivery page shows the messages.
class DeliveryRequestPage : public FormPageFrame {
    Q_OBJECT
public:
    DeliveryRequestPage(std::shared_ptr<DeliveryBloc> bloc, std::function<void()> onSubmitted,
                        QWidget *parent = nullptr);

    // Called once the form's own enquiry was accepted.
    void setOnSubmitted(std::function<void()> onSubmitted) { m_onSubmitted = std::move(onSubmitted); }
    // What the submit bar does: checks the form and sends it.
    QCoro::Task<> submit();
    void addBookRow();
    void removeBookRow(DeliveryBookRow *row);
    // "local" or "abroad"; choosing "local" empties the country.
    void setDestination(const QString &type);
    QString destination() const { return m_destination; }
    // Whether leaving would lose something the user entered.
    bool isDirty() const override;
    // Its enquiry is on its way, from this form or the delivery page.
    bool isSending() const override;

    QList<DeliveryBookRow *> rows() const;
    KiruTextField *nameField() const { return m_name; }
    KiruTextField *phoneField() const { return m_phone; }
    KiruTextField *emailField() const { return m_email; }
    KiruTextField *cityField() const { return m_city; }
    KiruTextField *countryField() const { return m_country; }
    KiruTextField *addressField() const { return m_address; }
    KiruTextField *postalCodeField() const { return m_postalCode; }
    KiruTextField *notesField() const { return m_notes; }
    QPushButton *localButton() const { return m_local; }
    QPushButton *abroadButton() const { return m_abroad; }

    // The e-mail check of the contact section.
    static std::optional<QString> checkEmail(const QString &text);

private:
    QWidget *buildBooksSection();
    QWidget *buildDestinationSection();
    QWidget *buildContactSection();
    void prefill();
    void renumberRows();

    std::shared_ptr<DeliveryBloc> m_bloc;
    std::function<void()> m_onSubmitted;
    QWidget *m_form = nullptr;
    KiruTextField *m_name = nullptr;
    KiruTextField *m_phone = nullptr;
    KiruTextField *m_email = nullptr;
    KiruTextField *m_city = nullptr;
    KiruTextField *m_country = nullptr;
    KiruTextField *m_address = nullptr;
    KiruTextField *m_postalCode = nullptr;
    KiruTextField *m_notes = nullptr;
    QPushButton *m_local = nullptr;
    QPushButton *m_abroad = nullptr;
    FormSectionCard *m_destinationSection = nullptr;
    QWidget *m_rowsBox = nullptr;
    QList<QPointer<DeliveryBookRow>> m_rows;
    QString m_destination = QStringLiteral("local");
    FormDirtyTracker m_dirty;
    bool m_sending = false;
};

} // namespace kiru
