#pragma once

class QWidget;

namespace kiru {

// Steps of a flow of ready-built pages (pages without a path, pushed with
// appPushPage), on the router whose stack holds the asking widget.

// The page of `from` gives way to `page` at once (the page is handed over):
// the pages below stay, Back leads to them, and the new page keeps the
// location of the one it replaced. Only while the page of `from` is the top
// page of its stack; otherwise `page` is dropped.
void appReplacePage(QWidget *from, QWidget *page);

// Closes every page above the first page of the stack that holds `from`, at
// once (a flow that finished: nothing of it stays in the back history).
void appPopToFirst(QWidget *from);

} // namespace kiru
