#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "core/widgets/forms/validating_field.h"

class QComboBox;
class QLabel;

namespace kiru {

// One entry of a drop-down: the value it stands for and the text it shows.
struct DropdownEntry {
    QVariant value;
    QString text;
};

// The required drop-down of the form kit: label with " *", an optional
// leading icon, the entries, and the error "<label> is required" once the
// user chose (or the form was validated) while nothing is selected.
class KiruDropdown : public QWidget, public ValidatingField {
    Q_OBJECT
public:
    KiruDropdown(QString label, QList<DropdownEntry> items, QVariant value = {},
                 std::function<void(const QVariant &)> onChanged = {}, char16_t icon = 0, QWidget *parent = nullptr);

    // The chosen value; invalid when nothing is chosen.
    QVariant value() const;
    // Selects the entry with that value (nothing for a value not offered).
    void setValue(const QVariant &value);

    bool validate() override;
    QString shownError() const;
    QComboBox *comboBox() const { return m_combo; }

Q_SIGNALS:
    void changed(const QVariant &value);

private:
    void refreshError();

    QString m_label;
    QList<DropdownEntry> m_items;
    std::function<void(const QVariant &)> m_onChanged;
    QComboBox *m_combo = nullptr;
    QLabel *m_error = nullptr;
    bool m_interacted = false;
};

} // namespace kiru
