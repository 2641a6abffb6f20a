#include "core/widgets/sheet_panel.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/app_colors.h"

namespace kiru {

namespace {

constexpr int kSheetPanelWidth = 560;
constexpr qreal kSheetPanelRadius = 16;

} // namespace

QSize SheetPanel::sizeHint() const
{
    return QSize(kSheetPanelWidth, layout() ? layout()->sizeHint().height() : QFrame::sizeHint().height());
}

void SheetPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the top corners show rounded: the bottom ones lie below the edge.
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kSheetPanelRadius), kSheetPanelRadius, kSheetPanelRadius);
    painter.fillPath(panel, AppColors::color(AppColors::kSurface));
}

} // namespace kiru

#include "moc_sheet_panel.cpp"
