/*
 * Shows one of four views for ordering a new release and hands a valid delivery form to the owner.
 * The constructor builds the views once; afterwards clicks, session changes and setOrderState()
 * change the state and end in refresh(), which works out the mode and shows the matching view.
 * submit() only passes the details out through m_onSubmit, and the outcome comes back through
 * setOrderState().
 */
#include "features/catalog/presentation/widgets/new_release_order_block.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/navigation_helpers.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/validating_field.h"
#include "features/catalog/presentation/widgets/catalog_list_row.h"

namespace kiru {

namespace {

constexpr int kOrderButtonHeight = 48;

// A required field without a validator of its own gets the general "required" check. A validator
// that is passed in is used alone, as for the phone number, and an optional field without one gets
// none.
KiruTextField *orderField(const QString &label, const QString &objectName, bool required, int lines,
                          KeyboardType keyboard, FieldValidator validator = {}, const QString &hint = {})
{
    // The label is captured by value because the validator lives on in the field after this call
    // has returned.
    if (required && !validator)
        validator = [label](const QString &text) { return FormValidators::required(text, label); };
    // Designated initializers must follow the order in which the members are declared, so a new
    // one has to go in its matching place.
    auto *field = new KiruTextField({.label = label,
                                     .hint = hint,
                                     .required = required,
                                     .keyboardType = keyboard,
                                     .maxLines = lines,
                                     .validator = std::move(validator)});
    field->setObjectName(objectName);
    return field;
}

} // namespace

// Trims each text, so " Adama " becomes "Adama" and a text of spaces becomes empty. The values
// fill the struct by position and six of them are strings, so two swapped ones would still
// compile.
NewReleaseOrderParams NewReleaseOrderBlock::paramsFrom(int releaseId, const QString &name, const QString &phone,
                                                       const QString &city, const QString &address,
                                                       const QString &email, const QString &instructions)
{
    return {releaseId,         name.trimmed(),  phone.trimmed(),       city.trimmed(),
            address.trimmed(), email.trimmed(), instructions.trimmed()};
}

NewReleaseOrderBlock::NewReleaseOrderBlock(int releaseId, std::function<void(NewReleaseOrderParams)> onSubmit,
                                           QWidget *parent)
    : QWidget(parent), m_releaseId(releaseId), m_onSubmit(std::move(onSubmit))
{
    setObjectName(QStringLiteral("newReleaseOrderBlock"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    // The route carries the release's id, so release 12 opens "/new-released/12".
    m_signIn = buildPrompt(QStringLiteral("Sign in to request a signed copy of this new release. You will submit "
                                          "delivery details; our team confirms pricing by phone."),
                           QStringLiteral("Sign in to place order"), Glyph::kUnlock, QStringLiteral("orderSignIn"),
                           [this] { openAuthedRoute(this, QStringLiteral("/new-released/%1").arg(m_releaseId)); });
    m_invite = buildPrompt(QStringLiteral("Ready to order? Submit your delivery details in the app. We will confirm "
                                          "the quote and follow up by phone or in Notifications."),
                           QStringLiteral("Place order"), Glyph::kShoppingBag, QStringLiteral("orderOpenForm"), [this] {
                               // The flag alone does not show the form: refresh() turns it into
                               // Mode::form only while the user is signed in and no order is
                               // placed.
                               m_formOpen = true;
                               refresh();
                           });
    m_form = buildForm();
    // The holder starts empty, since the banner's message is not known before an order has gone
    // through; refresh() fills it.
    m_placedHolder = new QWidget;
    auto *placed = new QVBoxLayout(m_placedHolder);
    placed->setContentsMargins(0, 0, 0, 0);
    for (QWidget *view : {m_signIn, m_invite, m_form, m_placedHolder})
        column->addWidget(view);

    // The session is optional. Without one m_session stays null and the block remains at the
    // sign-in prompt. The QPointer does not keep the session alive, but turns null if it is
    // destroyed.
    if (appServices().isRegistered<AccountSession>()) {
        m_session = appServices().get<AccountSession>().get();
        connect(m_session, &AccountSession::changed, this, &NewReleaseOrderBlock::refresh);
    }
    // Both calls use the form's fields and the four views, so they have to come after the building
    // above.
    prefill();
    refresh();
}

// Searches the form at any depth, so it also finds fields nested in the section card. An unknown
// name gives null.
KiruTextField *NewReleaseOrderBlock::field(const QString &objectName) const
{
    return m_form->findChild<KiruTextField *>(objectName);
}

// The object name goes to the button, and the text gets the same name with "Text" added:
// "orderSignIn" and "orderSignInText".
QWidget *NewReleaseOrderBlock::buildPrompt(const QString &text, const QString &label, char16_t icon,
                                           const QString &objectName, std::function<void()> onPressed)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kMd);
    column->addWidget(
        catalogCardText(text, openSansBody(AppColors::color(AppColors::kSlate)), objectName + QStringLiteral("Text")));
    auto *button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setProperty("kiruVariant", QStringLiteral("primary"));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(kOrderButtonHeight);
    button->setIcon(AppIcons::glyphIcon(icon, 16, QColor(Qt::white)));
    // Having this block as the context ends the connection when the block is destroyed, so the
    // callback cannot run on a dead object.
    connect(button, &QPushButton::clicked, this, std::move(onPressed));
    column->addWidget(button);
    return box;
}

// Sets the field, submit and cancel members that prefill(), submit() and refresh() use without a
// null check, so it must run before them.
QWidget *NewReleaseOrderBlock::buildForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("newReleaseOrderForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kMd);

    m_name = orderField(QStringLiteral("Full name"), QStringLiteral("orderName"), true, 1, KeyboardType::text);
    m_phone = orderField(QStringLiteral("Phone number"), QStringLiteral("orderPhone"), true, 1, KeyboardType::phone,
                         [](const QString &text) { return FormValidators::phone(text); });
    m_email = orderField(QStringLiteral("Email"), QStringLiteral("orderEmail"), false, 1, KeyboardType::email);
    m_city = orderField(QStringLiteral("City"), QStringLiteral("orderCity"), true, 1, KeyboardType::text);
    m_address =
        orderField(QStringLiteral("Delivery address"), QStringLiteral("orderAddress"), true, 3, KeyboardType::text);
    m_instructions = orderField(QStringLiteral("Special instructions"), QStringLiteral("orderInstructions"), false, 3,
                                KeyboardType::text, {}, QStringLiteral("Signing, personalization, etc."));
    column->addWidget(
        new FormSectionCard(QStringLiteral("Delivery details"),
                            QStringLiteral("Single copy per order. Pricing is confirmed after you submit."),
                            Glyph::kTruck, {m_name, m_phone, m_email, m_city, m_address, m_instructions}));

    m_submit = new FormSubmitBar(QStringLiteral("Submit order"), Glyph::kCheck, QStringLiteral("Placing order…"),
                                 [this] { submit(); });
    m_submit->setObjectName(QStringLiteral("orderSubmit"));
    column->addWidget(m_submit);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_cancel->setObjectName(QStringLiteral("orderCancel"));
    m_cancel->setProperty("kiruVariant", QStringLiteral("text"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    connect(m_cancel, &QPushButton::clicked, this, &NewReleaseOrderBlock::closeForm);
    column->addWidget(m_cancel, 0, Qt::AlignHCenter);
    return form;
}

// Only the constructor calls this, so a later session change does not overwrite what was typed.
// Without a session or an account the fields stay empty; city and address are left to the user.
void NewReleaseOrderBlock::prefill()
{
    // The local shared pointer keeps the account summary alive while its values are copied, even
    // if the session replaces it.
    const std::shared_ptr<const AccountSummary> account = m_session ? m_session->account() : nullptr;
    if (!account)
        return;
    m_name->setText(account->fullName);
    m_email->setText(account->email);
    // The phone is optional in the account, and the field is left alone when there is none.
    if (account->phone)
        m_phone->setText(*account->phone);
}

// An invalid form stops here and nothing is sent on. After a valid one the form stays open until
// setOrderState() reports a change. The owner must have passed a callable, as calling an empty
// std::function throws.
void NewReleaseOrderBlock::submit()
{
    if (!validateForm(m_form))
        return;
    m_onSubmit(paramsFrom(m_releaseId, m_name->text(), m_phone->text(), m_city->text(), m_address->text(),
                          m_email->text(), m_instructions->text()));
}

void NewReleaseOrderBlock::closeForm()
{
    // The form is only hidden, never rebuilt, which is why its texts are still there when it opens
    // again.
    m_formOpen = false;
    refresh();
}

void NewReleaseOrderBlock::setOrderState(bool placingOrder, bool orderPlaced,
                                         const std::optional<QString> &orderMessage)
{
    // The three values are stored before the single refresh, so the view is never worked out from
    // a mix of old and new state.
    m_placingOrder = placingOrder;
    m_orderPlaced = orderPlaced;
    m_orderMessage = orderMessage;
    refresh();
}

// Works out the view from the whole state, so it can be called after any change.
void NewReleaseOrderBlock::refresh()
{
    m_submit->setBusy(m_placingOrder);
    m_cancel->setEnabled(!m_placingOrder);
    Mode next = Mode::signIn;
    // Signing in comes first, then a placed order, then the open form. Signing out with the form
    // open shows the prompt, and signing in again returns to the form, because m_formOpen is kept.
    if (m_session && m_session->isSignedIn())
        next = m_orderPlaced ? Mode::placed : m_formOpen ? Mode::form : Mode::invite;
    // The banner is built at the first refresh in the placed mode and then kept, so its text is
    // the message held at that moment, or the default when there is none.
    if (next == Mode::placed && m_placedHolder->layout()->isEmpty()) {
        auto *banner = new FormHintBanner(
            m_orderMessage.value_or(QStringLiteral("Your order has been placed. We will follow up soon.")),
            Glyph::kCheckCircle, AppColors::color(AppColors::kSuccessGreen));
        banner->setObjectName(QStringLiteral("orderPlacedBanner"));
        m_placedHolder->layout()->addWidget(banner);
    }
    m_mode = next;
    QWidget *shown = next == Mode::signIn   ? m_signIn
                     : next == Mode::invite ? m_invite
                     : next == Mode::form   ? m_form
                                            : m_placedHolder;
    // Only the view on show is laid out, so the block is as tall as that
    // view (a stacked widget's height for a width is its tallest view's).
    for (QWidget *view : {m_signIn, m_invite, m_form, m_placedHolder})
        view->setVisible(view == shown);
    // Tells the parent layout that the preferred size has changed with the view.
    updateGeometry();
}

} // namespace kiru

#include "moc_new_release_order_block.cpp"
