/*
 * Decides which kinds count as verified and draws their mark, either through a free function for
 * use inside another painter or as a small widget with a tooltip. Both ways share
 * paintVerificationMark, so they look alike.
 */
#include "core/widgets/brand/verification_mark.h"

#include <QPainter>
#include <QtMath>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"

namespace kiru {

bool isVerifiedKind(const std::optional<QString> &kind)
{
    // The match is exact and case-sensitive: "Author" is not verified.
    return kind && (*kind == QLatin1String("author") || *kind == QLatin1String("bookstore"));
}

qreal verificationMarkSize(const TextStyle &style)
{
    // A 14 font gives 13, a 10 font is raised to 11 and a 24 font is held at 18.
    return qBound<qreal>(11, style.size - 1, 18);
}

QString verificationTooltip(const QString &kind)
{
    return kind == QLatin1String("bookstore") ? QStringLiteral("Verified Bookstore")
                                              : QStringLiteral("Verified Author");
}

// Does not check that the kind is verified: an unknown one gets the rosette too, so callers test
// isVerifiedKind first.
void paintVerificationMark(QPainter &painter, const QRectF &box, const QString &kind)
{
    if (kind == QLatin1String("bookstore"))
        AppIcons::paintGlyph(painter, box, Glyph::kShoppingCart, AppColors::color(AppColors::kAmber));
    else
        AppIcons::paintShape(painter, box, AppIcons::Shape::verified, AppColors::color(AppColors::kNavy));
}

VerificationMark::VerificationMark(const QString &kind, qreal size, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_size(size)
{
    setToolTip(verificationTooltip(kind));
    setAccessibleName(verificationTooltip(kind));
    setFixedSize(sizeHint());
}

QSize VerificationMark::sizeHint() const
{
    const int side = qCeil(m_size);
    return QSize(side, side);
}

void VerificationMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paintVerificationMark(painter, QRectF(0, 0, m_size, m_size), m_kind);
}

} // namespace kiru

#include "moc_verification_mark.cpp"
