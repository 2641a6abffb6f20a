#include <QApplication>
#include <QMessageBox>
#include <QThreadPool>

#include "app/kiru_books_app.h"
#include "core/navigation/app_paths.h"
#include "core/platform/run_temp_folder.h"
#include "core/platform/start_heap.h"
#include "core/storage/app_local_storage.h"
#include "core/theme/system_fonts.h"
#include "core/updates/app_update_notifications.h"
#include "core/utils/logging.h"
#include "injection_container.h"

int main(int argc, char *argv[])
{
    kiru::prepareStartHeap(kiru::kStartHeapBytes);
    kiru::logMediaLibraryWarningsOnce();
    kiru::AppFonts::startReadingSystemFonts();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kiru Books"));
    QApplication::setOrganizationName(QStringLiteral("Kiru Books"));
    // A run that crashed left its temporary files (a swap's photos among
    // them) behind; they go now, off the window's thread.
    // The application waits for the pool's threads when it ends, so the
    // clean-up gives up at quit.
    QThreadPool::globalInstance()->start([] { kiru::removeLeftoverRunFolders(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { kiru::stopRemovingLeftoverRunFolders(); });

    // The phone build sets up its update notifications here; the desktop has
    // none, and the failure is dropped without a word.
    kiru::initializeUpdateNotificationsQuietly();

    try {
        kiru::initDependencies(kiru::ContainerConfig::forDesktop());
    } catch (const kiru::KeyValueStoreError &error) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Kiru Books"),
                        QStringLiteral("Kiru Books cannot start because it could not open its settings."));
        box.setInformativeText(QString::fromUtf8(error.what()) +
                               QStringLiteral("\n\nCheck that your user folder can be written to, then start "
                                              "Kiru Books again."));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return 1;
    }

    // An app location given at start ("/reset-password?token=..." from a
    // password-reset message) opens like a link; anything else is ignored.
    const QStringList arguments = QApplication::arguments();
    QString initialLocation;
    if (arguments.size() > 1 && kiru::isSingleSlashRelativePath(arguments.at(1)))
        initialLocation = arguments.at(1);
    kiru::KiruBooksApp root(kiru::sl(), nullptr, initialLocation);
    root.show();
    return app.exec();
}
