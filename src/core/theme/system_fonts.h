#pragma once

namespace kiru::AppFonts {

// Reading the system's font configuration (its files and the caches of the
// installed fonts) takes about a tenth of the app's start on Linux and needs
// nothing of Qt. Started before the QApplication is made, it runs on a worker
// thread while the application sets itself up; the first use of the font
// database waits for what is left of it (load() does). Does nothing where Qt
// does not use the system's font configuration.
void startReadingSystemFonts();
void waitForSystemFonts();

} // namespace kiru::AppFonts
