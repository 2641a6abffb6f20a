#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/constants/listing_options.h"

class QComboBox;

namespace kiru {

class FloatingFieldLabel;

// A drop-down of a listing form over fixed options that never loses a value
// the user or the server already has: a value that is not among the options
// is offered as one more entry, selected. No validator: the form checks the
// value when it submits. Setting a value from outside replaces the selection.
class ListingOptionDropdown : public QWidget {
    Q_OBJECT
public:
    ListingOptionDropdown(QString label, std::optional<QString> value, QList<ListingOption> options, bool required,
                          std::function<void(const QString &)> onChanged = {}, QWidget *parent = nullptr);

    void setValue(const std::optional<QString> &value);
    void setOptions(const QList<ListingOption> &options);
    void setLabel(const QString &label);

    // The selected value; nothing when no entry is selected.
    std::optional<QString> value() const;
    QString labelText() const;
    QComboBox *comboBox() const { return m_combo; }

Q_SIGNALS:
    void changed(const QString &value);

protected:
    // Whether an empty value selects an empty entry when one is offered.
    void setEmptyIsValue(bool emptyIsValue) { m_emptyIsValue = emptyIsValue; }

private:
    void rebuild();

    QString m_label;
    bool m_required;
    std::optional<QString> m_value;
    QList<ListingOption> m_options;
    std::function<void(const QString &)> m_onChanged;
    bool m_emptyIsValue = false;
    FloatingFieldLabel *m_labelWidget = nullptr;
    QComboBox *m_combo = nullptr;
};

// The same over plain texts, each shown as it is.
class ListingDropdown : public ListingOptionDropdown {
    Q_OBJECT
public:
    ListingDropdown(QString label, std::optional<QString> value, const QStringList &items, bool required,
                    std::function<void(const QString &)> onChanged = {}, QWidget *parent = nullptr);

    void setItems(const QStringList &items);
    static QList<ListingOption> optionsOf(const QStringList &items);
};

} // namespace kiru
