#pragma once

#include <QUrl>
#include <QVariant>

#include "core/utils/key_values.h"

namespace kiru {

// A reply the web service answered with a status below 500. `body` holds a
// QJsonObject when the text decoded as one, otherwise the text itself.
struct ApiResponse {
    int statusCode = 0;
    QVariant body;
    QUrl url;
};

} // namespace kiru
