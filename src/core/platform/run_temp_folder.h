#pragma once

#include <QString>

namespace kiru {

// A folder of this run's own in the system's temporary folder, for files that
// hold the user's data only while they are used (a swap's photos on their way
// to the web service, pictures prepared for sending). Made on first use,
// readable by this user alone, and removed when the program ends; held by a
// lock while the program runs, so a later start can tell what a run that
// crashed left behind. Empty when it could not be made.
QString runTempFolder();

// Removes what earlier runs that did not end cleanly left in the temporary
// folder: every run folder whose lock no running program holds. Another
// running copy of the app keeps its own. `temporaryFolder` is the system's
// when empty. Blocks on the disk: call it off the GUI thread.
//
// The temporary folder is shared with every other user of the machine, so
// only what this program could have made is touched: a real folder (a link
// is never followed) of this user's, writable by this user alone, directly in
// the temporary folder and named as a run folder, whose lock is a regular
// file or missing. Inside it the entries are removed, never what a link
// points to. Anything else named like a run folder is left alone and logged.
void removeLeftoverRunFolders(const QString &temporaryFolder = QString());

// Makes a clean-up in progress give up at its next entry, so it never holds
// the program up when it quits. Meant for the program's quit; it lasts for
// the rest of the run.
void stopRemovingLeftoverRunFolders();

} // namespace kiru
