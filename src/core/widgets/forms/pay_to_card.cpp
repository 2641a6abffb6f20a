/*
 * Turns a payment-info map into a card of accounts whose numbers can be copied with a tap.
 * payToAccounts() reads the map into a plain list, and payToCard() makes one row of each entry, or
 * no card for an empty list. The rows keep their own copies of the texts, so neither the map nor
 * the list has to outlive the call.
 */
#include "core/widgets/forms/pay_to_card.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/json_parse.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/snack_bar.h"

namespace kiru {

namespace {

QString textAt(const QJsonObject &map, const char *key)
{
    return asText(map.value(QLatin1String(key)));
}

QLabel *rowLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The texts come from data, so any markup in them is shown literally instead of being
    // rendered.
    label->setTextFormat(Qt::PlainText);
    // Without text interaction the label ignores mouse presses, which then reach the row button
    // under it.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    applyTextStyle(label, style);
    return label;
}

// Builds one row: an optional phone icon, the texts stacked in the middle, and a copy icon. The
// value, the copy icon and the click handler exist only for an account that has a value.
QWidget *accountRow(const PayToAccount &account, QWidget *parent)
{
    auto *row = new TileButton(parent);
    row->setObjectName(QStringLiteral("payToRow"));
    row->setFrame(AppColors::color(AppColors::kHairline), 1, AppColors::color(AppColors::kPageBackground), 10);
    // A bank known by name alone has nothing to copy, so its row is disabled.
    const bool copyable = !account.value.isEmpty();
    row->setEnabled(copyable);
    row->setCursor(copyable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Read out as "title: value", or as the title alone when there is no value.
    row->setAccessibleName(copyable ? account.title + QStringLiteral(": ") + account.value : account.title);
    if (copyable)
        row->setAccessibleDescription(QStringLiteral("Copies the number"));

    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(14, 10, 14, 10);
    line->setSpacing(Spacing::kMd);
    if (account.isPhone) {
        auto *phone = new QLabel(row);
        phone->setPixmap(AppIcons::glyphPixmap(Glyph::kMobile, 18, AppColors::color(AppColors::kNavy)));
        line->addWidget(phone);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    texts->addWidget(
        rowLabel(account.title, bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)), row));
    if (copyable) {
        TextStyle valueStyle = bodyStyle(TextSize::kEmphasis, QFont::Bold, AppColors::color(AppColors::kInk));
        valueStyle.letterSpacing = 0.6;
        auto *value = rowLabel(account.value, valueStyle, row);
        value->setObjectName(QStringLiteral("payToValue"));
        texts->addWidget(value);
    }
    if (!account.holder.isEmpty())
        texts->addWidget(
            rowLabel(account.holder, bodyStyle(12.5, QFont::Normal, AppColors::color(AppColors::kSlate)), row));
    // The stretch gives the texts all spare width, which keeps the copy icon at the right edge.
    line->addLayout(texts, 1);
    if (copyable) {
        auto *copy = new QLabel(row);
        copy->setObjectName(QStringLiteral("copyIcon"));
        copy->setPixmap(AppIcons::glyphPixmap(Glyph::kCopy, 16, AppColors::color(AppColors::kNavy)));
        line->addWidget(copy);
        // Copied for the handler, which runs long after the referenced account is gone.
        const QString value = account.value;
        const QString title = account.title;
        QObject::connect(row, &TileButton::clicked, row, [row, value, title] {
            QGuiApplication::clipboard()->setText(value);
            showSnackBar(row, title + QStringLiteral(" account copied"));
        });
    }
    return row;
}

} // namespace

// Entries are added in display order, and one without usable data is left out, so the list may be
// empty.
QList<PayToAccount> payToAccounts(const QJsonObject &payTo)
{
    QList<PayToAccount> accounts;
    const QString bankName = textAt(payTo, "bank_name");
    const QString accountNumber = textAt(payTo, "account_number");
    const QJsonValue mobileMoney = payTo.value(QStringLiteral("mobile_money"));
    // The nested map replaces the top level as a whole: when it exists but lacks a number, the top
    // level is not searched for it.
    const QJsonObject mobile = mobileMoney.isObject() ? mobileMoney.toObject() : payTo;
    const QString telebirr = textAt(mobile, "telebirr");
    const QString mpesa = textAt(mobile, "m_pesa");

    // Either a name or a number is enough. A number alone is listed as "Bank transfer", a name
    // alone gets an empty value, and a holder alone adds no entry.
    if (!bankName.isEmpty() || !accountNumber.isEmpty()) {
        accounts.append({bankName.isEmpty() ? QStringLiteral("Bank transfer") : bankName, accountNumber,
                         textAt(payTo, "account_name"), false});
    }
    if (!telebirr.isEmpty())
        accounts.append({QStringLiteral("Telebirr"), telebirr, QString(), true});
    if (!mpesa.isEmpty())
        accounts.append({QStringLiteral("M-Pesa"), mpesa, QString(), true});
    return accounts;
}

QWidget *payToCard(const QJsonObject &payTo, QWidget *parent)
{
    const QList<PayToAccount> accounts = payToAccounts(payTo);
    // Callers must expect null and add nothing to their layout.
    if (accounts.isEmpty())
        return nullptr;
    auto *card = new FormSectionCard(QStringLiteral("Pay to"), QStringLiteral("Tap any value to copy it."),
                                     Glyph::kBank, {}, parent);
    card->setObjectName(QStringLiteral("payToCard"));
    for (const PayToAccount &account : accounts)
        card->addChild(accountRow(account, card));
    return card;
}

} // namespace kiru
