#pragma once

#include <QString>

namespace kiru {

// One help article as the help search returns it.
struct HelpFaqItem {
    QString category;
    QString question;
    QString answer;

    bool operator==(const HelpFaqItem &) const = default;
};

} // namespace kiru
