/*
 * Builds a module's path from the named folder, or from the program's own when none is set, and
 * resolves the symbol there.
 */
#include "core/platform/app_module.h"

#include <QCoreApplication>
#include <QLibrary>

#include "core/utils/logging.h"

namespace kiru {

namespace {

QString &namedModuleFolder()
{
    static QString folder;
    return folder;
}

} // namespace

void setAppModuleFolder(const QString &folder)
{
    namedModuleFolder() = folder;
}

QFunctionPointer appModuleEntry(const QString &module, const char *symbol)
{
    const QString &named = namedModuleFolder();
    const QString folder = named.isEmpty() ? QCoreApplication::applicationDirPath() : named;
    // QLibrary tries the platform's prefix and suffix, so `module` can be a bare name; its
    // destructor does not unload the library.
    QLibrary library(folder + QLatin1Char('/') + module);
    if (const QFunctionPointer entry = library.resolve(symbol))
        return entry;
    qCWarning(lcUi, "%s was not found in %s", qUtf8Printable(module), qUtf8Printable(folder));
    return nullptr;
}

} // namespace kiru
