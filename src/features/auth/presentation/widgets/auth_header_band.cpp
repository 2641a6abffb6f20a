/*
 * Stacks a heading, an optional rule and a line of text in a column and paints a gradient behind
 * them by hand. The constructor settles the content, while setCornerRadius() only stores the shape
 * and asks for a repaint. paintEvent() reads that stored shape each time; until it is set, the
 * radius of 0 gives a plain rectangle.
 */
#include "features/auth/presentation/widgets/auth_header_band.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "core/theme/app_colors.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/brand/brand_gold_rule.h"

namespace kiru {

AuthHeaderBand::AuthHeaderBand(const QString &title, const QString &text, QVariantAnimation *entrance, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("authHeaderBand"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(28, 28, 28, 26);
    column->setSpacing(10);

    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("authHeaderTitle"));
    // QLabel guesses the format by default; plain text keeps a title with markup characters as it
    // was written.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    applyTextStyle(heading, playfairTitle(TextSize::kDisplay, Qt::white));
    column->addWidget(heading);

    // Without an entrance animation no rule is made, and the text follows the heading after the
    // usual spacing.
    if (entrance) {
        auto *rule = new BrandGoldRule(48, entrance, this);
        column->addWidget(rule, 0, Qt::AlignLeft);
    }

    auto *line = new QLabel(text, this);
    line->setObjectName(QStringLiteral("authHeaderText"));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    applyTextStyle(line, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::withOpacity(AppColors::kSurface, 0.86)));
    column->addWidget(line);
}

void AuthHeaderBand::setCornerRadius(qreal radius, bool headsCard)
{
    m_radius = radius;
    m_headsCard = headsCard;
    update();
}

void AuthHeaderBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, AppColors::color(AppColors::kNavy));
    gradient.setColorAt(1, AppColors::color(AppColors::kDeepNavy));
    QPainterPath shape;
    const QRectF box(rect());
    shape.addRoundedRect(box, m_radius, m_radius);
    painter.fillPath(shape, gradient);
    // Fills the lower half again as a plain rectangle, so a band 120 high is square from y = 60
    // down. The gradient is set in widget coordinates, so both fills have the same colour at each
    // point.
    if (m_headsCard) // square bottom corners: the card goes on below
        painter.fillRect(box.adjusted(0, box.height() / 2, 0, 0), gradient);
}

} // namespace kiru

#include "moc_auth_header_band.cpp"
