/*
 * Builds the page of a loaded swap once, in the constructor, and afterwards changes only its
 * action button. The owner flag taken from the swap decides which of the two signals a click
 * sends, and setBusy reads the same flag to choose the wording, so text and signal belong to the
 * same action.
 */
#include "features/exchange/presentation/widgets/exchange_detail_body.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/text_format.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/selectable_text_label.h"

namespace kiru {

namespace {

constexpr int kExchangeCoverWidth = 280;
constexpr int kExchangeCoverRadius = 12;

} // namespace

// The swap is read here and not kept, so showing changed data takes a new body. The flag is stored
// first because setBusy, called at the end, needs it.
ExchangeDetailBody::ExchangeDetailBody(const ExchangeDetailEntity &exchange, QWidget *parent)
    : QWidget(parent), m_owner(exchange.isOwner)
{
    setObjectName(QStringLiteral("exchangeDetailBody"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The bottom margin adds the shell's scroll padding to the usual one, which leaves extra room
    // below the action button, the last widget in the column.
    ScrollColumn list = makeScrollColumn(QMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg,
                                                  shellScrollBottomPadding(ViewInsets::of(this)) + Spacing::kLg));
    list.scroll->setObjectName(QStringLiteral("exchangeDetailScroll"));
    outer->addWidget(list.scroll);
    QVBoxLayout *column = list.column;
    column->setSpacing(Spacing::kSm);

    m_cover = new BookCoverImage;
    m_cover->setObjectName(QStringLiteral("exchangeDetailCover"));
    m_cover->setCoverWidth(kExchangeCoverWidth);
    m_cover->setRadius(kExchangeCoverRadius);
    m_cover->setPlaceholderSize(48);
    m_cover->setBackground(AppColors::color(AppColors::kCoverBackground));
    // Without an address the cover is still added, at the width set above.
    if (exchange.coverUrl)
        m_cover->setUrl(*exchange.coverUrl);
    column->addWidget(m_cover, 0, Qt::AlignHCenter);
    column->addSpacing(Spacing::kMd);

    column->addWidget(
        selectableTextLabel(exchange.title, playfairTitle(TextSize::kHeadline), QStringLiteral("exchangeDetailTitle")));
    // A missing author becomes an empty label rather than no label, so the lookup by object name
    // still finds one.
    column->addWidget(selectableTextLabel(exchange.authorName.value_or(QString()),
                                          bodyStyle(TextSize::kEmphasis, QFont::DemiBold),
                                          QStringLiteral("exchangeDetailAuthor")));
    const TextStyle grey = bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kGrey));
    column->addWidget(
        selectableTextLabel(joinFilledParts({exchange.category, exchange.condition, exchange.locationCity}), grey,
                            QStringLiteral("exchangeDetailFacts")));
    // A missing and an empty description are treated alike: neither the gap nor the label is
    // added.
    if (exchange.description && !exchange.description->isEmpty()) {
        column->addSpacing(Spacing::kSm);
        column->addWidget(selectableTextLabel(*exchange.description, openSansBody(AppColors::color(AppColors::kInk)),
                                              QStringLiteral("exchangeDetailDescription")));
    }
    // The heading depends on the list, so a swap with no wanted books shows no bare "Looking for".
    if (!exchange.matches.isEmpty()) {
        column->addSpacing(Spacing::kMd);
        column->addWidget(selectableTextLabel(QStringLiteral("Looking for"), playfairTitle(TextSize::kHeading),
                                              QStringLiteral("exchangeLookingFor")));
        // These labels share one object name, so a search for it finds as many labels as there are
        // matches.
        for (const ExchangeMatchEntity &match : exchange.matches) {
            column->addWidget(selectableTextLabel(QStringLiteral("• ") + match.wantedTitle,
                                                  openSansBody(AppColors::color(AppColors::kInk)),
                                                  QStringLiteral("exchangeWantedBook")));
        }
    }
    column->addSpacing(Spacing::kLg);

    m_action = new QPushButton;
    m_action->setCursor(Qt::PointingHandCursor);
    m_action->setMinimumHeight(44);
    // The role is fixed for the life of the widget: just one of the two signals is connected, and
    // the object name differs with it.
    if (m_owner) {
        m_action->setObjectName(QStringLiteral("exchangeCancelListing"));
        m_action->setProperty("kiruVariant", QStringLiteral("outlined"));
        connect(m_action, &QPushButton::clicked, this, &ExchangeDetailBody::cancelPressed);
    } else {
        m_action->setObjectName(QStringLiteral("exchangeMakeOffer"));
        m_action->setProperty("kiruVariant", QStringLiteral("filled"));
        m_action->setIcon(AppIcons::glyphIcon(Glyph::kExchange, 16, AppColors::color(AppColors::kNavy)));
        m_action->setIconSize(QSize(16, 16));
        connect(m_action, &QPushButton::clicked, this, &ExchangeDetailBody::offerPressed);
    }
    column->addWidget(m_action);
    // Takes up the spare height when the content is shorter than the view, so the rows stay
    // together at the top.
    column->addStretch();
    // Gives the button its first text, since neither branch above sets one.
    setBusy(false);
}

void ExchangeDetailBody::setBusy(bool busy)
{
    if (m_owner)
        m_action->setText(busy ? QStringLiteral("Cancelling…") : QStringLiteral("Cancel listing"));
    else
        m_action->setText(busy ? QStringLiteral("Sending…") : QStringLiteral("Make offer"));
    // A disabled button sends no clicks, so the same request cannot be started twice from here
    // while one runs.
    m_action->setEnabled(!busy);
}

} // namespace kiru

#include "moc_exchange_detail_body.cpp"
