/*
 * Draws the small labels, chips and buttons of the detail page. The category badge, the chip and
 * the icon button paint their own rounded faces from colours fixed at construction, while the
 * verification label leaves that to a style sheet. Sizes given in the size hint or layout margins
 * have to agree with what the paint code leaves free.
 */
#include "features/books/presentation/widgets/book_detail_badges.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"

namespace kiru {

using namespace AppColors;

CategoryBadge::CategoryBadge(const QString &text, const QColor &face, const QColor &textColor, bool compact,
                             QWidget *parent)
    : QLabel(text, parent), m_face(face), m_textColor(textColor), m_compact(compact)
{
    setObjectName(QStringLiteral("categoryBadge"));
    setTextFormat(Qt::PlainText);
    setFont(AppFonts::body(compact ? 9 : 11, QFont::Bold));
    // Clicks go through to the widget beneath, such as a photo the badge lies on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Text 40 px wide in the larger form gives 40 + 2 * 8 + 1 = 57. Painting takes 8 off each side and
// has 41 px left, so at its hinted width the text is not cut.
QSize CategoryBadge::sizeHint() const
{
    const QSize padding = m_compact ? QSize(6, 3) : QSize(8, 4);
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()) + 2 * padding.width() + 1, metrics.height() + 2 * padding.height());
}

void CategoryBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath face;
    face.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(face, m_face);
    // Must equal the horizontal padding in sizeHint; a larger inset would cut text that was given
    // its full hinted width.
    const int inset = m_compact ? 6 : 8;
    const QRect box = rect().adjusted(inset, 0, -inset, 0);
    painter.setFont(font());
    painter.setPen(m_textColor);
    painter.drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font()).elidedText(text(), Qt::ElideRight, box.width()));
}

MetaChip::MetaChip(char16_t glyph, const QString &text, bool accent, QWidget *parent)
    : QWidget(parent), m_text(new QLabel(text)), m_accent(accent)
{
    setObjectName(QStringLiteral("metaChip"));
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphPixmap(glyph, 14, accent ? color(kNavy) : color(kSlate)));
    m_text->setTextFormat(Qt::PlainText);
    applyTextStyle(m_text,
                   bodyStyle(12.5, accent ? QFont::DemiBold : QFont::Medium, accent ? color(kNavy) : color(kInk)));
    // The layout makes the chip the parent of both labels, which were created without one.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, Spacing::kMd, 6);
    row->setSpacing(6);
    row->addWidget(icon);
    row->addWidget(m_text);
}

void MetaChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path, so half a pixel is taken off each side to keep the whole
    // border inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_accent ? withOpacity(kNavy, 0.25) : color(kHairline), 1));
    painter.setBrush(m_accent ? withOpacity(kNavy, 0.06) : color(kSurface));
    painter.drawRoundedRect(box, 8, 8);
}

VerifyBadge::VerifyBadge(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setObjectName(QStringLiteral("verifyBadge"));
    setTextFormat(Qt::PlainText);
    setFont(AppFonts::body(TextSize::kCaption, QFont::Bold));
    // The selector relies on the object name set above. The background is written with its alpha
    // part, as the plain colour name would drop the 12% opacity.
    setStyleSheet(QStringLiteral("QLabel#verifyBadge { color: %1; background: %2; border-radius: 6px;"
                                 " padding: 3px 8px; }")
                      .arg(color(kSuccessGreen).name(), withOpacity(kSuccessGreen, 0.12).name(QColor::HexArgb)));
    // Maximum keeps a layout from stretching the tinted background beyond the text.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

SellerIconAction::SellerIconAction(char16_t glyph, const QString &label, const QColor &color,
                                   std::function<void()> action, QWidget *parent)
    : QToolButton(parent), m_glyph(glyph), m_color(color)
{
    setToolTip(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QToolButton::clicked, this, [action = std::move(action)] {
        // An empty std::function would throw when called, so a button without an action does
        // nothing.
        if (action)
            action();
    });
}

void SellerIconAction::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor face = m_color;
    // Pressed is tested first, since a button held down is usually under the mouse too.
    if (isDown())
        face = face.darker(115);
    else if (underMouse())
        face = face.lighter(110);
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    // Centres the 20 by 20 icon: a button 100 wide and 44 high puts its corner at (40, 12).
    const QRectF icon(QPointF(width() / 2.0 - 10, height() / 2.0 - 10), QSizeF(20, 20));
    AppIcons::paintGlyph(painter, icon, m_glyph, Qt::white);
}

} // namespace kiru

#include "moc_book_detail_badges.cpp"
