/*
 * Collects what a buyer must give to order copies of a presale and reports edits and presses of
 * the order button by signal. The quantity lives in a member rather than in an input widget, so
 * changes to it go through stepQuantity, and refreshQuantity then brings the label and both step
 * buttons into line. The page is expected to answer submitRequested by calling validate and
 * termsTicked, reading params, and holding the form with setPlacing while the order is under way.
 * Nothing is sent from here.
 */
#include "features/presales/presentation/widgets/presale_order_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/validating_field.h"
#include "core/widgets/selectable_text_label.h"
#include "features/presales/presentation/widgets/presale_widgets.h"

namespace kiru {

namespace {

// The step buttons' style uses a border radius of 18, half of this size, which makes them round;
// change the two together.
constexpr int kStepButtonSize = 36;

// A round step button; `glyph` 0 draws `text` instead.
QToolButton *quantityStep(char16_t glyph, const QString &text, const QString &name, const QString &objectName)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(kStepButtonSize, kStepButtonSize);
    if (glyph)
        button->setIcon(AppIcons::glyphIcon(glyph, 14, AppColors::color(AppColors::kNavy)));
    else
        button->setText(text);
    // The selectors carry the object name, so `objectName` must be set on the button and be usable
    // as a style sheet identifier. The last rule sets only text properties and therefore leaves
    // the disabled background in force.
    button->setStyleSheet(
        QStringLiteral("QToolButton#%1 { background: white; border: 1px solid %2; border-radius: 18px; }"
                       " QToolButton#%1:disabled { background: %3; }"
                       " QToolButton#%1 { color: %4; font-size: 18px; font-weight: bold; }")
            .arg(objectName, AppColors::color(AppColors::kHairline).name(),
                 AppColors::color(AppColors::kPageBackground).name(), AppColors::color(AppColors::kNavy).name()));
    return button;
}

// `required` and the validator are separate settings, so each caller passes a validator that turns
// an empty text down itself.
KiruTextField *requiredField(const QString &label, const QString &objectName, int lines, KeyboardType keyboard,
                             FieldValidator validator)
{
    auto *field = new KiruTextField(
        {.label = label, .required = true, .keyboardType = keyboard, .maxLines = lines, .validator = validator});
    field->setObjectName(objectName);
    return field;
}

} // namespace

PresaleOrderForm::PresaleOrderForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("presaleOrderForm"));
    // Makes a validator for one label. The label is captured by copy because the validator runs
    // long after this constructor has returned.
    const auto requiredText = [](const QString &label) {
        return [label](const QString &text) { return FormValidators::required(text, label); };
    };
    m_name = requiredField(QStringLiteral("Recipient name"), QStringLiteral("presaleRecipient"), 1, KeyboardType::text,
                           requiredText(QStringLiteral("Recipient name")));
    m_phone = requiredField(QStringLiteral("Phone number"), QStringLiteral("presalePhone"), 1, KeyboardType::phone,
                            [](const QString &text) { return FormValidators::phone(text); });
    m_address = requiredField(QStringLiteral("Shipping address"), QStringLiteral("presaleAddress"), 2,
                              KeyboardType::text, requiredText(QStringLiteral("Shipping address")));
    m_terms = new KiruCheckboxField(
        QStringLiteral("I accept the presale terms and conditions"),
        QStringLiteral("Funds are held in escrow until the book is published and delivered."), false);
    m_terms->setObjectName(QStringLiteral("presaleTerms"));
    m_submit = new PresaleActionButton(QStringLiteral("Place order"), Glyph::kShoppingCart,
                                       AppColors::color(AppColors::kNavy), QStringLiteral("Placing order\u2026"));
    m_submit->setObjectName(QStringLiteral("presalePlaceOrder"));

    // quantityRow() creates the step buttons and the quantity label, so it has to run before
    // refreshQuantity() below, which uses all three.
    auto *card = new FormSectionCard(
        QStringLiteral("Place your order"), QStringLiteral("Payment is deducted from your wallet once you confirm."),
        Glyph::kShoppingBag, {quantityRow(), m_name, m_phone, m_address, m_terms, m_submit});
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(card);

    // The tracker takes the field pointers and so can be filled only once the fields exist. It
    // covers the three texts; isDirty() adds the quantity and the terms box.
    m_dirty = FormDirtyTracker({m_name, m_phone, m_address});
    for (KiruTextField *field : {m_name, m_phone, m_address})
        connect(field, &KiruTextField::textChanged, this, &PresaleOrderForm::edited);
    connect(m_terms, &KiruCheckboxField::changed, this, &PresaleOrderForm::edited);
    // A press is passed on unchecked: the form does not validate by itself.
    connect(m_submit, &QPushButton::clicked, this, &PresaleOrderForm::submitRequested);
    // Fills the quantity label, created empty, and disables the minus button, as the form starts
    // at 1.
    refreshQuantity();
}

