#pragma once

#include <QFunctionPointer>
#include <QString>

namespace kiru {

// The app's own modules (kiru_audio_module, kiru_pdf_module) carry the Qt
// libraries that the first screen does not use, so those load when a module
// is first needed instead of at start. Each has one entry point; this finds
// it, looking beside the program and, in a build tree that is not a release
// one, in the folder the modules are built in. Null when the module or the
// entry point is missing, which goes to the log. The module stays loaded for
// the rest of the run.
QFunctionPointer appModuleEntry(const QString &module, const char *symbol);

} // namespace kiru
