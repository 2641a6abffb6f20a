/*
 * Shows a listing's photos one at a time in a cover frame and turns them by button, key, wheel or
 * a click on a dot. These inputs end in showPhoto, which drops an index out of range, swaps the
 * cover's picture, renames the widget for screen readers and restarts the dot animation. The
 * cover, badges and arrows are child widgets positioned by place, while the dots are painted by
 * the gallery itself from dotRect, which clicks are tested against too. With fewer than two photos
 * there are no arrows, shortcuts or dots.
 */
#include "features/books/presentation/widgets/book_photo_gallery.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>
#include <QWheelEvent>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/kit_accessibility.h"
#include "features/books/presentation/widgets/book_detail_badges.h"

namespace kiru {

namespace {

using namespace AppColors;

constexpr int kDotsHeight = 6;
constexpr int kDotsGap = 12;
constexpr int kBadgeInset = 10;

QToolButton *arrowButton(char16_t glyph, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name == QLatin1String("Previous photo") ? QStringLiteral("galleryPrevious")
                                                                  : QStringLiteral("galleryNext"));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setIcon(AppIcons::glyphIcon(glyph, 14, color(kNavy)));
    button->setFixedSize(32, 32);
    button->setCursor(Qt::PointingHandCursor);
    // The radius is half the 32 pixel side, which makes the button a circle. HexArgb keeps the
    // alpha in the colour text.
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 16px; }"
                                         "QToolButton:hover { background: white; }")
                              .arg(withOpacity(kSurface, 0.85).name(QColor::HexArgb)));
    // Hidden until enterEvent shows it; the explicit hide also keeps it from appearing along with
    // the gallery.
    button->hide();
    return button;
}

} // namespace

int BookPhotoGallery::coverWidthFor(int windowWidth)
{
    // The outer qMax keeps a very narrow window from giving a negative width: 300 gives 236, 1000
    // gives 260 and 40 gives 0.
    return qMax(0, qMin(windowWidth - 64, 260));
}

