/*
 * Builds the shell shared by filter sheets: a painted panel around a scroll area whose content
 * widget holds one vertical column. The constructor fills the column with the grab handle and
 * header, and a subclass then appends its controls with addSection and finishes with
 * addApplyButton. Both calls append at the end, so the order of calls is the order on screen.
 * Pressing "Clear all" reaches the subclass through clearAll, and the apply button runs the
 * callback it was given. The height the sheet asks for comes from the content's layout, not from
 * the scroll area.
 */
#include "core/widgets/filters/filter_sheet_frame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/spacing.h"
#include "core/widgets/filters/filter_sheet_parts.h"
#include "core/widgets/forms/custom_button.h"

namespace kiru {

namespace {

using namespace AppColors;

void paintPanel(QPainter &painter, const QRect &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    // The path reaches 20 pixels below the widget, so the lower rounded corners are clipped away
    // and the panel looks square at the bottom. In a 400 high rect the lower curves run from y 400
    // to 420.
    panel.addRoundedRect(QRectF(rect).adjusted(0, 0, 0, 20), 20, 20);
    painter.fillPath(panel, color(kPageBackground));
}

QLabel *addHeader(QVBoxLayout *column, const QString &title, const QString &titleObjectName,
                  const QString &clearObjectName, std::function<void()> clear)
{
    auto *handle = new QFrame;
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(color(kHairline).name()));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addSpacing(Spacing::kMd);

    auto *header = new QHBoxLayout;
    auto *heading = new QLabel(title);
    heading->setObjectName(titleObjectName);
    // Without this, QLabel would guess the format and could render a title with tags in it as rich
    // text.
    heading->setTextFormat(Qt::PlainText);
    applyTextStyle(heading, AppTheme::light().style(TextRole::titleLarge));
    auto *button = new QPushButton(QStringLiteral("Clear all"));
    button->setObjectName(clearObjectName);
    button->setProperty("kiruVariant", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, button, [clear = std::move(clear)] { clear(); });
    header->addWidget(heading, 1);
    header->addWidget(button);
    column->addLayout(header);
    column->addSpacing(Spacing::kSm);
    return heading;
}

QWidget *applyButton(const QString &objectName, std::function<void()> apply)
{
    auto *button = new CustomButton(QStringLiteral("Apply filters"));
    button->setObjectName(objectName);
    QObject::connect(button, &QPushButton::clicked, button, [apply = std::move(apply)] { apply(); });
    return button;
}

} // namespace

FilterSheetFrame::FilterSheetFrame(const QString &objectName, const QString &title, const QString &titleObjectName,
                                   const QString &clearObjectName, QWidget *parent)
    : QFrame(parent), m_scroll(new QScrollArea), m_content(new QWidget)
{
    setObjectName(objectName);
    setAccessibleName(title);
    // Panel padding: 16 at the sides, 12 at the top, and the sheet's bottom
    // inset below (there is no on-screen keyboard on the desktop).
    setContentsMargins(0, 0, 0, 0);
    auto *outer = new QVBoxLayout(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content->setObjectName(objectName + QStringLiteral("Content"));
    m_scroll->viewport()->setAutoFillBackground(false);
    // setWidget switches autoFillBackground on for the widget it takes, so it has to be switched
    // off again after this call, not before.
    m_scroll->setWidget(m_content);
    // The scroll area would paint the content square over the rounded top.
    m_content->setAutoFillBackground(false);
    // The right padding is split: kXs here and 12 in the column, which puts the scroll bar between
    // the controls and the panel's edge.
    outer->setContentsMargins(0, Spacing::kSm, Spacing::kXs, 0);
    outer->addWidget(m_scroll);

    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(16, 4, 12, filterSheetBottomInset(ViewInsets::of(this)));
    m_column->setSpacing(0);
    // The lambda calls the virtual clearAll only on a click, when the subclass is fully
    // constructed. A direct call from this constructor would not reach the subclass.
    addHeader(m_column, title, titleObjectName, clearObjectName, [this] { clearAll(); });
}

void FilterSheetFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPanel(painter, rect());
}

QSize FilterSheetFrame::sizeHint() const
{
    return QSize(640, heightForWidth(640));
}

int FilterSheetFrame::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const int inner = width - m.left() - m.right();
    const QLayout *layout = m_content->layout();
    // Wrapped labels and flowing chips get taller as the width shrinks, so such a layout is asked
    // for its height at the inner width. Otherwise the plain size hint is enough.
    const int content = layout->hasHeightForWidth() ? layout->totalHeightForWidth(inner) : layout->sizeHint().height();
    return content + m.top() + m.bottom();
}

void FilterSheetFrame::addSection(QWidget *section)
{
    m_column->addWidget(section);
    m_column->addSpacing(FilterSheetParts::kSectionGap);
}

void FilterSheetFrame::addApplyButton(const QString &objectName, std::function<void()> apply)
{
    // The last section already left its gap of 14, so the button stands 20 below it.
    m_column->addSpacing(6);
    m_column->addWidget(applyButton(objectName, std::move(apply)));
}

} // namespace kiru

#include "moc_filter_sheet_frame.cpp"
