#pragma once

#include <QFunctionPointer>
#include <QString>

namespace kiru {

// The app's own modules (kiru_audio_module, kiru_pdf_module) carry the Qt
// libraries that the first screen does not use, so those load when a module
// is first needed instead of at start. Each has one entry point; this finds
// it in the program's own folder and nowhere else: any other place (a build
// tree, a folder another user can write to) could hold a planted library.
// Null when the module or the entry point is missing, which goes to the log.
// The module stays loaded for the rest of the run.
QFunctionPointer appModuleEntry(const QString &module, const char *symbol);

// For programs that do not run from the app's folder (tests, tools,
// benchmarks): the folder they name, in place of the program's own, for the
// modules not loaded yet. An empty folder returns to the program's own. The
// app itself never calls this; call it before any module is needed.
void setAppModuleFolder(const QString &folder);

} // namespace kiru
