/*
 * Builds framed, ruled and scrolling containers and colours them through style sheets. rowList
 * hands out a scroll area and the layout its rows go into; once the rows are added, both go to
 * fitRowList, which sets the height.
 */
#include "core/widgets/forms/form_frames.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"

namespace kiru {

namespace {
QString hairline()
{
    return AppColors::color(AppColors::kHairline).name();
}
} // namespace

QFrame *borderedBox(QWidget *parent, const QString &name, int radius)
{
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    // The selector by name keeps the border off child labels, which are frames too.
    box->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2; border-radius: %3px; }")
                           .arg(name, hairline())
                           .arg(radius));
    return box;
}

QFrame *hairlineRule(QWidget *parent, Qt::Orientation orientation)
{
    auto *rule = new QFrame(parent);
    if (orientation == Qt::Horizontal)
        rule->setFixedHeight(1);
    else
        rule->setFixedWidth(1);
    rule->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(hairline()));
    return rule;
}

QScrollArea *rowList(QWidget *parent, const QString &rowsName, QVBoxLayout **rows)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setStyleSheet(QStringLiteral("background: white;"));
    auto *content = new QWidget(scroll);
    content->setObjectName(rowsName);
    content->setStyleSheet(QStringLiteral("QWidget#%1 { background: white; }").arg(rowsName));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    scroll->setWidget(content);
    *rows = layout;
    return scroll;
}

void fitRowList(QScrollArea *list, QVBoxLayout *rows, int maxHeight)
{
    // With a limit of 240, rows of 144 in all give a list of 144, while rows of 384 give 240 and
    // scroll. The height is fixed, so it has to be set again after the rows change.
    list->setFixedHeight(qMin(rows->sizeHint().height(), maxHeight));
}

void paintAsPageBackground(QWidget *widget, const QString &name)
{
    widget->setObjectName(name);
    // This replaces any style sheet the widget had, and the rule matches by name, so renaming the
    // widget later drops the background.
    widget->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; }")
                              .arg(name, AppColors::color(AppColors::kPageBackground).name()));
}

} // namespace kiru
