#pragma once

#include <QColor>
#include <QWidget>

namespace kiru {

// The note at the top of a form: an icon and a short text on a faint tint
// of the colour (navy unless given), with a gap below.
class FormHintBanner : public QWidget {
    Q_OBJECT
public:
    FormHintBanner(const QString &text, char16_t icon, const QColor &color = QColor(), QWidget *parent = nullptr);
};

} // namespace kiru
