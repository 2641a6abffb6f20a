#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <qcoro/qcorotask.h>

namespace kiru {

// The address a stream answer may be played from: https with a host, or
// http to a loopback host when the web service itself is plain http on
// loopback (the sample service); a relative path is resolved
// against the web service's base first. Any other scheme (file:, data:,
// ftp:) or plain http elsewhere gives none.
std::optional<QUrl> playableStreamUrl(const QString &address, const QUrl &serviceBase);

// Where a playable stream really starts. The media back-end follows every
// redirect it is given, to any host and scheme, so they are followed here
// first: those that stay on the stream's origin (scheme, host and port) lead
// on, one that leaves it gives none. An answer that is no redirect, or no
// answer in time, leaves the address as it is: the engine reports those.
QCoro::Task<std::optional<QUrl>> sameOriginStreamUrl(QUrl url);

} // namespace kiru
