#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace kiru {

// The video site's watch page of a video.
QUrl resourceWatchPageUrl(const QString &videoId);

// Whether an outside address of the catalogue may be opened: https only,
// with a host and without user information (no "http", no
// "https://user@host").
bool isSafeResourceAddress(const QUrl &url);

// Opens an address of the catalogue (a channel, a map, a watch page) in the
// browser when it is safe; otherwise, or when the system does not take it,
// shows `failureText` in a snack bar while `context` still exists.
void openResourceAddress(QWidget *context, const QString &address, const QString &failureText);

inline constexpr const char *kChannelOpenFailedText = "Could not open this channel. Please try again.";
inline constexpr const char *kLinkOpenFailedText = "Could not open the link. Please try again.";

} // namespace kiru
