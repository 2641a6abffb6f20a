#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace kiru::test {

// Installs the app theme once per test process (fonts, style, style sheet).
void installTheme();

// PNG bytes of a plain picture, for the fake web service to serve.
QByteArray pngBytes(const QColor &color = QColor(0x33, 0x66, 0x99), QSize size = QSize(50, 70));

// The colour of one logical pixel of a widget as it is drawn now.
QColor pixelAt(QWidget *widget, QPoint point);

// How far apart two colours are: the sum of their red, green and blue
// differences (0 to 765).
int colorDistance(const QColor &a, const QColor &b);

// Shows a top-level widget at a size and waits until it is exposed.
bool showAt(QWidget *window, QSize size);

} // namespace kiru::test
