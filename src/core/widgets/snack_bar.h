#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kiru {

struct RefreshNotice;

// How long a snack bar stays when the caller gives no duration.
inline constexpr int kSnackBarDefaultMs = 4000;

struct SnackBarAction {
    QString label;
    std::function<void()> onPressed;
};

// The ground of a snack bar: dark for an ordinary message, green for a
// confirmation, red for a failure.
enum class SnackBarTone { neutral, success, error };

// Shows a short message at the bottom of the window that holds `context`.
// Messages queue: each shows for its duration after the one before it has
// gone. Texts are shown as plain text.
void showSnackBar(QWidget *context, const QString &message, int durationMs = kSnackBarDefaultMs,
                  SnackBarAction action = {});
void showSnackBar(QWidget *context, const QString &message, SnackBarTone tone, int durationMs = kSnackBarDefaultMs);
// Removes the message on screen at once (the next queued one follows).
void hideCurrentSnackBar(QWidget *context);
// The message on screen in the window of `context`, or empty.
QString currentSnackBarText(QWidget *context);
// The tone of the message on screen (neutral when none is).
SnackBarTone currentSnackBarTone(QWidget *context);
// Tells a reload's failure while content stayed on show, once per failure:
// `told` is the page's own record of the notice's count it told last.
void tellRefreshFailure(QWidget *page, const RefreshNotice &notice, int &told);

} // namespace kiru
