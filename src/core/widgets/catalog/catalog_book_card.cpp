/*
 * Paints a whole catalog card (cover, texts, badges, footer and border) in one widget, with only
 * the actions and an optional footer widget as children. setData stores what to show and clears
 * the kept drawing; paintEvent then draws through paintCard, first straight onto the widget, later
 * into a pixmap that it copies. State baked into that pixmap, such as hover, press or data, must
 * be changed together with repaintCard(), since update() alone would copy the old picture. Mouse
 * and keyboard input meet in activate(), and tapArea() keeps clicks on the actions out of it.
 */
#include "core/widgets/catalog/catalog_book_card.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/brand/verified_name.h"
#include "core/widgets/catalog/catalog_card_metrics.h"
#include "core/widgets/catalog/rounded_card_frame.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/text_lines.h"

namespace kiru {

namespace {

using namespace AppColors;
using namespace catalog_card;

// The rows at the top and at the bottom that the arcs of the rounded
// corners touch (their ends lie half a pixel in).
constexpr int kCornerBand = roundedCornerBand(CatalogBookCard::kRadius);

// Missing text and text of spaces alone count the same, so neither leaves an empty badge or price.
bool blank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

// Text over a picture: a soft dark shadow under it keeps it readable.
void drawShadowedText(QPainter &painter, const QRectF &box, const QStaticText &text, const QColor &color)
{
    // Two offset passes make the shadow, the farther one fainter (70 against 120), and the text
    // itself must come last to lie on top.
    painter.setPen(QColor(0, 0, 0, 70));
    drawCentredStaticText(painter, box.translated(0, 1.5), text);
    painter.setPen(QColor(0, 0, 0, 120));
    drawCentredStaticText(painter, box.translated(0, 0.75), text);
    painter.setPen(color);
    drawCentredStaticText(painter, box, text);
}

} // namespace

CatalogBookCard::CatalogBookCard(QWidget *parent) : NetworkPicture(parent)
{
    setObjectName(QStringLiteral("catalogBookCard"));
    setAnimatesWhileLoading(true);
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A new card has no tap action, so it starts out of the focus chain and with a picture's role;
    // setOnTap switches both.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleRole(this, QAccessible::Graphic);
}

void CatalogBookCard::setData(const CatalogCardData &data)
{
    m_data = data;
    dropShapedTexts();
    // Also kept as the widget's own name and description, which tells
    // screen readers of the change.
    setAccessibleName(accessibleFaceName(*this, QString()));
    QStringList told;
    // Blank parts are skipped so no stray commas are read: a subtitle "Ann", no meta and a badge
    // "New" give "Ann, New".
    for (const QString &text : {shownSubtitle(), shownMeta(), shownBadge()}) {
        if (!text.trimmed().isEmpty())
            told.append(text.trimmed());
    }
    setAccessibleDescription(told.join(QStringLiteral(", ")));
    setPath(data.imageUrl.value_or(QString()).trimmed());
    updateGeometry();
    // Needed even when the cover stays the same, as the title, price and colours are part of the
    // kept drawing.
    repaintCard();
}

void CatalogBookCard::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    // The cursor, focus policy and role follow the action together, so an inert card is neither
    // reached by Tab nor announced as a button.
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(m_onTap ? Qt::StrongFocus : Qt::NoFocus);
    setAccessibleRole(this, m_onTap ? QAccessible::Button : QAccessible::Graphic);
    repaintCard();
}

void CatalogBookCard::setActions(QWidget *actions)
{
    // Passing the present widget again must stop here, or it would be deleted below and then used.
    if (m_actions == actions)
        return;
    delete m_actions;
    m_actions = actions;
    if (actions) {
        actions->setParent(this);
        // Qt hides a widget when its parent changes, so it has to be shown again.
        actions->show();
    }
    updateGeometry();
    // A new child brings no resize of its own, so the handler is run by hand at the present size
    // to place it. If the new height hint makes a layout resize the card, a real event follows.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
}

QStringList CatalogBookCard::accessibleFaceTexts() const
{
    return {m_data.title, shownPrice(), shownCornerBadge()};
}

QString CatalogBookCard::shownBadge() const
{
    // Blankness is judged on the trimmed text, but the text comes back as given, with any spaces
    // around it.
    return blank(m_data.badge) ? QString() : *m_data.badge;
}

QString CatalogBookCard::shownCornerBadge() const
{
    return blank(m_data.cornerBadge) ? QString() : *m_data.cornerBadge;
}

QString CatalogBookCard::shownPrice() const
{
    return blank(m_data.price) ? QString() : *m_data.price;
}

QString CatalogBookCard::shownMeta() const
{
    return blank(m_data.meta) ? QString() : *m_data.meta;
}

bool CatalogBookCard::showsBookPlaceholder() const
{
    return status() == RemoteImage::Status::none || status() == RemoteImage::Status::failed;
}

