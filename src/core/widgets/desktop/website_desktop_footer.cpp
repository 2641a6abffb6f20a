/*
 * Builds the wide page footer and the small row of legal links. Their widgets are made once, in
 * the constructors; afterwards just the bottom line changes. buildBottomLine creates the three
 * members that layoutBottomLine works on, and a resize runs layoutBottomLine again to refresh the
 * notice and to choose between a row and a column. Site links navigate with appGo and legal links
 * with appPush, while the social buttons, the store badge and the credit chip call
 * openOutsidePage. The navy ground is painted across the full width, with the content capped and
 * centred on it by centredBarContent.
 */
#include "core/widgets/desktop/website_desktop_footer.h"

#include <QBoxLayout>
#include <QDate>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QToolButton>

#include "core/constants/app_config.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/desktop/brand_logo.h"
#include "core/widgets/desktop/hover_link.h"
#include "core/widgets/desktop/website_desktop_header.h"
#include "core/widgets/desktop/website_utility_bar.h"
#include "core/widgets/feedback/centered_column.h"
#include "core/widgets/flow_layout.h"

namespace kiru {

namespace {

const QColor kGreyBlue(0xB8, 0xC7, 0xD9);

// A thin rule in faint amber that fades out towards both ends (or plain).
class FooterDivider : public QWidget {
public:
    // The height is fixed at one pixel and the width is left to the layout, so filling rect() in
    // paintEvent is enough to draw the line.
    FooterDivider(bool fading, QWidget *parent) : QWidget(parent), m_fading(fading) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (!m_fading) {
            painter.fillRect(rect(), AppColors::withOpacity(0xFFFFFFFF, 0.15));
            return;
        }
        // The gradient is rebuilt from the current width on each paint, which keeps its brightest
        // point in the middle after a resize: at 800 wide the amber peaks at x = 400.
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, Qt::transparent);
        gradient.setColorAt(0.5, AppColors::withOpacity(AppColors::kAmber, 0.45));
        gradient.setColorAt(1, Qt::transparent);
        painter.fillRect(rect(), gradient);
    }

private:
    bool m_fading;
};

// Makes a centred, wrapping label. Plain text format shows characters such as < or & as they stand
// instead of reading them as markup. The bottom line changes two of these defaults afterwards:
// "Powered by" does not wrap, and the rights notice is aligned to the left in a row.
QLabel *footerText(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    applyTextStyle(label, style);
    return label;
}

// A centred wrapping row.
QWidget *centredFlow(QWidget *parent, const QList<QWidget *> &items, int spacing)
{
    auto *holder = new QWidget(parent);
    auto *flow = new FlowLayout(holder, spacing, spacing);
    flow->setCentred(true);
    for (QWidget *item : items)
        flow->addWidget(item);
    return holder;
}

