#pragma once

#include <optional>

#include "core/widgets/forms/tile_button.h"

class QCheckBox;

namespace kiru {

// A check box on a tile with its label (and a subtitle under it); a click
// anywhere on the tile turns it over. Checked tiles have a navy border on a
// faint navy fill.
class KiruCheckboxField : public TileButton {
    Q_OBJECT
public:
    KiruCheckboxField(const QString &label, const std::optional<QString> &subtitle, bool value,
                      QWidget *parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }

Q_SIGNALS:
    // The user turned the box over; `value` is the new state.
    void changed(bool value);

private:
    void restyle();
    QCheckBox *m_box = nullptr;
};

} // namespace kiru
