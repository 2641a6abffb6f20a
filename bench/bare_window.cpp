// The yardstick of start-up: a bare Qt window with one label, shown and
// grabbed once, then the process quits. The app's start to its first painted
// book grid is measured against this program.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Kiru Books")));
    window.resize(1280, 800);
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        const QPixmap frame = window.grab();
        QApplication::exit(frame.isNull() ? 1 : 0);
    });
    return app.exec();
}