// Renders an SVG resource at a given logical height, with the width following from the file's
// proportions. The pixmap holds height times ratio device pixels, so it stays sharp on dense
// screens. With height 44, ratio 2 and a natural size of 200 x 50, the logical size is 176 x 44
// and the pixmap has 352 x 88 pixels.
QPixmap svgPixmap(const QString &resource, qreal height, qreal ratio)
{
    QSvgRenderer renderer(resource);
    const QSizeF natural = renderer.defaultSize();
    // The lower bound of 1 keeps a natural height of zero from causing a division by zero.
    const QSizeF size(height * natural.width() / std::max<qreal>(1, natural.height()), height);
    QPixmap pixmap((size * ratio).toSize());
    // A new pixmap's pixels are undefined, so it is cleared first; otherwise the parts the drawing
    // leaves uncovered would show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    // The painter has to let go of the pixmap before the pixmap is changed and returned. The ratio
    // set next makes deviceIndependentSize() report the logical size, which the store badge takes
    // as its icon size.
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

// Adds the sections from top to bottom; the order of the addWidget calls is the order on screen.
// centredBarContent installs the footer's own layout, so further sections belong in the content
// column and not in a second layout on the footer.
WebsiteDesktopFooter::WebsiteDesktopFooter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("websiteDesktopFooter"));
    QWidget *content = centredBarContent(this, 40);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::k2xl, 0, Spacing::k2xl, 0);
    column->setSpacing(Spacing::kXl);

    auto *logo = new QLabel(content);
    logo->setObjectName(QStringLiteral("footerLogo"));
    logo->setAccessibleName(QStringLiteral("Kiru Books Logo"));
    logo->setPixmap(kiruLogoPixmap(48, devicePixelRatioF(), Qt::white));
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addWidget(
        footerText(QStringLiteral("Ethiopia’s all-in-one book platform"), playfairTitle(22, Qt::white), content));
    QLabel *description = footerText(
        QStringLiteral("Kiru Books connects readers, collectors, and authors across Ethiopia. Buy and sell used, rare, "
                       "and first-edition print books; rent titles or arrange book swaps; discover presales and shop "
                       "from verified authors; stream audio books and paid PDF resources. Join the community through "
                       "reviews, posts, events, quizzes, awards, donations, and book tenders—then coordinate safely "
                       "with messages and notifications. Free weekly gift lotteries put real books in winners’ hands."),
        bodyStyle(TextSize::kBody, QFont::Normal, kGreyBlue).withLineHeight(1.5), content);
    description->setObjectName(QStringLiteral("footerDescription"));
    addCentredText(column, description, 860);
    column->addWidget(new FooterDivider(true, content));

    QList<QWidget *> siteLinks;
    const QList<QPair<const char *, const char *>> sites = {{"Community resources", "/resources"},
                                                            {"About Us", "/about"},
                                                            {"Help Center", "/help"},
                                                            {"Privacy Policy", "/privacy"},
                                                            {"Terms of Service", "/terms"}};
    for (const auto &[label, route] : sites) {
        auto *link = new HoverLink(QString::fromUtf8(label), kGreyBlue, Qt::white, 14, content);
        link->setObjectName(QStringLiteral("footerSiteLink"));
        // The click handler runs long after this loop has ended, so it captures its own copy of
        // the route.
        const QString location = QString::fromLatin1(route);
        // The link is also the connection's context object: the connection ends when the link is
        // destroyed, so the captured pointer is not used after that.
        connect(link, &QPushButton::clicked, link, [link, location] { appGo(link, location); });
        siteLinks.append(link);
    }
    column->addWidget(centredFlow(content, siteLinks, 18));
    column->addWidget(new FooterDivider(true, content));

    QList<QWidget *> socials;
    const QList<std::tuple<const char *, char16_t, const char *>> services = {
        {"Facebook", Glyph::kFacebook, AppConfig::kFacebookPage},
        {"X (Twitter)", Glyph::kTwitter, AppConfig::kXProfile},
        {"Instagram", Glyph::kInstagram, AppConfig::kInstagramProfile},
        {"LinkedIn", Glyph::kLinkedIn, AppConfig::kLinkedInPage},
        {"Telegram", Glyph::kTelegram, AppConfig::kTelegramChannel}};
    for (const auto &[label, glyph, address] : services) {
        auto *button = new QToolButton(content);
        button->setObjectName(QStringLiteral("footerSocialLink"));
        // These buttons show an icon without text, so the service's name has to come from the
        // tooltip and, for screen readers, from the accessible name.
        button->setToolTip(QString::fromUtf8(label));
        button->setAccessibleName(QString::fromUtf8(label));
        button->setIcon(AppIcons::glyphIcon(glyph, 18, Qt::white));
        // The 20px radius in the style sheet is half of this side length, which makes the
        // background a circle. Change the two together.
        button->setFixedSize(40, 40);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QToolButton#footerSocialLink { background: rgba(255, 255, 255, 30);"
                           " border-radius: 20px; }"
                           "QToolButton#footerSocialLink:hover { background: rgba(255, 255, 255, 60); }"));
        const QString url = QString::fromLatin1(address);
        connect(button, &QToolButton::clicked, button, [url] { openOutsidePage(url); });
        socials.append(button);
    }
    column->addWidget(centredFlow(content, socials, 12));
    auto *badge = new QPushButton(content);
    badge->setObjectName(QStringLiteral("footerStoreBadge"));
    badge->setAccessibleName(QStringLiteral("Get it on Google Play"));
    badge->setCursor(Qt::PointingHandCursor);
    const QPixmap badgePixmap = svgPixmap(QStringLiteral(":/branding/google-play-badge.svg"), 44, devicePixelRatioF());
    badge->setIcon(QIcon(badgePixmap));
    // The icon size is set to the picture's logical size; with the style's default icon size the
    // badge would be scaled down.
    badge->setIconSize(badgePixmap.deviceIndependentSize().toSize());
    badge->setStyleSheet(QStringLiteral("QPushButton#footerStoreBadge { background: transparent; border: none; }"));
    connect(badge, &QPushButton::clicked, badge,
            [] { openOutsidePage(QString::fromLatin1(AppConfig::kPlayStoreUrl)); });
    column->addWidget(badge, 0, Qt::AlignHCenter);
    column->addWidget(new FooterDivider(false, content));
    // This call sets the members that resizeEvent uses without a null test, so it has to stay in
    // the constructor, before the footer can receive a resize.
    column->addWidget(buildBottomLine(content));
}

// The placeholder is %1 and not %L1, so the year gets no digit grouping in any locale: 2030 gives
// "2030", not "2,030".
QString WebsiteDesktopFooter::rightsNotice(int year)
{
    return QStringLiteral("© %1 Kiru Books. All rights reserved.").arg(year);
}

