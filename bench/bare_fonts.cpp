// The bare window of bare_window.cpp with the fonts of the books page's
// first screen: the app's embedded faces registered, its default font set,
// and one line drawn in each family, size and weight the first screen uses
// (the Amharic words bring in the Ethiopic fallback, as an Amharic title
// does), plus one icon glyph. Against the bare window it shows what the
// first screen's type costs whatever else the app does; against the app,
// what the rest costs.

#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>
#include <cstdlib>

#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"

namespace {

struct Line {
    bool display;
    qreal size;
    int weight;
    bool amharic;
};

// The combinations the books page asks the font database for before its
// first card is painted (QT_LOGGING_RULES="qt.text.font.match=true").
const Line kLines[] = {
    {false, 14, QFont::Normal, false},   {true, 20, QFont::Bold, false},       {false, 13, QFont::Bold, false},
    {true, 22, QFont::Bold, false},      {false, 12, QFont::Normal, true},     {false, 14, QFont::Bold, false},
    {false, 14, QFont::DemiBold, false}, {false, 13, QFont::DemiBold, false},  {false, 14, QFont::Medium, false},
    {false, 9, QFont::DemiBold, false},  {false, 11, QFont::ExtraBold, false}, {false, 12, QFont::Bold, true},
    {false, 11, QFont::Normal, false},
};

class FontsWindow : public QMainWindow {
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QMainWindow::paintEvent(event);
        QPainter painter(this);
        qreal y = 40;
        for (const Line &line : kLines) {
            painter.setFont(line.display ? kiru::AppFonts::display(line.size, line.weight)
                                         : kiru::AppFonts::body(line.size, line.weight));
            const QString text = line.amharic ? QStringLiteral("Books for every reader \u134D\u1245\u122D")
                                              : QStringLiteral("Books for every reader");
            painter.drawText(QPointF(40, y), text);
            y += line.size * 2;
        }
        kiru::AppIcons::paintGlyph(painter, QRectF(40, y, 16, 16), kiru::Glyph::kBook, Qt::darkBlue);
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kiru::AppFonts::load();
    QApplication::setFont(kiru::AppFonts::body(14));
    FontsWindow window;
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
