#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/form_page_frame.h"
#include "features/rentals/presentation/pages/rental_form_fields.h"
#include "features/rentals/presentation/states/rental_form_bloc.h"

namespace kiru {

class RentalFormFields;
class StatusBody;

// The rental offer form: a new offer ("/rentals/create", no id) or the
// changes to one ("/rentals/<id>/edit"). An offer to edit is loaded first
// and the form is built filled. A save closes the form with true and opens
// the offer; a refusal keeps every entry. Leaving with changes, or while
// saving, asks first.
class RentalFormPage : public FormPageFrame {
    Q_OBJECT
public:
    explicit RentalFormPage(std::optional<int> id, QWidget *parent = nullptr);
    ~RentalFormPage() override;

    RentalFormBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    // Null until the offer to edit has loaded.
    RentalFormFields *fields() const { return m_fields; }
    bool isDirty() const override;
    bool isSending() const override;
    void submit();
    QCoro::Task<> loadExisting();

private:
    void showForm(const RentalFormValues &values);
    void follow() override;

    std::optional<int> m_id;
    bool m_editMode;
    std::shared_ptr<RentalFormBloc> m_bloc;
    StatusBody *m_status;
    QPointer<RentalFormFields> m_fields;
    RentalFormStatus m_seenStatus = RentalFormStatus::initial;
    std::optional<QString> m_seenError;
    bool m_successHandled = false;
};

} // namespace kiru
