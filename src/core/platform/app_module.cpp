#include "core/platform/app_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

#include "core/utils/logging.h"

namespace kiru {

QFunctionPointer appModuleEntry(const QString &module, const char *symbol)
{
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef KIRU_MODULE_DIR
    folders.append(QStringLiteral(KIRU_MODULE_DIR));
#endif
    for (const QString &folder : folders) {
        QLibrary library(folder + QLatin1Char('/') + module);
        if (const QFunctionPointer entry = library.resolve(symbol))
            return entry;
    }
    qCWarning(lcUi, "%s was not found beside the program", qUtf8Printable(module));
    return nullptr;
}

} // namespace kiru
