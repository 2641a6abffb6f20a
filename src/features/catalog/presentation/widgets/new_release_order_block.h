#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "features/catalog/domain/entities/catalog_entities.h"

class QLabel;
class QPushButton;

namespace kiru {

class AccountSession;
class FormSubmitBar;
class KiruTextField;

// The order block of a new release, by the sign-in state: the sign-in
// prompt, the "Place order" invitation, the delivery form of a signed copy,
// or the banner once an order went through. The page feeds it the order
// state and sends what it submits.
class NewReleaseOrderBlock : public QWidget {
    Q_OBJECT
public:
    enum class Mode { signIn, invite, form, placed };

    // `onSubmit` gets the delivery details of a valid form.
    NewReleaseOrderBlock(int releaseId, std::function<void(NewReleaseOrderParams)> onSubmit, QWidget *parent = nullptr);

    // The order state of the page's holder.
    void setOrderState(bool placingOrder, bool orderPlaced, const std::optional<QString> &orderMessage);
    // Closes the form (the typed texts stay).
    void closeForm();

    Mode mode() const { return m_mode; }
    KiruTextField *field(const QString &objectName) const;
    FormSubmitBar *submitBar() const { return m_submit; }
    QPushButton *cancelButton() const { return m_cancel; }

    static NewReleaseOrderParams paramsFrom(int releaseId, const QString &name, const QString &phone,
                                            const QString &city, const QString &address, const QString &email,
                                            const QString &instructions);

private:
    QWidget *buildPrompt(const QString &text, const QString &label, char16_t icon, const QString &objectName,
                         std::function<void()> onPressed);
    QWidget *buildForm();
    void prefill();
    void submit();
    void refresh();

    int m_releaseId;
    std::function<void(NewReleaseOrderParams)> m_onSubmit;
    QPointer<AccountSession> m_session;
    QWidget *m_signIn = nullptr;
    QWidget *m_invite = nullptr;
    QWidget *m_form = nullptr;
    QWidget *m_placedHolder = nullptr;
    KiruTextField *m_name = nullptr;
    KiruTextField *m_phone = nullptr;
    KiruTextField *m_email = nullptr;
    KiruTextField *m_city = nullptr;
    KiruTextField *m_address = nullptr;
    KiruTextField *m_instructions = nullptr;
    FormSubmitBar *m_submit = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_formOpen = false;
    bool m_placingOrder = false;
    bool m_orderPlaced = false;
    std::optional<QString> m_orderMessage;
    Mode m_mode = Mode::signIn;
};

} // namespace kiru
