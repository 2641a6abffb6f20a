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

// Where a playable stream really starts, by a first look (HEAD) before the
// engine is given it: redirects that stay on the stream's origin (scheme,
// host and port) lead on, one that leaves it gives none, so such an address
// is refused before anything plays. The engine's own requests go through
// its relay (AudioStreamRelay), which holds every later request to the same
// rule. An answer that is no redirect, or no answer in time, leaves the
// address as it is: the engine reports those.
QCoro::Task<std::optional<QUrl>> sameOriginStreamUrl(QUrl url);

} // namespace kiru
