/*
 * Shows a rating as clickable stars beside a text value, both drawn from one clamped integer.
 * Clicks and outside callers go through the same setter, which stores the value, redraws and then
 * emits, so a listener that reads the picker sees the new state. Construction redraws directly and
 * emits nothing.
 */
#include "features/reviews/presentation/widgets/review_rating_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"

namespace kiru {

namespace {

constexpr int kRatingStarCount = 5;
constexpr int kRatingStarSize = 34;

} // namespace

ReviewRatingPicker::ReviewRatingPicker(int rating, QWidget *parent)
    : QWidget(parent), m_rating(std::clamp(rating, 1, kRatingStarCount))
{
    setObjectName(QStringLiteral("reviewRatingPicker"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::kXs);
    row->addStretch();
    for (int n = 1; n <= kRatingStarCount; ++n) {
        auto *star = new QToolButton(this);
        star->setObjectName(QStringLiteral("reviewStar%1").arg(n));
        star->setAutoRaise(true);
        star->setCursor(Qt::PointingHandCursor);
        star->setIconSize(QSize(kRatingStarSize, kRatingStarSize));
        star->setFixedSize(kRatingStarSize + Spacing::kSm, kRatingStarSize + Spacing::kSm);
        star->setAccessibleName(starName(n));
        star->setToolTip(starName(n));
        // Captures n by value, since the loop variable is gone by the time of a click.
        connect(star, &QToolButton::clicked, this, [this, n] { setRating(n); });
        row->addWidget(star);
        m_stars.append(star);
    }
    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("reviewRatingValue"));
    m_value->setTextFormat(Qt::PlainText);
    applyTextStyle(m_value, bodyStyle(TextSize::kHeading, QFont::Bold, AppColors::color(AppColors::kInk)));
    row->addSpacing(Spacing::kSm);
    row->addWidget(m_value);
    row->addStretch();
    // Has to come after the loop and the label: refresh walks m_stars and writes to m_value.
    refresh();
}

QString ReviewRatingPicker::starName(int n)
{
    return QString::number(n) + (n > 1 ? QStringLiteral(" stars") : QStringLiteral(" star"));
}

QString ReviewRatingPicker::ratingText() const
{
    return QString::number(m_rating) + QStringLiteral("/5");
}

void ReviewRatingPicker::setRating(int rating)
{
    // Out-of-range input is pulled in, not rejected: 9 becomes 5 and 0 becomes 1. Comparing after
    // the clamp means that 9 on a rating of 5 is no change and emits nothing.
    rating = std::clamp(rating, 1, kRatingStarCount);
    if (rating == m_rating)
        return;
    m_rating = rating;
    refresh();
    Q_EMIT ratingChanged(m_rating);
}

void ReviewRatingPicker::refresh()
{
    const QColor amber = AppColors::color(AppColors::kAmber);
    // Star n sits at index n - 1; at rating 3, stars 1 to 3 are filled while 4 and 5 are outlined.
    for (int n = 1; n <= m_stars.size(); ++n)
        m_stars[n - 1]->setIcon(
            AppIcons::glyphIcon(n <= m_rating ? Glyph::kStar : Glyph::kStarOutline, kRatingStarSize, amber));
    m_value->setText(ratingText());
}

} // namespace kiru

#include "moc_review_rating_picker.cpp"
