#pragma once

#include <QString>

namespace kiru {

// The app location of one post.
inline QString postLocation(int id)
{
    return QStringLiteral("/posts/%1").arg(id);
}

} // namespace kiru
