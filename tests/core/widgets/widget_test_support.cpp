/*
 * Gives widget tests a theme that is installed once, PNG bytes made in memory, pixel and colour
 * checks, and a window that is shown and waited for.
 */
#include "widget_test_support.h"

#include <QApplication>
#include <QBuffer>
#include <QtTest>

#include "core/theme/app_theme.h"

namespace kiru::test {

void installTheme()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    AppTheme::install(*qApp);
}

QByteArray pngBytes(const QColor &color, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QColor pixelAt(QWidget *widget, QPoint point)
{
    const QImage image = widget->grab().toImage();
    // A grab has device pixels, so the logical point is scaled: at a ratio of 2, (10, 5) reads
    // pixel (20, 10).
    return image.pixelColor(point * image.devicePixelRatio());
}

int colorDistance(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

bool showAt(QWidget *window, QSize size)
{
    window->resize(size);
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

} // namespace kiru::test
