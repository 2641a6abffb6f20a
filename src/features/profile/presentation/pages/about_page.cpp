/*
 * Builds the about page as one scrolling column of cards: the story, a list of things to do, the
 * contacts and the update check. The helpers make the text blocks, and the constructor puts them
 * into cards and connects the tiles' clicks. The contacts are the built-in ones, so the page is
 * filled without waiting for a request. Everything is set up in the constructor, and later work
 * happens only in the click handlers.
 */
#include "features/profile/presentation/pages/about_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/updates/app_update_gate.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/outside_address.h"
#include "features/profile/domain/entities/support_contacts.h"
#include "features/profile/presentation/widgets/support_action_tile.h"
#include "features/profile/presentation/widgets/support_links.h"

namespace kiru {

namespace {

using namespace AppColors;

// Returned without a parent; the layout it is added to takes it over.
QLabel *paragraph(const QString &text, const QColor &colour)
{
    auto *label = new QLabel(text);
    // Without this, QLabel guesses the format and could read text that looks like markup as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, bodyStyle(TextSize::kBody, QFont::Normal, colour).withLineHeight(1.5));
    return label;
}

QWidget *storyText()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    // Layouts bring default margins from the style; zero lets the card alone decide the space
    // around the text.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kMd);
    column->addWidget(
        paragraph(QStringLiteral(
                      "Kiru Books is Ethiopia's book marketplace — connecting readers, authors, and collectors through "
                      "sales, rentals, exchanges, presales, audio titles, community posts, events, and free book "
                      "lotteries."),
                  color(kInk)));
    column->addWidget(paragraph(
        QStringLiteral("Our mission is to make print, audio, and community around books easier to discover and trust, "
                       "whether you are buying, selling, renting, or sharing stories with fellow readers."),
        color(kSlate)));
    return box;
}

// Builds one row per line, each with a bullet label and a text label, so wrapped lines stay
// indented beside the bullet instead of running under it.
QWidget *bulletList(const QStringList &lines)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kSm);
    for (const QString &line : lines) {
        auto *row = new QHBoxLayout;
        // The gap comes from the two spaces after the bullet character, so the row adds none.
        row->setSpacing(0);
        auto *bullet = new QLabel(QStringLiteral("•  "));
        bullet->setTextFormat(Qt::PlainText);
        applyTextStyle(bullet, bodyStyle(TextSize::kBody, QFont::Bold, color(kNavy)));
        auto *text = new QLabel(line);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        applyTextStyle(text, bodyStyle(TextSize::kBody, QFont::Normal, color(kInk)));
        // Keeps the bullet level with the first line when the text wraps onto several.
        row->addWidget(bullet, 0, Qt::AlignTop);
        // The stretch gives the text all the width the bullet leaves, which word wrap needs to
        // break lines sensibly.
        row->addWidget(text, 1);
        column->addLayout(row);
    }
    return box;
}

} // namespace

AboutPage::AboutPage(QWidget *parent) : AccountPageScaffold(QStringLiteral("About"), parent)
{
    setObjectName(QStringLiteral("aboutPage"));
    const SupportContacts contacts = SupportContacts::builtIn();
    // The bottom margin comes from the shell's insets, while the other three sides are fixed at
    // 16.
    ScrollColumn list = makeScrollColumn(QMargins(16, 16, 16, shellScrollBottomPadding(ViewInsets::of(this), 8)));
    list.scroll->setObjectName(QStringLiteral("aboutScroll"));

    list.column->addWidget(
        new FormSectionCard(QStringLiteral("Kiru Books"), std::nullopt, Glyph::kBook, {storyText()}));
    list.column->addWidget(
        new FormSectionCard(QStringLiteral("What you can do here"), std::nullopt, Glyph::kSitemap,
                            {bulletList({QStringLiteral("Browse and sell physical books across Ethiopia"),
                                         QStringLiteral("Rent titles or list your own for rental income"),
                                         QStringLiteral("Swap books through exchanges and buyer requests"),
                                         QStringLiteral("Join presales, reviews, posts, quizzes, and giveaways")})}));

    auto *email = new SupportActionTile(Glyph::kEnvelope, QStringLiteral("Email"), contacts.email, false);
    email->setObjectName(QStringLiteral("aboutEmail"));
    // Copied for the handler, because contacts is a local that is gone once the constructor
    // returns, long before a click.
    const QString address = contacts.email;
    // Passing the page as the context object ends the connection when the page is destroyed, so
    // the captured pointer is not used after that.
    connect(email, &QAbstractButton::clicked, this, [this, address] { emailSupport(this, address); });
    auto *phone = new SupportActionTile(Glyph::kPhone, QStringLiteral("Phone"), contacts.phone, false);
    phone->setObjectName(QStringLiteral("aboutPhone"));
    const QString number = contacts.phone;
    // No dialer is no news to a desktop user: nothing to say when it fails.
    connect(phone, &QAbstractButton::clicked, this, [number] { openOutsideAddress(supportPhoneUrl(number)); });
    auto *more = new SupportActionTile(Glyph::kInfoCircle, QStringLiteral("More about KiruBooks"),
                                       QStringLiteral("Company story and extended details"));
    more->setObjectName(QStringLiteral("aboutMore"));
    // Goes to the longer about page by its route, so this page needs no knowledge of that page's
    // class.
    connect(more, &QAbstractButton::clicked, this, [this] { appPush(this, QStringLiteral("/about/full")); });
    // The tiles are made and connected first, then handed to the card in the order they appear.
    list.column->addWidget(
        new FormSectionCard(QStringLiteral("Contact"), std::nullopt, Glyph::kEnvelope, {email, phone, more}));

    auto *updates = new SupportActionTile(Glyph::kDownload, QStringLiteral("Check for updates"),
                                          QStringLiteral("Get the latest Kiru Books release"));
    updates->setObjectName(QStringLiteral("aboutCheckUpdates"));
    // Each click starts a check; this page keeps no record of one already running.
    connect(updates, &QAbstractButton::clicked, this, [this] { runManualUpdateCheck(this); });
    list.column->addWidget(new FormSectionCard(QStringLiteral("App"), std::nullopt, Glyph::kMobile, {updates}));
    // Takes up the spare height, so on a tall window the cards stay together at the top instead of
    // spreading out.
    list.column->addStretch();
    // Handed over last, with the column already complete.
    setBody(list.scroll);
}

} // namespace kiru

#include "moc_about_page.cpp"
