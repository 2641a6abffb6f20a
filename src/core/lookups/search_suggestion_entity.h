#pragma once

#include <QString>

namespace kiru {

// One suggestion for a search text, as the web service offers it while the
// user types. `text` is never empty in a list the lookups return.
struct SearchSuggestionEntity {
    QString text;
    QString type;
    QString url;
    QString subtitle;
};

} // namespace kiru
