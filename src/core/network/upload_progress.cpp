/*
 * Makes the one shared progress relay on first use.
 */
#include "core/network/upload_progress.h"

#include <QCoreApplication>
#include <QPointer>

namespace kiru {

UploadProgress &UploadProgress::instance()
{
    // Turns null when the application object deletes its child, so the next call makes another.
    static QPointer<UploadProgress> shared;
    if (!shared)
        shared = new UploadProgress(QCoreApplication::instance());
    return *shared;
}

} // namespace kiru

#include "moc_upload_progress.cpp"
