#pragma once

#include <QVariant>

#include "features/posts/domain/entities/post_entity.h"

Q_DECLARE_METATYPE(kiru::PostRef)

namespace kiru {

// A post handed along a navigation (the editor fills its form from it).
inline QVariant postRouteExtra(const PostRef &post)
{
    return QVariant::fromValue(post);
}

// The post a navigation carried, or none when it carried anything else.
inline PostRef postFromRouteExtra(const QVariant &extra)
{
    return extra.canConvert<PostRef>() && extra.metaType() == QMetaType::fromType<PostRef>() ? extra.value<PostRef>()
                                                                                             : PostRef();
}

} // namespace kiru
