/*
 * Shows one of three sources in a circle, chosen anew in each call of show. The picked photo is
 * decoded into m_local and painted by the button itself, while the network photo and the initial
 * are child widgets lying over that painting. At most one of these children is made visible, and
 * neither while a local image exists, or it would cover the photo. The badge stays on top of them
 * all.
 */
#include "features/profile/presentation/widgets/profile_photo_button.h"

#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/widgets/images/kiru_network_avatar.h"
#include "features/profile/presentation/widgets/profile_header.h"

namespace kiru {

namespace {
using namespace AppColors;
constexpr int kPhotoButtonRadius = 52;
constexpr int kPhotoBadge = 30;
constexpr QRgb kPhotoBackground = 0xFFF8F9FA;
} // namespace

ProfilePhotoButton::ProfilePhotoButton(QWidget *parent)
    : QAbstractButton(parent), m_avatar(new KiruNetworkAvatar(kPhotoButtonRadius, this)), m_initial(new QLabel(this)),
      m_badge(new QLabel(this))
{
    setObjectName(QStringLiteral("profilePhotoButton"));
    setAccessibleName(QStringLiteral("Choose photo"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    // The children cover the button, so mouse events pass through them and a press on the photo,
    // initial or badge reaches the button.
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_initial->setObjectName(QStringLiteral("profilePhotoInitial"));
    m_initial->setTextFormat(Qt::PlainText);
    m_initial->setAlignment(Qt::AlignCenter);
    m_initial->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyTextStyle(m_initial, bodyStyle(36, QFont::Bold, color(kGrey)));
    m_badge->setFixedSize(kPhotoBadge, kPhotoBadge);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setPixmap(AppIcons::glyphPixmap(Glyph::kPencil, 14, Qt::white));
    // A corner radius of half the side, 15 for 30, turns the square label into a disc.
    m_badge->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 2px solid white; border-radius: %2px; }")
                               .arg(color(kNavy).name())
                               .arg(kPhotoBadge / 2));
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeChildren();
}

// Takes the full state each time. Having the same name, it hides QWidget::show() for callers that
// hold a ProfilePhotoButton.
void ProfilePhotoButton::show(const QString &localFile, const QString &address, const QString &fullName)
{
    // Decodes only when the path changes, so repeated calls are cheap, but new contents under the
    // same path are not read. An empty path clears the picked photo.
    if (localFile != m_localFile) {
        m_localFile = localFile;
        QImageReader reader(localFile);
        // Applies the orientation stored in the file, without which some camera photos would lie
        // on their side.
        reader.setAutoTransform(true);
        const QImage picked = localFile.isEmpty() ? QImage() : reader.read();
        // Scaled here, once: a picked photo can be large, and paints are many.
        m_local = picked.isNull() ? QImage()
                                  : picked.scaled(kPhotoButtonRadius * 2, kPhotoButtonRadius * 2,
                                                  Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
    // A file that could not be read leaves m_local null, so the address or the initial takes over.
    const bool network = m_local.isNull() && !address.isEmpty();
    m_avatar->setVisible(network);
    if (network)
        m_avatar->setUrl(address);
    m_initial->setText(ProfileHeader::initialOf(fullName));
    m_initial->setVisible(m_local.isNull() && !network);
    m_badge->raise();
    update();
}

QString ProfilePhotoButton::initialText() const
{
    // isHidden rather than isVisible, so the answer also holds before the window is on screen.
    return m_initial->isHidden() ? QString() : m_initial->text();
}

QSize ProfilePhotoButton::sizeHint() const
{
    // The circle's 104 pixels plus 2, by which the badge reaches beyond it.
    return {kPhotoButtonRadius * 2 + 2, kPhotoButtonRadius * 2 + 2};
}

void ProfilePhotoButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle(0, 0, kPhotoButtonRadius * 2, kPhotoButtonRadius * 2);
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.fillPath(clip, QColor(kPhotoBackground));
    if (!m_local.isNull()) {
        painter.setClipPath(clip);
        // Centres the image, whose longer side overhangs the circle: a 2000 by 1000 photo is
        // scaled to 208 by 104 and drawn from x = -52.
        painter.drawImage(QPointF((circle.width() - m_local.width()) / 2, (circle.height() - m_local.height()) / 2),
                          m_local);
    }
}

void ProfilePhotoButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    placeChildren();
}

void ProfilePhotoButton::placeChildren()
{
    m_avatar->setGeometry(0, 0, kPhotoButtonRadius * 2, kPhotoButtonRadius * 2);
    m_initial->setGeometry(0, 0, kPhotoButtonRadius * 2, kPhotoButtonRadius * 2);
    // 104 - 30 + 2 = 76, so the badge ends at 106, flush with the button's corner.
    m_badge->move(kPhotoButtonRadius * 2 - kPhotoBadge + 2, kPhotoButtonRadius * 2 - kPhotoBadge + 2);
}

} // namespace kiru

#include "moc_profile_photo_button.cpp"