BookPhotoGallery::BookPhotoGallery(const QStringList &photos, int bookId, const QString &category, bool isRare,
                                   QWidget *parent)
    : QWidget(parent), m_photos(photos), m_cover(new BookCoverImage(this))
{
    setObjectName(QStringLiteral("bookGallery"));
    setFocusPolicy(m_photos.size() >= 2 ? Qt::StrongFocus : Qt::NoFocus);
    // Screen readers meet the photos as a button that turns to the next one
    // (Enter and Space do too), named by the photo shown; a single photo or
    // the placeholder is a picture.
    setAccessibleRole(this, m_photos.size() >= 2 ? QAccessible::Button : QAccessible::Graphic);
    nameShownPhoto();
    m_cover->setObjectName(QStringLiteral("bookCover"));
    m_cover->setRadius(12);
    m_cover->setPlaceholderSize(64);
    m_cover->setHeroTag(QStringLiteral("book-cover-%1").arg(bookId));
    m_cover->setUrl(m_photos.value(0));

    // The badges stand over the photos only, never over the placeholder.
    if (!m_photos.isEmpty()) {
        if (!category.isEmpty())
            m_categoryBadge = new CategoryBadge(category, color(kNavy), Qt::white, false, this);
        if (isRare)
            m_rareBadge = new CategoryBadge(QStringLiteral("Rare"), color(kAmber), color(kDeepNavy), false, this);
    }
    // Both arrows are made together or not at all, so testing m_previous elsewhere also covers
    // m_next.
    if (m_photos.size() >= 2) {
        m_previous = arrowButton(Glyph::kChevronLeft, QStringLiteral("Previous photo"), this);
        m_next = arrowButton(Glyph::kChevronRight, QStringLiteral("Next photo"), this);
        connect(m_previous, &QToolButton::clicked, this, [this] { showPhoto(m_index - 1); });
        connect(m_next, &QToolButton::clicked, this, [this] { showPhoto(m_index + 1); });
        // The arrow keys turn the photos wherever the focus is on the page,
        // except in a text field (which keeps them for its cursor).
        for (const auto &[key, step] : {std::pair{Qt::Key_Left, -1}, std::pair{Qt::Key_Right, 1}}) {
            auto *shortcut = new QShortcut(QKeySequence(key), this);
            shortcut->setContext(Qt::WindowShortcut);
            shortcut->setAutoRepeat(true);
            connect(shortcut, &QShortcut::activated, this, [this, step = step] { showPhoto(m_index + step); });
        }
    }
    m_dotMotion.setDuration(180);
    m_dotMotion.setStartValue(0.0);
    m_dotMotion.setEndValue(1.0);
    m_dotMotion.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_dotMotion, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

// The dots add 18 pixels, 12 of gap and 6 of dot. The result depends on m_coverWidth, so place
// calls updateGeometry when that changes.
QSize BookPhotoGallery::sizeHint() const
{
    const QSize frame = BookCoverImage::frameFor(m_coverWidth);
    return QSize(frame.width(), frame.height() + (showsDots() ? kDotsGap + kDotsHeight : 0));
}

QRect BookPhotoGallery::frameRect() const
{
    const QSize frame = BookCoverImage::frameFor(m_coverWidth);
    return QRect(QPoint((width() - frame.width()) / 2, 0), frame);
}

void BookPhotoGallery::showPhoto(int index)
{
    if (m_photos.isEmpty() || index < 0 || index >= m_photos.size() || index == m_index)
        return;
    // Stored before m_index changes, so dotRect knows which dot has to shrink.
    m_previousIndex = m_index;
    m_index = index;
    m_cover->setUrl(m_photos.at(index));
    nameShownPhoto();
    // Starting a running animation does nothing, so it is stopped first to begin again at 0 when
    // photos are turned quickly.
    m_dotMotion.stop();
    m_dotMotion.start();
    place();
    update();
}

void BookPhotoGallery::nameShownPhoto()
{
    if (m_photos.size() >= 2)
        setAccessibleName(QStringLiteral("Photo %1 of %2").arg(m_index + 1).arg(m_photos.size()));
    else
        setAccessibleName(m_photos.isEmpty() ? QStringLiteral("No photo") : QStringLiteral("Photo"));
}

void BookPhotoGallery::place()
{
    // Measured from the window rather than this widget, so the cover's width does not depend on
    // the space a layout gives the gallery.
    const int wanted = coverWidthFor(window() ? window()->width() : width());
    if (wanted != m_coverWidth) {
        m_coverWidth = wanted;
        updateGeometry();
    }
    const QRect frame = frameRect();
    m_cover->setCoverWidth(frame.width());
    m_cover->setGeometry(frame);
    if (m_categoryBadge) {
        // The insets take 20 and a rare badge another 60, so in a frame 260 wide the category may
        // use 180, or 240 when it stands alone.
        m_categoryBadge->setMaximumWidth(frame.width() - 2 * kBadgeInset - (m_rareBadge ? 60 : 0));
        m_categoryBadge->resize(m_categoryBadge->sizeHint().boundedTo(m_categoryBadge->maximumSize()));
        m_categoryBadge->move(frame.topLeft() + QPoint(kBadgeInset, kBadgeInset));
        m_categoryBadge->raise();
    }
    if (m_rareBadge) {
        m_rareBadge->resize(m_rareBadge->sizeHint());
        // QRect::right is the last pixel inside, hence the + 1: in a frame from 0 to 259 a badge
        // 40 wide starts at 210 and leaves pixels 250 to 259 free.
        m_rareBadge->move(frame.right() - kBadgeInset - m_rareBadge->width() + 1, frame.top() + kBadgeInset);
        m_rareBadge->raise();
    }
    if (m_previous) {
        const int middle = frame.center().y() - 16;
        m_previous->move(frame.left() + 8, middle);
        // 31 is the button's width less one, again for the inclusive right edge, so both arrows
        // keep 8 pixels from their side.
        m_next->move(frame.right() - 8 - 31, middle);
        m_previous->setEnabled(m_index > 0);
        m_next->setEnabled(m_index < m_photos.size() - 1);
        m_previous->raise();
        m_next->raise();
    }
}

void BookPhotoGallery::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

QRectF BookPhotoGallery::dotRect(int index, qreal growth) const
{
    // The active dot is 16 wide and the others 6, 6 apart; the dot that
    // was active shrinks while the new one grows.
    const auto widthOf = [&](int i) {
        // Tested first because both indexes are 0 before the first turn, and that dot must count
        // as active.
        if (i == m_index)
            return 6 + 10 * growth;
        if (i == m_previousIndex)
            return 6 + 10 * (1 - growth);
        return 6.0;
    };
    // The two changing widths add up to 22 at any growth, so the row does not shift while it
    // moves: three dots at 0.25 are 8.5, 13.5 and 6 wide, 40 with the gaps, the same as at 1.
    qreal total = 0;
    for (int i = 0; i < m_photos.size(); ++i)
        total += widthOf(i) + (i > 0 ? 6 : 0);
    qreal x = width() / 2.0 - total / 2;
    for (int i = 0; i < index; ++i)
        x += widthOf(i) + 6;
    return QRectF(x, frameRect().bottom() + 1 + kDotsGap, widthOf(index), kDotsHeight);
}

void BookPhotoGallery::paintEvent(QPaintEvent *)
{
    if (!showsDots())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // At rest the active dot is drawn at full width, also before the first turn, when the
    // animation has not run yet.
    const qreal growth = m_dotMotion.state() == QAbstractAnimation::Running ? m_dotMotion.currentValue().toReal() : 1.0;
    for (int i = 0; i < m_photos.size(); ++i) {
        painter.setBrush(i == m_index ? color(kNavy) : withOpacity(kGrey, 0.4));
        painter.drawRoundedRect(dotRect(i, growth), 3, 3);
    }
}

void BookPhotoGallery::wheelEvent(QWheelEvent *event)
{
    // A sideways swipe on a touchpad turns the photos; an upright wheel
    // scrolls the page.
    const QPoint delta = event->angleDelta();
    if (m_photos.size() >= 2 && qAbs(delta.x()) > qAbs(delta.y()) && delta.x() != 0) {
        showPhoto(m_index + (delta.x() < 0 ? 1 : -1));
        event->accept();
        return;
    }
    event->ignore();
}

void BookPhotoGallery::mousePressEvent(QMouseEvent *event)
{
    // A click on a dot shows its photo.
    for (int i = 0; i < m_photos.size() && showsDots(); ++i) {
        // The hit area grows by 3 to each side, half the gap, so neighbouring dots meet without
        // overlapping. Settled widths are used even while the dots move.
        if (dotRect(i, 1.0).adjusted(-3, -6, 3, 6).contains(event->position())) {
            showPhoto(i);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void BookPhotoGallery::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_photos.size() >= 2 && !event->isAutoRepeat() && event->modifiers() == Qt::NoModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        // Wraps round, unlike the arrows, which stop at the ends: from index 2 of three photos it
        // goes to 0. Key repeats are left out above, so holding the key turns one photo.
        showPhoto(m_index + 1 < m_photos.size() ? m_index + 1 : 0);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BookPhotoGallery::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_previous) {
        m_previous->show();
        m_next->show();
    }
}

void BookPhotoGallery::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_previous && !hasFocus()) {
        m_previous->hide();
        m_next->hide();
    }
}

} // namespace kiru

#include "moc_book_photo_gallery.cpp"