// Creates the notice and the credit as two items of one box layout, whose direction can later be
// switched without rebuilding the widgets.
QWidget *WebsiteDesktopFooter::buildBottomLine(QWidget *parent)
{
    m_bottomLine = new QWidget(parent);
    m_bottomLine->setObjectName(QStringLiteral("footerBottomLine"));
    m_bottomLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_bottomLine);
    m_bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_bottomLayout->setSpacing(10);
    // The label starts empty because layoutBottomLine writes its text, at the end of this method
    // and again on later resizes.
    m_rights = footerText(QString(), bodyStyle(TextSize::kSmall, QFont::Normal, kGreyBlue), m_bottomLine);
    m_rights->setObjectName(QStringLiteral("footerRights"));
    // The notice has the stretch and the credit has none, so in a row the notice takes the spare
    // width and pushes the credit to the right end.
    m_bottomLayout->addWidget(m_rights, 1);

    auto *powered =
        footerText(QStringLiteral("Powered by"), bodyStyle(TextSize::kSmall, QFont::Normal, kGreyBlue), m_bottomLine);
    // Without wrapping the two words stay on one line beside the chip, even when space is short.
    powered->setWordWrap(false);
    auto *chip = new QPushButton(QString::fromUtf8(AppConfig::kFooterCreditName), m_bottomLine);
    chip->setObjectName(QStringLiteral("footerCredit"));
    chip->setToolTip(QString::fromUtf8(AppConfig::kFooterCreditName));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(QStringLiteral("QPushButton#footerCredit { background: white; color: %1; border: none;"
                                       " border-radius: 6px; padding: 4px 10px; font-weight: 700; }")
                            .arg(AppColors::color(AppColors::kNavy).name()));
    connect(chip, &QPushButton::clicked, chip,
            [] { openOutsidePage(QString::fromLatin1(AppConfig::kFooterCreditUrl)); });
    auto *credit = new QWidget(m_bottomLine);
    credit->setObjectName(QStringLiteral("footerCreditRow"));
    auto *creditRow = new QHBoxLayout(credit);
    creditRow->setContentsMargins(0, 0, 0, 0);
    creditRow->addWidget(powered);
    creditRow->addWidget(chip);
    m_bottomLayout->addWidget(credit, 0, Qt::AlignCenter);
    // Runs once here so that the notice has its text from the start. The width is not final yet;
    // the direction is chosen again when the footer is resized.
    layoutBottomLine();
    return m_bottomLine;
}

// Reads the direction from the layout itself, so there is no separate flag to keep in step with
// layoutBottomLine.
bool WebsiteDesktopFooter::bottomLineIsRow() const
{
    return m_bottomLayout->direction() == QBoxLayout::LeftToRight;
}

void WebsiteDesktopFooter::layoutBottomLine()
{
    // The year is read afresh on every layout, so a footer left open over
    // New Year shows the new one.
    m_rights->setText(rightsNotice(QDate::currentDate().year()));
    // Measures the bottom line and not the footer, which is wider by the margins and by any space
    // beside the capped content. The limit belongs to the row: 650 gives a row, 649 a column.
    const bool row = m_bottomLine->width() >= kBottomRowMinWidth;
    m_bottomLayout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The alignment changes with the direction: left beside the credit in a row, centred above it
    // in a column.
    m_rights->setAlignment(row ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
}

void WebsiteDesktopFooter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutBottomLine();
}

void WebsiteDesktopFooter::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppColors::color(AppColors::kNavy));
}

// Places a dot before every link but the first, so three links give five items: link, dot, link,
// dot, link.
LegalFooterLinks::LegalFooterLinks(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("legalFooterLinks"));
    QList<QWidget *> items;
    const QList<QPair<const char *, const char *>> links = {
        {"Privacy", "/privacy"}, {"Terms", "/terms"}, {"Help", "/help"}};
    // The dots are also kept in a list of their own, because their height can be set only once a
    // link exists to measure.
    QList<QLabel *> dots;
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (i > 0) {
            auto *dot = new QLabel(QStringLiteral("·"), this);
            dot->setObjectName(QStringLiteral("legalLinkSeparator"));
            dot->setTextFormat(Qt::PlainText);
            dot->setAlignment(Qt::AlignCenter);
            applyTextStyle(dot, bodyStyle(TextSize::kHeading, QFont::Bold, AppColors::color(AppColors::kGrey)));
            dots.append(dot);
            items.append(dot);
        }
        auto *link = new QPushButton(QString::fromLatin1(links[i].first), this);
        // The label becomes part of the object name, as in "legalLinkPrivacy", so each link can be
        // looked up or styled by itself.
        link->setObjectName(QStringLiteral("legalLink") + QString::fromLatin1(links[i].first));
        link->setProperty("kiruVariant", QStringLiteral("text"));
        link->setCursor(Qt::PointingHandCursor);
        const QString location = QString::fromLatin1(links[i].second);
        // The page is pushed rather than gone to, which leaves the form underneath to return to.
        connect(link, &QPushButton::clicked, link, [link, location] { appPush(link, location); });
        // A link is added after its dot, so the last item is always a link. The height taken from
        // constLast() below relies on this.
        items.append(link);
    }
    // The flow puts every item at the top of its line: a dot as tall as a
    // link sits on the links' text line instead of above it.
    const int linkHeight = items.constLast()->sizeHint().height();
    for (QLabel *dot : dots)
        dot->setFixedHeight(linkHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(centredFlow(this, items, 4));
}

} // namespace kiru

#include "moc_website_desktop_footer.cpp"
