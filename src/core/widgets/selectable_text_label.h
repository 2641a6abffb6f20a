#pragma once

#include <QString>

class QLabel;

namespace kiru {

struct TextStyle;

// A word-wrapped plain-text label in a style whose text the mouse can select
// (a review's or a post's title and body), named for tests.
QLabel *selectableTextLabel(const QString &text, const TextStyle &style, const QString &objectName);

} // namespace kiru
