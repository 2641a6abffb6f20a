#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace kiru {

// The address a stream answer may be played from: https with a host, or
// http to a loopback host when the web service itself is plain http on
// loopback (the sample service); a relative path is resolved
// against the web service's base first. Any other scheme (file:, data:,
// ftp:) or plain http elsewhere gives none.
std::optional<QUrl> playableStreamUrl(const QString &address, const QUrl &serviceBase);

} // namespace kiru
