#pragma once

class QBoxLayout;
class QWidget;

namespace kiru {

// Adds a wrapping text widget centred in a column, at most `maxWidth` wide,
// so its height follows the width it gets.
void addCentredText(QBoxLayout *column, QWidget *text, int maxWidth = 520);

} // namespace kiru
