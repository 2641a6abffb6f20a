/*
 * A form with a method dropdown and a details field, built on AccountFormPage. Edits to either one
 * call refreshGuard(), and isDirty() answers from two sources: the tracker for the text and a
 * comparison of m_method with m_initialMethod for the dropdown. save() hands both values to the
 * bloc, and onSaved() makes them the new starting point.
 */
#include "features/profile/presentation/pages/payout_methods_page.h"

#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/snack_bar.h"

namespace kiru {

namespace {
// Must be one of methods(). It fills both m_method and m_initialMethod, so a new page starts with
// no change to save.
const QString kStartMethod = QStringLiteral("Telebirr");
} // namespace

QStringList PayoutMethodsPage::methods()
{
    return {QStringLiteral("Telebirr"),   QStringLiteral("CBE"),         QStringLiteral("Bank of Abyssinia"),
            QStringLiteral("Awash Bank"), QStringLiteral("Dashen Bank"), QStringLiteral("M-Pesa")};
}

// Ignores case, and treats whatever is not one of the two mobile-money names as a bank: "TELEBIRR"
// gets the mobile text, "CBE" the bank text. A new mobile-money method in methods() has to be
// added here too.
QString PayoutMethodsPage::detailsHelper(const QString &method)
{
    const QString lower = method.toLower();
    if (lower == QLatin1String("telebirr") || lower == QLatin1String("m-pesa"))
        return QStringLiteral("Mobile-money number and the name registered on it");
    return QStringLiteral("Bank account number and the name on the account");
}

// The static cast of holder() is not checked at run time: it relies on the base being given a
// PayoutMethodsBloc in this same initializer list, so the two types must change together.
PayoutMethodsPage::PayoutMethodsPage(QWidget *parent)
    : AccountFormPage(QStringLiteral("Payout methods"),
                      {QStringLiteral("Save payout method"), Glyph::kSave, QStringLiteral("Saving…")},
                      appServices().get<PayoutMethodsBloc>(), parent),
      m_bloc(std::static_pointer_cast<PayoutMethodsBloc>(holder())), m_method(kStartMethod),
      m_initialMethod(kStartMethod)
{
    setObjectName(QStringLiteral("payoutMethodsPage"));
    column()->addWidget(new FormHintBanner(QStringLiteral("Where rental earnings and refunds are sent. Double-check "
                                                          "the account details — payouts cannot be reversed."),
                                           Glyph::kMoney));

    m_methodField = new ListingDropdown(QStringLiteral("Method"), m_method, methods(), true,
                                        [this](const QString &method) { chooseMethod(method); });
    m_methodField->setObjectName(QStringLiteral("payoutMethodField"));
    m_details = new KiruTextField({.label = QStringLiteral("Account / phone details"),
                                   .helper = detailsHelper(m_method),
                                   .required = true,
                                   .maxLines = 3,
                                   .textCapitalization = TextCapitalization::sentences});
    m_details->setObjectName(QStringLiteral("payoutDetailsField"));
    column()->addWidget(new FormSectionCard(QStringLiteral("Payout account"), std::nullopt, Glyph::kCreditCard,
                                            {m_methodField, m_details}));
    column()->addStretch();

    // The snapshot is taken once the field exists, so its empty text is the clean state. The
    // dropdown is not in the tracker; chooseMethod() and isDirty() look after it.
    m_dirty = FormDirtyTracker({m_details});
    m_dirty.snapshot();
    connect(m_details, &KiruTextField::textChanged, this, &PayoutMethodsPage::refreshGuard);
    refreshGuard();
}

void PayoutMethodsPage::chooseMethod(const QString &method)
{
    // An empty choice is ignored, so m_method always holds the last real method and save() never
    // sends a blank one.
    if (method.isEmpty())
        return;
    m_method = method;
    m_details->setHelper(detailsHelper(method));
    refreshGuard();
}

// Compares values, not edits: going from Telebirr to CBE and back to Telebirr leaves the form
// clean if the details are unchanged.
bool PayoutMethodsPage::isDirty() const
{
    return m_dirty.isDirty() || m_method != m_initialMethod;
}

void PayoutMethodsPage::save()
{
    // With an invalid field nothing reaches the bloc. The details are trimmed only in what is
    // sent; the field keeps its text.
    if (!validateFields())
        return;
    m_bloc->add(PayoutMethodsSubmitRequested{SavePayoutParams{m_method, m_details->text().trimmed()}});
}

// Moves the clean state to what is now in the form. After CBE is saved, m_initialMethod is CBE,
// and choosing Telebirr again counts as a change.
void PayoutMethodsPage::onSaved(const SubmitFormState &state)
{
    m_initialMethod = m_method;
    m_dirty.snapshot();
    showSnackBar(this, state.successMessage.value_or(QStringLiteral("Payout method saved")));
}

} // namespace kiru

#include "moc_payout_methods_page.cpp"
