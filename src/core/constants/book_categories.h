#pragma once

#include <QStringList>

namespace kiru {

// The built-in list of book categories (alphabetical), offered until the web
// service's own list has loaded and whenever it cannot be loaded. Near
// duplicates ("Non-Fiction", "Nonfiction") are separate entries on purpose:
// listings use both.
const QStringList &builtInBookCategories();

} // namespace kiru
