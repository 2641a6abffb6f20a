#pragma once

namespace kiru {

// Keeps the second click of a double click from acting on a view that was
// not there for the first one. A click that swaps the view under the pointer
// (a quiz's "Start round" showing "Submit answers", a button opening a
// dialog whose backdrop closes it, a page popping back to a list) would
// otherwise hand the second press to the control that replaced the first:
// a press that the system would count as the second of a double click
// (within `QStyleHints::mouseDoubleClickInterval` and
// `mouseDoubleClickDistance` of the first, by the events' own time stamps)
// is dropped, with its release and double-click event, when it lands on
// another widget than the first press did, or on the same widget after it
// was enabled in between. Double clicks on one unchanged control (selecting
// a word) are untouched. Installed once on the application; repeated calls
// do nothing.
void installDoubleClickGuard();

} // namespace kiru
