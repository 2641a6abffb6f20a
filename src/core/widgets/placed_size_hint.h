#pragma once

#include <QSize>
#include <QWidget>

namespace kiru {

// The preferred size of a widget with a layout: its height is the height at
// the widget's present width once it has one, else its parts' preferred
// heights. Qt's own hint asks every height-for-width part for its height at
// the hint's width, a width a column that fills its parent never gives, so
// each new part's texts are laid out once more for nothing.
QSize placedSizeHint(const QWidget &widget);

// A plain widget holding a layout whose preferred size is its placed one.
class PlacedHintWidget : public QWidget {
public:
    explicit PlacedHintWidget(QWidget *parent = nullptr) : QWidget(parent) {}
    QSize sizeHint() const override { return placedSizeHint(*this); }
};

} // namespace kiru
