/*
 * Builds the card once from a user entity and afterwards only animates and paints it; no method
 * takes a new user, so changed data needs a new header. The constructor chooses between photo and
 * initial, lays out the texts and, while the entrance is below 1, puts an opacity effect on the
 * widget. The animation's signals then drive followEntrance, which updates that effect until the
 * value reaches 1 and removes it.
 */
#include "features/profile/presentation/widgets/profile_header.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/brand/brand_gold_rule.h"
#include "core/widgets/images/kiru_network_avatar.h"
#include "core/widgets/motion_curves.h"
#include "features/auth/domain/entities/user_entity.h"

namespace kiru {

namespace {
using namespace AppColors;
constexpr qreal kRadius = 16;
constexpr qreal kHeaderAvatarRadius = 32;
} // namespace

QString ProfileHeader::initialOf(const QString &fullName)
{
    // An empty name would leave the avatar blank, hence the fallback; "anna" gives "A".
    return fullName.isEmpty() ? QStringLiteral("?") : fullName.left(1).toUpper();
}

ProfileHeader::ProfileHeader(const UserEntity &user, QVariantAnimation *entrance, QWidget *parent)
    : QWidget(parent), m_avatar(new KiruNetworkAvatar(kHeaderAvatarRadius)), m_entrance(entrance)
{
    setObjectName(QStringLiteral("profileHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, Spacing::kLg);
    row->setSpacing(14);

    m_avatar->setObjectName(QStringLiteral("profileAvatar"));
    const QString photo = user.profileImage.value_or(QString());
    // A missing and an empty photo address are treated alike. Only the else branch creates
    // m_initial, so the pointer stays null for a user with a photo.
    if (!photo.isEmpty()) {
        m_avatar->setUrl(photo);
    } else {
        m_initial = new QLabel(initialOf(user.fullName));
        m_initial->setObjectName(QStringLiteral("profileInitial"));
        m_initial->setTextFormat(Qt::PlainText);
        m_initial->setAlignment(Qt::AlignCenter);
        applyTextStyle(m_initial, playfairTitle(TextSize::kHeadline, color(kNavy)));
        m_avatar->setChild(m_initial);
    }
    row->addWidget(m_avatar, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    auto *name = new QLabel(user.fullName);
    name->setObjectName(QStringLiteral("profileName"));
    // QLabel's default format would render a name that looks like markup.
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    applyTextStyle(name, playfairTitle(TextSize::kTitle, color(kNavy)));
    auto *email = new QLabel(user.email);
    email->setObjectName(QStringLiteral("profileEmail"));
    email->setTextFormat(Qt::PlainText);
    email->setWordWrap(true);
    applyTextStyle(email, bodyStyle(TextSize::kSmall, QFont::Normal, color(kGrey)));
    texts->addWidget(name);
    texts->addWidget(email);
    row->addLayout(texts, 1);

    if (m_entrance && controllerValue(m_entrance) < 1.0) {
        m_fade = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(m_fade);
        connect(m_entrance, &QVariantAnimation::valueChanged, this, &ProfileHeader::followEntrance);
        connect(m_entrance, &QVariantAnimation::finished, this, &ProfileHeader::followEntrance);
        // Sets the starting opacity at once; a new effect would otherwise hold Qt's default of 0.7
        // until the first signal.
        followEntrance();
    }
}

QString ProfileHeader::initialText() const
{
    return m_initial ? m_initial->text() : QString();
}

void ProfileHeader::followEntrance()
{
    // The connections outlast the fade, so signals that come after its removal end here.
    if (!m_fade)
        return;
    const qreal value = m_entrance ? controllerValue(m_entrance) : 1.0;
    if (value >= 1.0) {
        // A finished fade leaves no effect behind: the card paints directly.
        setGraphicsEffect(nullptr);
        // setGraphicsEffect has deleted the old effect, so the pointer must not be kept.
        m_fade = nullptr;
        return;
    }
    m_fade->setOpacity(easeOutCubic(value));
}

void ProfileHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color(kHairline), 1));
    painter.setBrush(color(kSurface));
    // The 1-pixel pen is centred on the outline, so the half-pixel inset keeps the whole stroke
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace kiru

#include "moc_profile_header.cpp"
