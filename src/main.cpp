#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kiru Books"));
    QApplication::setOrganizationName(QStringLiteral("Kiru Books"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kiru Books"));
    auto *label = new QLabel(QStringLiteral("Kiru Books"));
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
