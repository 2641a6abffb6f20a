#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace kiru {

struct TextStyle;

// A plain-text, word-wrapped label in a style, named for tests.
QLabel *resourceLabel(const QString &text, const TextStyle &style, const QString &objectName,
                      QWidget *parent = nullptr);

} // namespace kiru
