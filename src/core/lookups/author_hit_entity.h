#pragma once

#include <QString>

namespace kiru {

// One author matching a typed name. `authorId` is 0 when the service sent
// none; `name` is kept exactly as sent.
struct AuthorHitEntity {
    int authorId = 0;
    QString name;
};

} // namespace kiru