qreal CatalogBookCard::footerRowHeight() const
{
    // Both styles count whether or not the card has a name or meta, so cards of one width without
    // child widgets have equal heights.
    const qreal text = qMax(nameStyle().lineAdvance(), metaStyle().lineAdvance());
    return m_footerWidget ? qMax<qreal>(text, m_footerWidget->sizeHint().height()) : text;
}

void CatalogBookCard::setFooterWidget(QWidget *widget)
{
    if (m_footerWidget == widget)
        return;
    delete m_footerWidget;
    m_footerWidget = widget;
    dropShapedTexts();
    // Unlike the actions, this widget is not shown here: it decides for itself when to appear.
    if (widget)
        widget->setParent(this);
    updateGeometry();
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
}

int CatalogBookCard::naturalHeight(int width) const
{
    // At a width of 200 the cover takes 280, and the footer's top gap and row come on top of that.
    qreal height = width * 7.0 / 5.0 + kFooterTop + footerRowHeight();
    if (m_actions) {
        const int inner = width - 2 * int(kActionsPad);
        const int actions =
            m_actions->hasHeightForWidth() ? m_actions->heightForWidth(inner) : m_actions->sizeHint().height();
        // The 4 is the same gap that tapArea() adds under the footer, where resizeEvent starts the
        // actions. Change them together, or the actions no longer fit the height asked for.
        height += 4 + actions + kActionsPad;
    } else {
        height += 10;
    }
    return qCeil(height);
}

QRectF CatalogBookCard::tapArea() const
{
    if (!m_actions)
        return rect();
    // With actions the area stops 4 below the footer row, so a click between or beside the buttons
    // does not open the card.
    return QRectF(0, 0, width(), coverHeight() + kFooterTop + footerRowHeight() + 4);
}

void CatalogBookCard::resizeEvent(QResizeEvent *event)
{
    NetworkPicture::resizeEvent(event);
    placeFooterWidget();
    if (m_actions) {
        const QRectF area = tapArea();
        // The inner width and the height rule must match naturalHeight(), or the buttons get
        // another height than the card reserved.
        const int inner = width() - 2 * int(kActionsPad);
        const int h =
            m_actions->hasHeightForWidth() ? m_actions->heightForWidth(inner) : m_actions->sizeHint().height();
        m_actions->setGeometry(int(kActionsPad), qCeil(area.bottom()), inner, h);
    }
}

bool CatalogBookCard::event(QEvent *event)
{
    // The footer widget's size hint changed (another name).
    if (event->type() == QEvent::LayoutRequest)
        placeFooterWidget();
    return NetworkPicture::event(event);
}

void CatalogBookCard::placeFooterWidget()
{
    if (!m_footerWidget)
        return;
    const int rowWidth = int(width() - 2 * kFooterSide);
    const int top = qCeil(coverHeight() + kFooterTop);
    // No wider than its hint, so the rest of the row remains the card's to click, and no wider
    // than the row, so a long name cannot run past the edge.
    m_footerWidget->setGeometry(int(kFooterSide), top, qMin(rowWidth, m_footerWidget->sizeHint().width()),
                                qCeil(footerRowHeight()));
}

void CatalogBookCard::repaintCard()
{
    // Both are cleared, so the next paint goes straight to the widget and the one after it makes a
    // new pixmap.
    m_rendered = QPixmap();
    m_paintedDirectly = QSize();
    update();
}

void CatalogBookCard::pictureChanged()
{
    m_rendered = QPixmap();
    m_paintedDirectly = QSize();
}

void CatalogBookCard::hideEvent(QHideEvent *event)
{
    m_rendered = QPixmap();
    m_paintedDirectly = QSize();
    NetworkPicture::hideEvent(event);
}

void CatalogBookCard::changeEvent(QEvent *event)
{
    // Fonts change the measured widths, so the shaped texts go too. A palette change affects
    // colours alone and keeps them.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        dropShapedTexts();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange)
        repaintCard();
    NetworkPicture::changeEvent(event);
}

QRect CatalogBookCard::loadingFrameRect() const
{
    // Must use the same centre and diameter as the spinner drawn in paintEvent, which compares the
    // area to repaint with this square to recognise a mere spinner turn.
    return spinnerBounds(spinnerCentre(), kSpinnerDiameter);
}

