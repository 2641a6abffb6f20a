/*
 * Paints the hub's gradient banner and moves its text in step with an entrance animation owned
 * elsewhere. The constructor builds the text and, if the entrance has yet to finish, attaches an
 * opacity effect and connects `followEntrance` to the animation. That method then turns the
 * animation's value into an opacity and a vertical offset, and removes the effect at the end. The
 * gradient belongs to the banner itself and so does not fade with the text.
 */
#include "features/community_hub/presentation/widgets/community_hub_banner.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/brand/brand_gold_rule.h"
#include "core/widgets/motion_curves.h"

namespace kiru {

namespace {

using namespace AppColors;

constexpr int kBannerSide = 24;
constexpr int kBannerTop = 18;
constexpr int kBannerBottom = 28;
constexpr qreal kBannerTitleSize = 34;
constexpr qreal kBannerRuleWidth = 56;
constexpr qreal kBannerSlide = 0.08;

} // namespace

// A quadratic ease-out: at an entrance value of 0.25, halfway through the interval, t is 0.5 and
// the opacity is already 0.75.
qreal CommunityHubBanner::contentOpacity(qreal entranceValue)
{
    const qreal t = intervalOf(entranceValue, 0.0, 0.5);
    return 1.0 - (1.0 - t) * (1.0 - t);
}

// Starts at 0.08 of the content's height and shrinks to 0 by an entrance value of 0.55, a little
// after the fade is complete.
qreal CommunityHubBanner::contentDrop(qreal entranceValue)
{
    return kBannerSlide * (1.0 - easeOutCubic(intervalOf(entranceValue, 0.0, 0.55)));
}

CommunityHubBanner::CommunityHubBanner(QVariantAnimation *entrance, QWidget *parent)
    : QWidget(parent), m_entrance(entrance), m_frame(new QVBoxLayout(this)), m_content(new QWidget(this))
{
    setObjectName(QStringLiteral("communityHubBanner"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_frame->setContentsMargins(kBannerSide, kBannerTop, kBannerSide, kBannerBottom);
    m_frame->addWidget(m_content);

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("Community"));
    title->setObjectName(QStringLiteral("communityHubTitle"));
    title->setTextFormat(Qt::PlainText);
    TextStyle titleStyle = playfairTitle(kBannerTitleSize, Qt::white);
    titleStyle.weight = QFont::Bold;
    applyTextStyle(title, titleStyle);
    column->addWidget(title);
    column->addSpacing(10);
    column->addWidget(new BrandGoldRule(kBannerRuleWidth, entrance), 0, Qt::AlignLeft);
    column->addSpacing(12);
    auto *line = new QLabel(QStringLiteral("Reviews, lottery, auctions, events, and more."));
    line->setObjectName(QStringLiteral("communityHubLine"));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    applyTextStyle(line, bodyStyle(TextSize::kEmphasis, QFont::Normal, withOpacity(kSurface, 0.78)));
    column->addWidget(line);

    // Without an entrance, or with one already at its end, no effect is made and the content
    // stands in place at once.
    if (m_entrance && controllerValue(m_entrance) < 1.0) {
        m_fade = new QGraphicsOpacityEffect(m_content);
        m_content->setGraphicsEffect(m_fade);
        connect(m_entrance, &QVariantAnimation::valueChanged, this, &CommunityHubBanner::followEntrance);
        connect(m_entrance, &QVariantAnimation::finished, this, &CommunityHubBanner::followEntrance);
    }
    // Applies the starting state now, so the content is not painted at full opacity before the
    // animation's first change.
    followEntrance();
}

void CommunityHubBanner::followEntrance()
{
    // `m_entrance` is a QPointer and turns null if the animation is destroyed; the banner then
    // counts as fully entered.
    const qreal value = m_entrance ? controllerValue(m_entrance) : 1.0;
    // The slide moves the content inside the banner's fixed frame.
    const int drop = qRound(contentDrop(value) * m_content->sizeHint().height());
    // What the top margin gains the bottom one loses, so their sum stays 46 and the rows below do
    // not move. With content 100 high, the first drop is 8 and the margins are 26 and 20.
    m_frame->setContentsMargins(kBannerSide, kBannerTop + drop, kBannerSide, kBannerBottom - drop);
    if (!m_fade)
        return;
    if (value >= 1.0) {
        // A finished fade leaves no effect behind: the content paints directly.
        m_content->setGraphicsEffect(nullptr);
        // Removing the effect also deleted it, so the pointer must be cleared. A later call, such
        // as the one from `finished`, then stops at the check above.
        m_fade = nullptr;
        return;
    }
    m_fade->setOpacity(contentOpacity(value));
}

void CommunityHubBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Built from the current size on each paint, so the gradient runs corner to corner after a
    // resize too.
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, color(kNavy));
    gradient.setColorAt(1, color(kDeepNavy));
    painter.fillRect(rect(), gradient);
}

} // namespace kiru

#include "moc_community_hub_banner.cpp"
