// The yardstick of start-up: a bare Qt window, 1280x800, that ends the
// process once its first paint is done. The app's start to its first content
// (scripts/snap --first-content, --covers) is measured against this program,
// whole process against whole process; both end at their milestone without
// tearing down, so only the start-up is timed. With --text the window also
// draws one line of text in the default font, so the share of the font set-up
// (the font database, the system's font configuration, one font engine) in
// the app's start shows apart from the rest.

#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>
#include <cstdlib>
#include <cstring>

namespace {

class BareWindow : public QMainWindow {
public:
    explicit BareWindow(bool withText) : m_withText(withText) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QMainWindow::paintEvent(event);
        if (m_withText) {
            QPainter painter(this);
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Books for every reader"));
        }
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        }
    }

private:
    bool m_withText = false;
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    bool withText = false;
    for (int i = 1; i < argc; ++i)
        withText = withText || std::strcmp(argv[i], "--text") == 0;
    QApplication app(argc, argv);
    BareWindow window(withText);
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
