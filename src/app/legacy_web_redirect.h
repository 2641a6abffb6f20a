#pragma once

#include <QString>
#include <optional>

namespace kiru {

// The app location of an address of the former website ("/book.php?id=12"
// is "/books/12"), or no value when the address is not one of them.
std::optional<QString> legacyWebRedirect(const QString &location);

} // namespace kiru
