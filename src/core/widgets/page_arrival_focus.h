#pragma once

namespace kiru {

class AppRouter;

// Where the focus goes when the router shows another page (pushed, gone to,
// popped back to, another branch), so a screen reader announces the page
// and the keyboard goes on from its top. Every page shown is named by its
// title (markAsPage). On a page shown for the first time the focus moves to
// its title in the app bar, a label that only this move focuses (no stop
// for Tab, which goes on from it to the page's first control), else to its
// first control, else to the page itself; a page shown again gets back the
// control that had the focus in it. The focus stays where it is while a
// text field or another window has it, when the same page is built again
// at its location (a reload; a page pushed ready-built keeps the location
// of the page below it, but is another page) and the focus is still on a
// shown control, and when the page only follows a change of its own
// location.
void followPageArrivals(AppRouter &router);

} // namespace kiru
