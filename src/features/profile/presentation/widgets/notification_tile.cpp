#include "features/profile/presentation/widgets/notification_tile.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>
#include <array>
#include <utility>

#include "core/navigation/notification_targets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/text_lines.h"

namespace kiru {

namespace {

using namespace AppColors;

constexpr qreal kPad = 14;
constexpr qreal kBadge = 34;
constexpr qreal kBadgeGap = 12;
constexpr qreal kDot = 8;
constexpr qreal kDotGap = 6;
constexpr qreal kMessageGap = 4;
constexpr qreal kFooterGap = 8;
constexpr qreal kChevron = 9;
constexpr int kTitleMaxLines = 4;
constexpr int kMessageMaxLines = 3;

TextStyle titleStyle(bool unread)
{
    return bodyStyle(TextSize::kBody, unread ? QFont::Bold : QFont::DemiBold, color(kInk)).withLineHeight(1.25);
}

TextStyle messageStyle()
{
    return bodyStyle(12.5, QFont::Normal, color(kSlate)).withLineHeight(1.35);
}

TextStyle ageStyle()
{
    return bodyStyle(TextSize::kBadge, QFont::Normal, color(kGrey));
}

TextStyle linkStyle()
{
    return bodyStyle(11.5, QFont::DemiBold, color(kNavy));
}

qreal footerHeight()
{
    return qMax(ageStyle().lineAdvance(), linkStyle().lineAdvance());
}

} // namespace

NotificationTile::NotificationTile(const NotificationEntity &notification, QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("notificationTile"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setNotification(notification);
}

void NotificationTile::setNotification(const NotificationEntity &notification)
{
    m_notification = notification;
    m_route = notificationRoute(notification.link, notification.type);
    m_age = notificationAge(notification.createdAt);
    setText(notification.title);
    setAccessibleName(notification.title);
    QString description = notification.message.trimmed();
    if (!notification.isRead)
        description = description.isEmpty() ? QStringLiteral("Unread") : QStringLiteral("Unread. ") + description;
    setAccessibleDescription(description);
    updateGeometry();
    update();
}

QString NotificationTile::linkText() const
{
    return m_route ? actionLabel(*m_route) : QString();
}

QString NotificationTile::actionLabel(const QString &route)
{
    static const std::array<std::pair<const char *, const char *>, 15> labels{{
        {"/books/mine", "My listings"},
        {"/books/interests", "Interested buyers"},
        {"/books/", "View book"},
        {"/messages", "Open chat"},
        {"/lottery", "View draw"},
        {"/my-pdf", "My PDFs"},
        {"/rentals", "My rentals"},
        {"/exchange", "Exchanges"},
        {"/wallet", "Wallet"},
        {"/buyers", "Buyer requests"},
        {"/my-presale", "Presale orders"},
        {"/reviews", "Reviews"},
        {"/posts", "View post"},
        {"/events", "View event"},
        {"/delivery", "Delivery"},
    }};
    for (const auto &[prefix, label] : labels) {
        if (route.startsWith(QLatin1String(prefix)))
            return QString::fromLatin1(label);
    }
    return QStringLiteral("Open");
}

char16_t NotificationTile::glyphFor(const QString &iconName)
{
    static const std::array<std::pair<const char *, char16_t>, 10> glyphs{{
        {"confirmation_num_outlined", Glyph::kTicket},
        {"chat_bubble_outline", Glyph::kCommentOutline},
        {"favorite_border", Glyph::kHeartOutline},
        {"inventory_2_outlined", Glyph::kArchive},
        {"picture_as_pdf_outlined", Glyph::kFilePdf},
        {"autorenew", Glyph::kRefresh},
        {"swap_horiz", Glyph::kExchange},
        {"storefront_outlined", Glyph::kShoppingBasket},
        {"star_border", Glyph::kStarOutline},
        {"account_balance_wallet_outlined", Glyph::kCreditCard},
    }};
    for (const auto &[name, glyph] : glyphs) {
        if (iconName == QLatin1String(name))
            return glyph;
    }
    return Glyph::kBell;
}

qreal NotificationTile::textWidth(int tileWidth) const
{
    return qMax<qreal>(40, tileWidth - 2 * kPad - kBadge - kBadgeGap);
}

QStringList NotificationTile::titleLines(qreal width) const
{
    // Room for the unread dot after the last line.
    const qreal room = m_notification.isRead ? 0 : kDot + kDotGap;
    return wrapLines(m_notification.title, titleStyle(!m_notification.isRead).font(), width - room, kTitleMaxLines);
}

QStringList NotificationTile::messageLines(qreal width) const
{
    const QString message = m_notification.message.trimmed();
    if (message.isEmpty())
        return {};
    return wrapLines(message, messageStyle().font(), width, kMessageMaxLines);
}

QStringList NotificationTile::messageLines() const
{
    return messageLines(textWidth(width()));
}

int NotificationTile::heightForWidth(int width) const
{
    const qreal textW = textWidth(width);
    const TextStyle title = titleStyle(!m_notification.isRead);
    qreal height = qMax<qsizetype>(1, titleLines(textW).size()) * title.lineAdvance();
    const qsizetype messages = messageLines(textW).size();
    if (messages > 0)
        height += kMessageGap + messages * messageStyle().lineAdvance();
    if (!m_age.isEmpty() || m_route)
        height += kFooterGap + footerHeight();
    return qCeil(qMax(kBadge, height) + 2 * kPad);
}

QSize NotificationTile::sizeHint() const
{
    return QSize(420, heightForWidth(420));
}

QSize NotificationTile::minimumSizeHint() const
{
    return QSize(220, heightForWidth(220));
}

void NotificationTile::paintEvent(QPaintEvent *)
{
    const bool unread = !m_notification.isRead;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(unread ? withOpacity(kNavy, 0.25) : color(kHairline), 1));
    painter.setBrush(unread ? withOpacity(kNavy, 0.05) : color(kSurface));
    if (isDown())
        painter.setBrush(withOpacity(kNavy, unread ? 0.1 : 0.05));
    painter.drawRoundedRect(card, 12, 12);

    const QRectF badge(kPad, kPad, kBadge, kBadge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(kNavy, unread ? 0.12 : 0.06));
    painter.drawEllipse(badge);
    const QRectF iconBox(badge.center().x() - 9, badge.center().y() - 9, 18, 18);
    AppIcons::paintGlyph(painter, iconBox, glyphFor(notificationIcon(m_notification.type)),
                         unread ? color(kNavy) : color(kSlate));

    const qreal left = badge.right() + kBadgeGap;
    const qreal textW = textWidth(width());
    qreal y = kPad;

    const TextStyle title = titleStyle(unread);
    const QFontMetricsF titleMetrics(title.font());
    painter.setFont(title.font());
    painter.setPen(title.color);
    const QStringList titles = titleLines(textW);
    for (const QString &line : titles) {
        painter.drawText(QRectF(left, y, textW, title.lineAdvance()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += title.lineAdvance();
    }
    if (unread) {
        const qreal lastWidth = titles.isEmpty() ? 0 : titleMetrics.horizontalAdvance(titles.last());
        const QRectF dot(left + lastWidth + kDotGap, y - title.lineAdvance() / 2 - kDot / 2, kDot, kDot);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color(kErrorRed));
        painter.drawEllipse(dot);
    }

    const QStringList messages = messageLines(textW);
    if (!messages.isEmpty()) {
        y += kMessageGap;
        const TextStyle message = messageStyle();
        painter.setFont(message.font());
        painter.setPen(message.color);
        for (const QString &line : messages) {
            painter.drawText(QRectF(left, y, textW, message.lineAdvance()), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += message.lineAdvance();
        }
    }

    if (m_age.isEmpty() && !m_route)
        return;
    y += kFooterGap;
    const QRectF footer(left, y, textW, footerHeight());
    if (!m_age.isEmpty()) {
        painter.setFont(ageStyle().font());
        painter.setPen(ageStyle().color);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, m_age);
    }
    if (m_route) {
        const QRectF chevron(footer.right() - kChevron, footer.center().y() - kChevron / 2, kChevron, kChevron);
        AppIcons::paintGlyph(painter, chevron, Glyph::kChevronRight, color(kNavy));
        painter.setFont(linkStyle().font());
        painter.setPen(linkStyle().color);
        painter.drawText(QRectF(footer.left(), footer.top(), footer.width() - kChevron - 4, footer.height()),
                         Qt::AlignRight | Qt::AlignVCenter, linkText());
    }
}

} // namespace kiru

#include "moc_notification_tile.cpp"
