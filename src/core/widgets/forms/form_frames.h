#pragma once

#include <QString>
#include <Qt>

class QFrame;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace kiru {

// A white box with a 1-pixel hairline border and rounded corners (cards,
// lists of matches, the suggestion panel); `name` is its object name.
QFrame *borderedBox(QWidget *parent, const QString &name, int radius);

// A 1-pixel hairline rule across (a divider) or down (between segments).
QFrame *hairlineRule(QWidget *parent, Qt::Orientation orientation = Qt::Horizontal);

// A vertical list of rows in a borderless white scroll area: `rows` receives
// the layout to fill. Call fitRowList after filling it.
QScrollArea *rowList(QWidget *parent, const QString &rowsName, QVBoxLayout **rows);
// Makes the list as tall as its rows, up to `maxHeight`; it scrolls beyond.
void fitRowList(QScrollArea *list, QVBoxLayout *rows, int maxHeight);

// A page area painted in the page background colour.
void paintAsPageBackground(QWidget *widget, const QString &name);

} // namespace kiru
