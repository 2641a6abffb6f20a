#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kiru {

// Keys with values in the order the caller gives them (query parameters,
// multipart fields, ordered JSON bodies). A list value repeats its key.
using KeyValues = QList<QPair<QString, QVariant>>;

} // namespace kiru

Q_DECLARE_METATYPE(kiru::KeyValues)