// Three steps for an unchanged card: the first paint finds no pixmap, draws directly and notes the
// size; the second finds that size noted and draws into a pixmap; later ones only copy it. A
// resize or a new pixel ratio makes the pixmap stale and starts over, unless the pixel size noted
// still matches.
void CatalogBookCard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = devicePixels(size(), ratio);
    const bool loading = status() == RemoteImage::Status::loading;
    if (m_rendered.size() != pixels || m_rendered.devicePixelRatio() != ratio) {
        m_rendered = QPixmap();
        // A turn of the spinner changes its own square only: the card is
        // drawn again there, clipped to it, and not kept whole for that.
        const bool spinnerOnly = loading && m_paintedDirectly == pixels && loadingFrameRect().contains(event->rect());
        if (m_paintedDirectly != pixels || spinnerOnly) {
            m_paintedDirectly = pixels;
            // paintCard changes the hints, font and pen, which must not carry over to the spinner
            // drawn later with this painter.
            painter.save();
            paintCard(painter);
            painter.restore();
        } else {
            m_rendered = QPixmap(pixels);
            // Set before the painter opens, so paintCard works in the widget's own coordinates on
            // the pixmap as well.
            m_rendered.setDevicePixelRatio(ratio);
            // A new pixmap holds undefined pixels, and those outside the rounded corners are not
            // painted, so they must start transparent.
            m_rendered.fill(Qt::transparent);
            QPainter card(&m_rendered);
            paintCard(card);
        }
    }
    if (!m_rendered.isNull())
        painter.drawPixmap(0, 0, m_rendered);
    // The spinner of a cover on its way turns on every frame, over the card
    // as drawn.
    if (loading)
        paintSpinner(painter, spinnerCentre(), kSpinnerDiameter, 2, color(kNavy), FrameTicker::instance().nowMs());
}

void CatalogBookCard::paintCard(QPainter &painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QRectF card = rect();
    const bool customBorder = m_data.borderColor.has_value();
    // A border colour set by the page also gets a thicker line, 1.4 instead of 1.
    const qreal borderWidth = customBorder ? 1.4 : 1.0;
    const QRectF cover(0, 0, width(), coverHeight());
    // Only the surface, the cover and the tint under the pointer reach the
    // rounded corners; the texts and badges keep clear of them.
    // An opaque cover hides the surface under it, but for the band of the
    // top corners and the row its bottom edge cuts.
    const bool opaqueCover = status() != RemoteImage::Status::loaded || !image().hasAlphaChannel();
    // Rounded down so the surface also lies under a row the cover fills in part: a width of 181
    // puts the cover's end at 253.4, and the surface starts at 253.
    const int coverEnd = qFloor(cover.bottom());
    paintWithinRoundedCorners(painter, size(), kRadius, [&] {
        if (opaqueCover) {
            painter.fillRect(QRect(0, 0, width(), kCornerBand), color(kSurface));
            painter.fillRect(QRect(0, coverEnd, width(), height() - coverEnd), color(kSurface));
        } else {
            painter.fillRect(card, color(kSurface));
        }
        paintCover(painter, cover);
    });
    paintCoverText(painter, cover);
    paintFooter(painter, QRectF(0, cover.bottom(), width(), footerRowHeight() + kFooterTop));
    // Laid over the texts and badges, so the whole tap area darkens evenly; a card without an
    // action shows no hover.
    if (m_onTap && (m_hovered || m_pressing))
        paintWithinRoundedCorners(painter, size(), kRadius,
                                  [&] { painter.fillRect(tapArea(), withOpacity(kNavy, m_pressing ? 0.08 : 0.04)); });
    // Drawn last, or the cover and the tint would lie over its line.
    paintRoundedBorder(painter, size(), kRadius, customBorder ? *m_data.borderColor : color(kHairline), borderWidth);
}

void CatalogBookCard::paintCover(QPainter &painter, const QRectF &cover)
{
    if (status() == RemoteImage::Status::loaded) {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QImage &picture = image();
        const QSize box = devicePixels(cover.size(), ratio);
        if (fittedImageSize(picture.size(), box, ImageFit::cover) != picture.size() && !picture.isNull()) {
            // Decoded for the size before a resize: drawn scaled as it is
            // until the decode at the new size comes, instead of smoothing
            // a scaled copy of it on every step of the resize.
            const qreal scale = qMax(box.width() / qreal(picture.width()), box.height() / qreal(picture.height()));
            const QSizeF shown(box.width() / scale, box.height() / scale);
            const QRectF source(QPointF((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2),
                                shown);
            painter.drawImage(cover, picture, source);
            return;
        }
        paintPicture(painter, cover, ImageFit::cover);
        return;
    }
    painter.fillRect(cover, color(kCoverBackground));
    if (status() == RemoteImage::Status::loading)
        return; // the spinner goes over the card as it is painted
    AppIcons::paintGlyph(painter, QRectF(cover.center().x() - 14, cover.center().y() - 14, 28, 28), Glyph::kBook,
                         color(kCoverPlaceholder));
}

void CatalogBookCard::paintCoverText(QPainter &painter, const QRectF &cover)
{
    const ShapedTexts &texts = shapedTexts();
    paintBadge(painter, texts.badge, false, m_data.badgeColor, m_data.badgeTextColor);
    paintBadge(painter, texts.cornerBadge, true, m_data.cornerBadgeColor, m_data.cornerBadgeTextColor);

    QLinearGradient shade(0, cover.bottom() - 28, 0, cover.bottom());
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, int(0.6 * 255)));
    painter.fillRect(QRectF(0, cover.bottom() - 28, cover.width(), 28), shade);

    // The boxes in the shaped line count from the row's own corner, so they are moved to a row
    // that ends 6 above the cover's bottom.
    const QPointF rowTop(0, cover.bottom() - 6 - kCoverRowHeight);
    if (!texts.title.text().isEmpty()) {
        painter.setFont(texts.line.titleFont);
        drawShadowedText(painter, texts.line.titleBox.translated(rowTop), texts.title, Qt::white);
    }
    if (!texts.price.text().isEmpty()) {
        painter.setFont(texts.line.priceFont);
        drawShadowedText(painter, texts.line.priceBox.translated(rowTop), texts.price, color(kAmber));
    }
}

