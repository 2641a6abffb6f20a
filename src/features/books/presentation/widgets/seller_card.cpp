/*
 * Builds the seller's card once, in the constructor, from the listing and two flags; nothing in it
 * updates later, so a change of sign-in or listing needs a new card. The name row comes first for
 * everyone, then the constructor returns early twice: after the sign-in prompt for a guest, and
 * before the contact buttons for the owner. The order of those returns is what keeps contact
 * details out of the wrong cards. Clicks run the callbacks passed in SellerCardActions.
 */
#include "features/books/presentation/widgets/seller_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/text_format.h"
#include "core/widgets/brand/verification_mark.h"
#include "features/books/presentation/widgets/book_detail_badges.h"

namespace kiru {

namespace {

using namespace AppColors;

// The name row: a flat button when the seller's profile can be opened.
QWidget *nameRow(const BookEntity &book, const std::function<void()> &openProfile)
{
    // A profile needs an id of at least 1. With a missing id or 0 the row is disabled, keeps the
    // arrow cursor and gets neither chevron nor click handler.
    const bool known = book.sellerId && *book.sellerId >= 1;
    auto *row = new QPushButton;
    row->setObjectName(QStringLiteral("sellerName"));
    row->setFlat(true);
    row->setEnabled(known);
    row->setCursor(known ? Qt::PointingHandCursor : Qt::ArrowCursor);
    row->setAccessibleName(SellerCard::sellerNameOf(book));
    row->setStyleSheet(QStringLiteral("QPushButton#sellerName { border: none; background: transparent; padding: 0;"
                                      " text-align: left; }"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *name = new QLabel(SellerCard::sellerNameOf(book));
    name->setTextFormat(Qt::PlainText);
    applyTextStyle(name, bodyStyle(TextSize::kEmphasis, QFont::Bold, color(kInk)));
    layout->addWidget(name);
    if (book.isVerifiedBookstore)
        layout->addWidget(new VerificationMark(QStringLiteral("bookstore"), 15));
    layout->addStretch();
    if (known) {
        auto *chevron = new QLabel;
        chevron->setPixmap(AppIcons::glyphPixmap(Glyph::kChevronRight, 13, color(kGrey)));
        layout->addWidget(chevron);
        // The callback is captured by copy: `openProfile` is a reference into the constructor's
        // `actions` argument, which is gone by the time of a click.
        QObject::connect(row, &QPushButton::clicked, row, [openProfile] {
            if (openProfile)
                openProfile();
        });
    }
    // A QPushButton takes its size hint from its own text and icon, not from a layout placed
    // inside it. This one has neither, so the height must be set from the name label.
    row->setMinimumHeight(name->sizeHint().height() + 4);
    return row;
}

} // namespace

// A missing name and an empty one both give the fallback. The visible label and the accessible
// name both come from here, so they can't differ.
QString SellerCard::sellerNameOf(const BookEntity &book)
{
    if (!book.sellerName || book.sellerName->isEmpty())
        return QStringLiteral("KiruBooks seller");
    return *book.sellerName;
}

SellerCard::SellerCard(const BookEntity &book, bool signedIn, bool isOwner, SellerCardActions actions, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("sellerCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::kLg, 14, Spacing::kLg, 14);
    column->setSpacing(10);
    column->addWidget(nameRow(book, actions.openProfile));

    // A guest's card ends inside this branch. Anything private to signed-in readers has to be
    // added below it, since the widgets there are then never created for a guest.
    if (!signedIn) {
        auto *prompt = new QLabel(QStringLiteral("Sign in to view seller contact details."));
        prompt->setObjectName(QStringLiteral("sellerSignInPrompt"));
        prompt->setTextFormat(Qt::PlainText);
        prompt->setWordWrap(true);
        applyTextStyle(prompt, bodyStyle(TextSize::kSmall, QFont::Normal, color(kSlate)));
        auto *signIn = new QPushButton(QStringLiteral("Sign in"));
        signIn->setObjectName(QStringLiteral("sellerSignIn"));
        signIn->setProperty("kiruVariant", QStringLiteral("text"));
        signIn->setCursor(Qt::PointingHandCursor);
        connect(signIn, &QPushButton::clicked, this, [signInAction = actions.signIn] {
            if (signInAction)
                signInAction();
        });
        auto *row = new QHBoxLayout;
        row->addWidget(prompt, 1);
        row->addWidget(signIn);
        column->addLayout(row);
        return;
    }

    // With neither city nor address the label is left out altogether, so the column shows no blank
    // line or extra spacing.
    const QString whereabouts = joinFilledParts({book.sellerCity, book.sellerAddress});
    if (!whereabouts.isEmpty()) {
        auto *place = new QLabel(whereabouts);
        place->setObjectName(QStringLiteral("sellerWhereabouts"));
        place->setTextFormat(Qt::PlainText);
        place->setWordWrap(true);
        applyTextStyle(place, bodyStyle(12.5, QFont::Normal, color(kGrey)));
        column->addWidget(place);
    }
    if (book.isPhoneVerified)
        column->addWidget(new VerifyBadge(QStringLiteral("Phone verified")), 0, Qt::AlignLeft);
    // Owners still see their own address and phone badge, but no buttons for contacting
    // themselves.
    if (isOwner)
        return;

    auto *contact = new QHBoxLayout;
    contact->setSpacing(10);
    // A blank number could only open an empty call.
    if (book.sellerPhone && !book.sellerPhone->trimmed().isEmpty()) {
        // Calling and texting depend on the same number, so both buttons appear or neither does.
        // The interest button below needs no number and is added either way.
        auto *call =
            new SellerIconAction(Glyph::kPhone, QStringLiteral("Call seller"), color(kSuccessGreen), actions.call);
        call->setObjectName(QStringLiteral("sellerCall"));
        auto *sms =
            new SellerIconAction(Glyph::kCommenting, QStringLiteral("Send an SMS"), color(kInfoBlue), actions.sendSms);
        sms->setObjectName(QStringLiteral("sellerSms"));
        contact->addWidget(call);
        contact->addWidget(sms);
    }
    auto *interest =
        new SellerIconAction(Glyph::kHeart, QStringLiteral("I'm interested"), color(kNavy), actions.expressInterest);
    interest->setObjectName(QStringLiteral("sellerInterest"));
    contact->addWidget(interest);
    column->addLayout(contact);
}

void SellerCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color(kHairline), 1));
    painter.setBrush(color(kSurface));
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the border inside the
    // widget: at a width of 200 the path runs from 0.5 to 199.5 and the stroke covers 0 to 200.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace kiru

#include "moc_seller_card.cpp"
