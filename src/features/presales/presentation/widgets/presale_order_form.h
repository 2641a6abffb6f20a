#pragma once

#include <QWidget>

#include "core/widgets/forms/form_dirty_tracker.h"
#include "features/presales/domain/entities/presale_entities.h"

class QLabel;
class QToolButton;

namespace kiru {

class KiruCheckboxField;
class KiruTextField;
class PresaleActionButton;

// The buyer's order on an open presale: the quantity (1 to 10), the
// recipient, phone and shipping address, and the buyer terms box, above
// "Place order". The page decides what a press does.
class PresaleOrderForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxQuantity = 10;

    explicit PresaleOrderForm(QWidget *parent = nullptr);

    int quantity() const { return m_quantity; }
    bool termsTicked() const;
    // The order as the form stands, its texts trimmed.
    PlaceOrderParams params(int presaleId) const;
    // Shows every field's error; whether all fields are valid.
    bool validate();
    // Text in a field, a quantity other than 1 or the box ticked.
    bool isDirty() const;
    // While an order is placed: the button reads "Placing order…" and
    // neither it nor the quantity can be used.
    void setPlacing(bool placing);

    KiruTextField *nameField() const { return m_name; }
    KiruTextField *phoneField() const { return m_phone; }
    KiruTextField *addressField() const { return m_address; }
    KiruCheckboxField *termsField() const { return m_terms; }
    QToolButton *minusButton() const { return m_minus; }
    QToolButton *plusButton() const { return m_plus; }
    PresaleActionButton *submitButton() const { return m_submit; }

Q_SIGNALS:
    // Anything the leave guard reads changed.
    void edited();
    void submitRequested();

private:
    QWidget *quantityRow();
    void stepQuantity(int step);
    void refreshQuantity();

    int m_quantity = 1;
    bool m_placing = false;
    QToolButton *m_minus = nullptr;
    QToolButton *m_plus = nullptr;
    QLabel *m_quantityText = nullptr;
    KiruTextField *m_name = nullptr;
    KiruTextField *m_phone = nullptr;
    KiruTextField *m_address = nullptr;
    KiruCheckboxField *m_terms = nullptr;
    PresaleActionButton *m_submit = nullptr;
    FormDirtyTracker m_dirty;
};

} // namespace kiru
