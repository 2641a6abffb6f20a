/*
 * Draws one of the user's own rental offers, as a catalogue card through bindMyRentalCard() or as
 * a list row through myRentalRow(). Both carry a MyRentalControls, an edit button beside an
 * availability switch, which bind() sets to the offer. A card can be bound again and keeps its
 * controls, while a row is built anew by each call. Clicks leave through the MyRentalTileActions
 * callbacks; the offer itself is not changed here, and a later bind() settles where the switch
 * stands.
 */
#include "features/rentals/presentation/widgets/my_rental_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/feedback/list_place.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/plain_tool_tip.h"
#include "core/widgets/toggle_switch.h"
#include "features/rentals/presentation/widgets/rental_amount_text.h"
#include "features/rentals/presentation/widgets/rental_transaction_card.h"

namespace kiru {

QString myRentalStatusText(const MyRentalEntity &offer)
{
    // An offer without a status gives an empty text, which bind() shows as switched off.
    return offer.status.value_or(QString());
}

QString myRentalRateText(const MyRentalEntity &offer)
{
    // No rate gives an empty text, which both callers test for and leave out.
    return offer.dailyRentalRate ? rentalWholeAmount(*offer.dailyRentalRate) + QStringLiteral(" ETB/day") : QString();
}

MyRentalControls::MyRentalControls(MyRentalTileActions actions, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions)), m_edit(new QPushButton(this)), m_switch(new ToggleSwitch(this))
{
    setObjectName(QStringLiteral("myRentalControls"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::kSm);

    m_edit->setObjectName(QStringLiteral("myRentalEdit"));
    m_edit->setProperty("kiruVariant", QStringLiteral("text"));
    m_edit->setCursor(Qt::PointingHandCursor);
    m_edit->setIcon(AppIcons::glyphIcon(Glyph::kPencil, 16, AppColors::color(AppColors::kNavy)));
    m_edit->setIconSize(QSize(16, 16));
    m_edit->setAccessibleName(QStringLiteral("Edit"));
    setPlainToolTip(m_edit, QStringLiteral("Edit"));
    m_switch->setObjectName(QStringLiteral("myRentalAvailability"));
    m_switch->setAccessibleName(QStringLiteral("Available for rent"));
    m_switch->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_edit);
    row->addStretch();
    row->addWidget(m_switch);

    // The id is read at the click, so this one connection serves whichever offer was bound last.
    connect(m_edit, &QPushButton::clicked, this, [this] {
        if (m_actions.edit)
            m_actions.edit(m_id);
    });
    connect(m_switch, &ToggleSwitch::toggled, this, [this] {
        // bind() moves the switch as well, and that emits toggled too. Without this check, binding
        // an available offer to a switch that is off would send a change nobody asked for.
        if (m_binding)
            return;
        // The state decides what the switch shows; the click only asks.
        m_switch->setEnabled(false);
        // Passes the status bound before the click, not the switch's new position: "available"
        // here means the user asks to turn it off. It runs after the switch is disabled, so a
        // bind() made from within the callback has the last word on that.
        if (m_actions.toggle)
            m_actions.toggle(m_id, m_status);
    });
}

void MyRentalControls::bind(const MyRentalEntity &offer, bool toggling)
{
    m_id = offer.rentalBookId;
    m_status = myRentalStatusText(offer);
    // Not blocked: the switch moves its knob on its own toggled signal.
    m_binding = true;
    // While the change is in flight the switch keeps the position asked for.
    if (!toggling)
        m_switch->setChecked(m_status == QLatin1String("available"));
    // Once toggling is false again the position follows the offer's status, so a change that
    // failed swings the switch back.
    m_switch->setEnabled(!toggling);
    // Lowered only after setChecked(), whose signal arrives while that call is still running.
    m_binding = false;
}

void bindMyRentalCard(CatalogBookCard &card, const MyRentalEntity &offer, bool toggling,
                      const MyRentalTileActions &actions)
{
    // Starts empty on each bind, so a card used before for an offer with a rate does not keep that
    // price for one without.
    CatalogCardData data;
    data.title = offer.title;
    data.subtitle = offer.authorName;
    data.imageUrl = offer.coverUrl;
    // The card hides a blank badge.
    data.badge = myRentalStatusText(offer);
    const QString rate = myRentalRateText(offer);
    if (!rate.isEmpty())
        data.price = rate;
    card.setData(data);
    const int id = offer.rentalBookId;
    markListItem(&card, QString::number(id));
    // Set again on each bind because the id is captured by value; the callback is copied too, so
    // the closure does not depend on the references passed in.
    card.setOnTap([open = actions.open, id] {
        if (open)
            open(id);
    });
    // Null when the card has no actions yet or has some of another type. Controls found here are
    // reused with the actions they were created with, so a card should be bound with the same
    // actions throughout.
    auto *controls = qobject_cast<MyRentalControls *>(card.actions());
    if (!controls) {
        controls = new MyRentalControls(actions);
        card.setActions(controls);
    }
    controls->bind(offer, toggling);
}

QWidget *myRentalRow(const MyRentalEntity &offer, bool toggling, const MyRentalTileActions &actions,
                     MyRentalControls **controls)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::kMd);
    row->addWidget(rentalThumbnail(offer.coverUrl), 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::kXs);
    auto *title = new QLabel(offer.title);
    title->setObjectName(QStringLiteral("myRentalTitle"));
    // Shown as typed: left to itself, QLabel would render a title that looks like markup.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    applyTextStyle(title, bodyStyle(TextSize::kEmphasis, QFont::Bold, AppColors::color(AppColors::kInk)));
    // Author and rate join the line only when they have text: with neither, it is the status
    // alone, without separators.
    QStringList parts;
    const QString author = offer.authorName.value_or(QString());
    if (!author.isEmpty())
        parts << author;
    parts << myRentalStatusText(offer);
    const QString rate = myRentalRateText(offer);
    if (!rate.isEmpty())
        parts << rate;
    auto *line = new QLabel(parts.join(QStringLiteral(" · ")));
    line->setObjectName(QStringLiteral("myRentalLine"));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    applyTextStyle(line, bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kSlate)));
    texts->addWidget(title);
    texts->addWidget(line);
    texts->addStretch();
    row->addLayout(texts, 1);

    auto *shown = new MyRentalControls(actions);
    shown->bind(offer, toggling);
    row->addWidget(shown, 0, Qt::AlignVCenter);
    // Lets the caller bind these controls again without building a new row. The row's widget stays
    // their parent, so the pointer is good only as long as the row is.
    if (controls)
        *controls = shown;

    // Copied out because the tap handler outlives the offer reference.
    const int id = offer.rentalBookId;
    QWidget *tile = featureCard(content, [open = actions.open, id] {
        if (open)
            open(id);
    });
    tile->setObjectName(QStringLiteral("myRentalTile"));
    markListItem(tile, QString::number(id));
    setFeatureCardName(tile, offer.title);
    return tile;
}

} // namespace kiru

#include "moc_my_rental_tile.cpp"
