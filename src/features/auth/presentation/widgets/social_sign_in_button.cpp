/*
 * Draws a sign-in button by hand, with the colours chosen once from the provider in the
 * constructor. Two inputs change its look later: setBusy() swaps the mark for a spinner and the
 * label for the busy text, and setEntrance() fades and lifts the button into place. The spinner is
 * a child widget and not part of the painting, so placeSpinner() repeats the geometry of
 * paintEvent() and has to be changed together with it.
 */
#include "features/auth/presentation/widgets/social_sign_in_button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/circular_progress.h"

namespace kiru {

namespace {

constexpr qreal kMarkSize = 26;
constexpr qreal kMarkGap = 12;
constexpr qreal kSpinnerSize = 20;
constexpr qreal kRadius = 14;
// How far below its place the button starts its entrance.
constexpr qreal kEntranceRise = 14;

// Measuring, spinner placement and painting all take the font from here, so computed widths match
// the drawn text.
QFont labelFont()
{
    return bodyStyle(TextSize::kHeading, QFont::Bold).font();
}

} // namespace

SocialSignInButton::SocialSignInButton(Provider provider, const QString &label, QWidget *parent)
    : QAbstractButton(parent), m_provider(provider)
{
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(labelFont());
    if (provider == Provider::Google) {
        m_face = AppColors::color(AppColors::kSurface);
        m_labelColor = AppColors::color(AppColors::kNavy);
        // A factor of 108 divides the brightness by 1.08, which makes the edge slightly stronger
        // than the plain hairline.
        m_border = AppColors::color(AppColors::kHairline).darker(108);
    } else {
        m_face = AppColors::color(AppColors::kTelegramBlue);
        m_labelColor = QColor(Qt::white);
        m_border = m_face;
    }
    m_spinner = new CircularProgress(kSpinnerSize, 2.5, this);
    m_spinner->setColor(m_labelColor);
    m_spinner->hide();
}

QSize SocialSignInButton::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // The 48 leaves 24 free on each side: a label 100 wide gives 26 + 12 + 100 + 48 = 186. It
    // measures text() and not shownText(), so the hint stays the same when the button turns busy.
    return QSize(qRound(kMarkSize + kMarkGap + metrics.horizontalAdvance(text()) + 48), kHeight);
}

QSize SocialSignInButton::minimumSizeHint() const
{
    return QSize(160, kHeight);
}

QString SocialSignInButton::shownText() const
{
    return m_busy ? QString::fromUtf8(kBusyLabel) : text();
}

void SocialSignInButton::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    // The flag has to change first, since shownText() and with it the accessible name and the
    // spinner's place depend on it.
    m_busy = busy;
    m_spinner->setVisible(busy);
    setAccessibleName(shownText());
    placeSpinner();
    update();
}

void SocialSignInButton::setEntrance(qreal progress)
{
    // Clamping keeps an animation curve that overshoots from moving the button past its place.
    m_entrance = qBound<qreal>(0, progress, 1);
    placeSpinner();
    update();
}

// QAbstractButton asks this for mouse input, so a busy button drops clicks without being disabled
// and can keep the keyboard focus.
bool SocialSignInButton::hitButton(const QPoint &pos) const
{
    return !m_busy && QAbstractButton::hitButton(pos);
}

void SocialSignInButton::keyPressEvent(QKeyEvent *event)
{
    if (m_busy) {
        // An ignored key event goes on to the parent widget instead of ending here.
        event->ignore();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void SocialSignInButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    placeSpinner();
}

void SocialSignInButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

void SocialSignInButton::placeSpinner()
{
    const QFontMetrics metrics(labelFont());
    const qreal contentWidth = kSpinnerSize + kMarkGap + metrics.horizontalAdvance(shownText());
    const qreal x = (width() - contentWidth) / 2;
    // The painter's shift does not move child widgets, so the entrance offset is added here as
    // well. At a height of 52 and an entrance of 0.5, y is 16 + 7 = 23.
    const qreal y = (height() - kSpinnerSize) / 2 + (1 - m_entrance) * kEntranceRise;
    m_spinner->setGeometry(qRound(x), qRound(y), int(kSpinnerSize), int(kSpinnerSize));
}

void SocialSignInButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_entrance);
    painter.translate(0, (1 - m_entrance) * kEntranceRise);

    const bool active = isActive();
    QColor face = m_face;
    QColor border = m_border;
    QColor label = m_labelColor;
    // Being inactive outranks pressed, and pressed outranks hovered. The factors multiply the
    // alpha a colour already has, so a translucent colour stays in proportion.
    if (!active) {
        face.setAlphaF(face.alphaF() * 0.72f);
        border.setAlphaF(border.alphaF() * 0.72f);
        label.setAlphaF(label.alphaF() * 0.45f);
    } else if (isDown()) {
        face = face.darker(106);
    } else if (underMouse()) {
        face = face.darker(103);
    }

    // The half-pixel inset centres the 1 pixel border on the pixels, which keeps it sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(border, 1));
    painter.setBrush(face);
    painter.drawRoundedRect(box, kRadius, kRadius);

    painter.setFont(labelFont());
    const QFontMetricsF metrics(labelFont());
    const QString shown = shownText();
    // While busy this is the same sum as in placeSpinner(): with a text 100 wide in a button 300
    // wide, the content is 132, the spinner starts at 84 and the text at 116.
    const qreal leading = m_busy ? kSpinnerSize : kMarkSize;
    const qreal contentWidth = leading + kMarkGap + metrics.horizontalAdvance(shown);
    const qreal x = (width() - contentWidth) / 2;
    if (!m_busy) {
        QRectF mark(x, (height() - kMarkSize) / 2, kMarkSize, kMarkSize);
        painter.save();
        // Multiplied with the entrance opacity and not set outright: a disabled button halfway
        // through its entrance draws the mark at 0.5 * 0.45 = 0.225.
        if (!active)
            painter.setOpacity(painter.opacity() * 0.45);
        paintMark(painter, mark);
        painter.restore();
    }
    painter.setPen(label);
    painter.drawText(QRectF(x + leading + kMarkGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// Leaves its own pen and brush on the painter, so the caller wraps it in save() and restore().
void SocialSignInButton::paintMark(QPainter &painter, const QRectF &box) const
{
    if (m_provider == Provider::Google) {
        QFont g = bodyStyle(TextSize::kTitle, QFont::Black).font();
        painter.setFont(g);
        painter.setPen(AppColors::color(AppColors::kGoogleRed));
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("G"));
        painter.setFont(labelFont());
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(box);
    // The paper plane sits a little left of centre, as in the brand mark.
    AppIcons::paintGlyph(painter, box.adjusted(5, 6, -7, -6), Glyph::kPaperPlane,
                         AppColors::color(AppColors::kTelegramBlue));
}

} // namespace kiru

#include "moc_social_sign_in_button.cpp"
