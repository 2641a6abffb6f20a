/*
 * Turns home page data into things that can be drawn or opened, and supplies the widgets the
 * sections share. The free functions map an entity's raw values to a route, colour, icon or star
 * count, falling back to a default or to no result when the input is unusable. HomeSectionTitle
 * stacks two labels around a small painted bar. HomeCardButton works out a card box inside its own
 * bounds, paints shadow and surface there, and leaves the content to subclasses.
 */
#include "features/home/presentation/widgets/home_section_parts.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/utils/json_parse.h"
#include "core/widgets/app_navigation.h"

namespace kiru {

namespace {

// Pixels kept free left, right and below a card. The widest shadow layer in paintCard reaches 3
// sideways and 4 down, so a smaller value would clip it.
constexpr qreal kHomeCardShadow = 4;
constexpr int kHomeTitleBarWidth = 60;
constexpr int kHomeTitleBarHeight = 4;

// The navy-to-amber bar under a section title.
class HomeTitleBar : public QWidget {
public:
    explicit HomeTitleBar(QWidget *parent) : QWidget(parent) { setFixedSize(kHomeTitleBarWidth, kHomeTitleBarHeight); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, AppColors::color(AppColors::kNavy));
        gradient.setColorAt(1, AppColors::color(AppColors::kAmber));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(rect(), 2, 2);
    }
};

// True if one of the words occurs anywhere in the name. The match is case-sensitive and the words
// are lower case, so the name must be lowered first, as homeCategoryIcon does.
bool homeNameHas(const QString &name, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (name.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

} // namespace

bool isHomeWide(const QWidget *widget)
{
    // A widget without a parent is its own window, so before it is placed in the page the answer
    // depends on its own width. Null counts as not wide.
    const QWidget *window = widget ? widget->window() : nullptr;
    return window && window->width() >= kHomeWideWidth;
}

TextStyle homeOpenSans(qreal size, int weight, const QColor &color, qreal lineHeight)
{
    TextStyle style = bodyStyle(size, weight, color);
    style.lineHeight = lineHeight;
    return style;
}

TextStyle homePlayfair(qreal size, const QColor &color)
{
    return playfairTitle(size, color);
}

std::optional<QString> homeBookLocation(const BookEntity &book)
{
    if (book.isNewRelease()) {
        // New releases may carry a negative id, and the route uses its magnitude: -42 gives
        // "/new-released/42". Widening before taking the absolute value matters for a 32-bit id,
        // whose lowest value has no positive counterpart in 32 bits.
        const qint64 id = std::llabs(qint64(book.bookId));
        if (id > 0)
            return QStringLiteral("/new-released/") + QString::number(id);
        return std::nullopt;
    }
    // A listing's id is not made positive, so zero or a negative one leads nowhere.
    if (book.bookId > 0)
        return QStringLiteral("/books/") + QString::number(book.bookId);
    return std::nullopt;
}

void openHomeBook(QWidget *from, const BookEntity &book)
{
    // Without a location the tap does nothing.
    if (const std::optional<QString> location = homeBookLocation(book))
        appPush(from, *location);
}

QColor homeCategoryColor(const std::optional<QString> &color)
{
    const QColor navy = AppColors::color(AppColors::kNavy);
    if (!color || color->isEmpty())
        return navy;
    // Trimming comes first so that a "#" after leading spaces is still found. " #1A2B3C " is
    // reduced to "1A2B3C".
    QString hex = color->trimmed();
    if (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    // Only the six-digit form passes, so shorthand such as "#abc" ends up navy.
    if (hex.size() != 6)
        return navy;
    bool ok = false;
    const uint rgb = hex.toUInt(&ok, 16);
    if (!ok)
        return navy;
    // "1A2B3C" becomes red 26, green 43, blue 60, fully opaque.
    return QColor::fromRgb(0xFF000000 | rgb);
}

char16_t homeCategoryIcon(const QString &name, const std::optional<QString> &icon)
{
    const QString lower = name.toLower();
    // The first match wins, so the order of these tests matters. "Science Fiction" gets the book
    // here and never reaches the science test, while "Non-Fiction" is held back by "non" and
    // matches the next one.
    if (lower.contains(QLatin1String("fiction")) && !lower.contains(QLatin1String("non")))
        return Glyph::kBook;
    if (homeNameHas(lower, {"non-fiction", "non fiction"}))
        return Glyph::kFileTextOutline;
    if (lower.contains(QLatin1String("science")))
        return Glyph::kFlask;
    if (lower.contains(QLatin1String("history")))
        return Glyph::kBank;
    if (homeNameHas(lower, {"biography", "memoir"}))
        return Glyph::kUserOutline;
    if (lower.contains(QLatin1String("children")))
        return Glyph::kChild;
    if (lower.contains(QLatin1String("business")))
        return Glyph::kBriefcase;
    if (lower.contains(QLatin1String("romance")))
        return Glyph::kHeartOutline;
    if (homeNameHas(lower, {"mystery", "thriller"}))
        return Glyph::kSearch;
    if (lower.contains(QLatin1String("fantasy")))
        return Glyph::kMagic;
    if (lower.contains(QLatin1String("poetry")))
        return Glyph::kPencilSquareOutline;
    if (lower.contains(QLatin1String("tech")))
        return Glyph::kLaptop;
    if (lower.contains(QLatin1String("cook")))
        return Glyph::kCutlery;
    if (lower.contains(QLatin1String("health")))
        return Glyph::kHeartOutline;
    if (lower.contains(QLatin1String("travel")))
        return Glyph::kPlane;
    if (homeNameHas(lower, {"islamic", "christian", "relig"}))
        return Glyph::kBookmark;
    // The hint counts only once no name test has matched. It is compared as given, without
    // lowering its case.
    if (icon && icon->contains(QLatin1String("gem")))
        return Glyph::kStarOutline;
    return Glyph::kThLarge;
}

int homeFilledStars(const std::optional<double> &rating)
{
    // A missing, NaN or infinite rating shows no stars; NaN has no valid conversion to int.
    // Otherwise rounding comes before the limits: 4.5 gives 5, 7.2 gives 5 and -0.5 gives 0.
    if (!rating || !std::isfinite(*rating))
        return 0;
    // std::round rounds halves away from zero.
    return int(qBound(0.0, std::round(*rating), 5.0));
}

HomeSectionTitle::HomeSectionTitle(const QString &title, const QString &subtitle, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homeSectionTitle"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 24, 16, 12);
    column->setSpacing(8);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("homeSectionHeading"));
    // Plain text keeps Qt from guessing at rich text, so a title with tag-like characters is shown
    // literally.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    applyTextStyle(m_title, homePlayfair(24, AppColors::color(AppColors::kNavy)));
    column->addWidget(m_title);
    column->addWidget(new HomeTitleBar(this), 0, Qt::AlignHCenter);
    m_subtitle = new QLabel(subtitle, this);
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_subtitle->setWordWrap(true);
    applyTextStyle(m_subtitle, homeOpenSans(13, QFont::Normal, AppColors::color(AppColors::kGrey)));
    column->addWidget(m_subtitle);
}

QString HomeSectionTitle::title() const
{
    return m_title->text();
}

QString HomeSectionTitle::subtitle() const
{
    return m_subtitle->text();
}

HomeCardButton::HomeCardButton(const QString &accessibleName, qreal radius, QWidget *parent)
    : QAbstractButton(parent), m_radius(radius)
{
    // The base class paints no label, so the name given here is what a screen reader has to
    // announce.
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QRectF HomeCardButton::cardRect() const
{
    // The top needs just 1 pixel because the shadow is shifted down. A widget of 168 by 268 gets a
    // card of 160 by 263 at (4, 1).
    return QRectF(rect()).adjusted(kHomeCardShadow, 1, -kHomeCardShadow, -kHomeCardShadow);
}

// Leaves antialiasing on, no pen and the surface brush set in the painter, so a subclass drawing
// its content afterwards must set its own pen and brush.
void HomeCardButton::paintCard(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    // A soft shadow: a few faint layers growing outwards and down.
    painter.setPen(Qt::NoPen);
    // Layers go from largest to smallest and overlap, so the tint deepens towards the card. Step 3
    // reaches 1 up and 4 down, step 1 starts 1 below the card's top and ends 2 below its bottom.
    // The radius grows with the step to keep the corners parallel.
    for (int step = 3; step >= 1; --step) {
        painter.setBrush(AppColors::withOpacity(AppColors::kNavy, 0.025));
        painter.drawRoundedRect(card.adjusted(-step, -step + 2, step, step + 1), m_radius + step, m_radius + step);
    }
    // Drawn last to cover the shadow's inside. The fill changes while the button is held down,
    // which is the card's press feedback.
    painter.setBrush(AppColors::color(isDown() ? AppColors::kPageBackground : AppColors::kSurface));
    painter.drawRoundedRect(card, m_radius, m_radius);
}

void HomeCardButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCard(painter);
}

void paintHomeKindBadge(QPainter &painter, const QPointF &topLeft, const QString &text, const QColor &textColor,
                        const QColor &fill)
{
    QFont font = AppFonts::body(9, QFont::Black);
    // Set before measuring, so the pill's width includes the extra spacing.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    const QFontMetricsF metrics(font);
    // The text gets 6 pixels of room on either side and 2 above and below.
    const QRectF pill(topLeft, QSizeF(metrics.horizontalAdvance(text) + 12, metrics.height() + 4));
    // Saving and restoring keeps the badge's font, pen and brush from leaking into what the caller
    // paints next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(pill, 12, 12);
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(pill, Qt::AlignCenter, text);
    painter.restore();
}

QAbstractButton *homeTextButton(const QString &label, std::optional<char16_t> icon, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setProperty("kiruVariant", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    // Without an icon the button shows its label alone.
    if (icon)
        button->setIcon(AppIcons::glyphIcon(*icon, 16, AppColors::color(AppColors::kNavy)));
    return button;
}

} // namespace kiru

#include "moc_home_section_parts.cpp"
