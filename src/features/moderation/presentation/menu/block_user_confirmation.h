#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace kiru {

// The question before a block, naming `userName` (trimmed; "this user" when
// none or blank).
QString blockUserQuestion(const std::optional<QString> &userName);

// Asks whether to block the user, then blocks and tells the outcome in a
// snack bar. True only when the block went through; "Cancel", Esc, a click
// outside, or a `context` gone by the answer send nothing and give false.
QCoro::Task<bool> confirmAndBlockUser(QWidget *context, std::optional<QString> userName, int userId);

} // namespace kiru
