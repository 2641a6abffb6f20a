#pragma once

#include <QString>
#include <optional>

namespace kiru {

// A reload that failed while content was shown: the content stays and the
// page tells the failure in passing (a snack bar). Each failure counts, so a
// page that remembers the count it told last tells a repeated one again.
struct RefreshNotice {
    std::optional<QString> message;
    int count = 0;

    void report(const QString &text)
    {
        message = text;
        ++count;
    }

    bool operator==(const RefreshNotice &) const = default;
};

} // namespace kiru