QWidget *PresaleOrderForm::quantityRow()
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Spacing::kMd);
    line->addWidget(selectableTextLabel(QStringLiteral("Quantity"),
                                        bodyStyle(TextSize::kBody, QFont::DemiBold, AppColors::color(AppColors::kInk)),
                                        QStringLiteral("presaleQuantityLabel")));
    line->addStretch();
    // Glyph 0 makes the button draw the minus sign as text, while the plus button uses an icon.
    m_minus = quantityStep(0, QStringLiteral("\u2212"), QStringLiteral("Fewer copies"),
                           QStringLiteral("presaleQuantityMinus"));
    m_plus =
        quantityStep(Glyph::kPlus, QString(), QStringLiteral("More copies"), QStringLiteral("presaleQuantityPlus"));
    m_quantityText =
        selectableTextLabel(QString(), bodyStyle(TextSize::kHeading, QFont::Bold), QStringLiteral("presaleQuantity"));
    m_quantityText->setWordWrap(false);
    // Leaves room for two digits, so the buttons stay in place when the quantity goes from 9 to
    // 10.
    m_quantityText->setMinimumWidth(28);
    m_quantityText->setAlignment(Qt::AlignCenter);
    line->addWidget(m_minus);
    line->addWidget(m_quantityText);
    line->addWidget(m_plus);
    connect(m_minus, &QToolButton::clicked, this, [this] { stepQuantity(-1); });
    connect(m_plus, &QToolButton::clicked, this, [this] { stepQuantity(1); });
    return row;
}

// Moves the quantity by one step and keeps it within 1 to kMaxQuantity. At 1 a step of -1 gives 0
// and is refused, at 10 a step of 1 gives 11 and is refused, and no signal follows in either case.
void PresaleOrderForm::stepQuantity(int step)
{
    const int next = m_quantity + step;
    if (m_placing || next < 1 || next > kMaxQuantity)
        return;
    m_quantity = next;
    refreshQuantity();
    Q_EMIT edited();
}

// The one place that derives the label and the buttons' state from m_quantity and m_placing; call
// it after changing either.
void PresaleOrderForm::refreshQuantity()
{
    m_quantityText->setText(QString::number(m_quantity));
    m_quantityText->setAccessibleName(QStringLiteral("Quantity ") + QString::number(m_quantity));
    m_minus->setEnabled(!m_placing && m_quantity > 1);
    m_plus->setEnabled(!m_placing && m_quantity < kMaxQuantity);
}

bool PresaleOrderForm::termsTicked() const
{
    return m_terms->value();
}

// Does not validate: blank fields come out as empty strings, so validate() belongs before it.
PlaceOrderParams PresaleOrderForm::params(int presaleId) const
{
    return {presaleId, m_quantity, m_name->text().trimmed(), m_phone->text().trimmed(), m_address->text().trimmed()};
}

bool PresaleOrderForm::validate()
{
    return validateForm(this);
}

bool PresaleOrderForm::isDirty() const
{
    return m_dirty.isDirty() || m_quantity != 1 || m_terms->value();
}

// m_placing has to be set before refreshQuantity(), which reads it. Passing false brings back only
// the step buttons the quantity allows: at 10 the plus stays disabled.
void PresaleOrderForm::setPlacing(bool placing)
{
    m_placing = placing;
    m_submit->setBusy(placing);
    refreshQuantity();
}

} // namespace kiru

#include "moc_presale_order_form.cpp"