void CatalogBookCard::paintBadge(QPainter &painter, const ShapedLine &badge, bool atRight,
                                 const std::optional<QColor> &fillColor, const std::optional<QColor> &textColor)
{
    if (badge.isEmpty())
        return;
    const QFont font = badgeFont();
    // The extra 10 is 5 on each side, taken off again where the text is drawn. On a card 200 wide,
    // a right badge with text 30 wide is 40 wide and starts at 154.
    const qreal boxWidth = badge.width + 10;
    const QRectF box(atRight ? width() - 6 - boxWidth : 6, 6, boxWidth, QFontMetricsF(font).height() + 2);
    painter.setPen(Qt::NoPen);
    QColor fill = fillColor ? *fillColor : color(kNavy);
    // Replaces any alpha in the page's colour: a given fill is shown at 0.85, the default navy at
    // 0.72.
    fill.setAlphaF(fillColor ? 0.85f : 0.72f);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 4, 4);
    painter.setFont(font);
    painter.setPen(textColor ? *textColor : withOpacity(0xFFFFFFFF, 0.95));
    drawCentredStaticText(painter, box.adjusted(5, 0, -5, 0), badge.text);
}

void CatalogBookCard::paintFooter(QPainter &painter, const QRectF &footer)
{
    const QRectF row(kFooterSide, footer.top() + kFooterTop, footer.width() - 2 * kFooterSide, footerRowHeight());
    const ShapedTexts &texts = shapedTexts();
    // Drawn before the footer widget is considered, since that widget replaces the name and not
    // the meta.
    if (!texts.meta.isEmpty()) {
        const TextStyle style = metaStyle();
        painter.setFont(style.font());
        painter.setPen(style.color);
        drawCentredStaticText(painter,
                              QRectF(row.right() - texts.meta.width, row.top(), texts.meta.width, row.height()),
                              texts.meta.text);
    }
    if (m_footerWidget)
        return;
    texts.nameText.paint(painter, QRectF(row.left(), row.top(), texts.nameWidth, row.height()), texts.name);
}

void CatalogBookCard::activate()
{
    if (!m_onTap)
        return;
    Q_EMIT tapped();
    // The action may rebind or remove this card: copy it first.
    const std::function<void()> onTap = m_onTap;
    // The card may be gone once this returns, so nothing here or in the callers may touch a member
    // afterwards.
    onTap();
}

void CatalogBookCard::mousePressEvent(QMouseEvent *event)
{
    // Only a left press inside the tap area is taken; m_pressing then marks the coming release as
    // the card's own.
    if (m_onTap && event->button() == Qt::LeftButton && tapArea().contains(event->position())) {
        m_pressing = true;
        repaintCard();
        return;
    }
    NetworkPicture::mousePressEvent(event);
}

void CatalogBookCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressing) {
        NetworkPicture::mouseReleaseEvent(event);
        return;
    }
    // Cleared and repainted before the action runs, because afterwards the card may no longer
    // exist.
    m_pressing = false;
    repaintCard();
    // Letting go outside the area cancels the tap.
    if (tapArea().contains(event->position()))
        activate();
}

void CatalogBookCard::keyPressEvent(QKeyEvent *event)
{
    // These keys are consumed only while there is an action; otherwise the base class gets them.
    if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        activate();
        return;
    }
    NetworkPicture::keyPressEvent(event);
}

void CatalogBookCard::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    // The tint is part of the kept drawing, so that must be dropped for the hover to show.
    repaintCard();
    NetworkPicture::enterEvent(event);
}

void CatalogBookCard::leaveEvent(QEvent *event)
{
    m_hovered = false;
    repaintCard();
    NetworkPicture::leaveEvent(event);
}

} // namespace kiru

#include "moc_catalog_book_card.cpp"
