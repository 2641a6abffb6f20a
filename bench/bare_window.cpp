// The yardstick of start-up: a bare Qt window, 1280x800, that ends the
// process once its first paint is done. The app's start to its first content
// (scripts/snap --first-content, --covers) is measured against this program,
// whole process against whole process; both end at their milestone without
// tearing down, so only the start-up is timed.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdlib>

namespace {

class BareWindow : public QMainWindow {
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QMainWindow::paintEvent(event);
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
    BareWindow window;
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
