/*
 * Shows a value and a list of options in a combo box, adding an entry for a value the list lacks.
 * The wanted value and the options are stored apart from the combo box; each setter changes one of
 * them and calls rebuild(), which fills the box again from both. A choice by the user takes the
 * other way, from the box into the stored value and on to the callback and the signal.
 */
#include "core/widgets/forms/listing_dropdown.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/widgets/forms/form_field_label.h"

namespace kiru {

ListingOptionDropdown::ListingOptionDropdown(QString label, std::optional<QString> value, QList<ListingOption> options,
                                             bool required, std::function<void(const QString &)> onChanged,
                                             QWidget *parent)
    : QWidget(parent), m_label(std::move(label)), m_required(required), m_value(std::move(value)),
      m_options(std::move(options)), m_onChanged(std::move(onChanged))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, FloatingFieldLabel::roomAbove(), 0, 0);
    layout->setSpacing(6);
    m_combo = formComboBox(this);
    setFocusProxy(m_combo);
    layout->addWidget(m_combo);
    m_labelWidget = formFieldLabel(labelText(), m_combo, this);

    // activated comes only from the user's choice, so setValue() and setOptions() never reach the
    // callback or changed().
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        const QString chosen = m_combo->itemData(index).toString();
        // Stored first, so a later rebuild() keeps the choice, also when the callback itself sets
        // new options.
        m_value = chosen;
        if (m_onChanged)
            m_onChanged(chosen);
        Q_EMIT changed(chosen);
    });
    // Last, because rebuild() needs both the combo box and its label.
    rebuild();
}

QString ListingOptionDropdown::labelText() const
{
    return m_required ? m_label + QStringLiteral(" *") : m_label;
}

void ListingOptionDropdown::setLabel(const QString &label)
{
    m_label = label;
    m_labelWidget->setText(labelText());
    m_labelWidget->refresh();
    m_combo->setAccessibleName(labelText());
}

void ListingOptionDropdown::setValue(const std::optional<QString> &value)
{
    m_value = value;
    rebuild();
}

void ListingOptionDropdown::setOptions(const QList<ListingOption> &options)
{
    m_options = options;
    rebuild();
}

std::optional<QString> ListingOptionDropdown::value() const
{
    if (m_combo->currentIndex() < 0)
        return std::nullopt;
    return m_combo->currentData().toString();
}

void ListingOptionDropdown::rebuild()
{
    // A copy, so an entry added below never becomes part of m_options and is gone after a rebuild
    // with another value.
    QList<ListingOption> entries = m_options;
    std::optional<QString> shown = m_value;
    const auto offered = [&entries](const QString &value) {
        return std::any_of(entries.cbegin(), entries.cend(),
                           [&value](const ListingOption &option) { return option.value == value; });
    };
    // An empty value means no selection, unless the subclass allows it and the options offer an
    // empty entry.
    if (shown && shown->isEmpty() && !(m_emptyIsValue && offered(*shown)))
        shown.reset();
    // Options A and B with the value C give the entries A, B, C, with C selected.
    if (shown && !offered(*shown))
        entries.append({*shown, std::nullopt});

    {
        const QSignalBlocker blocker(m_combo);
        m_combo->clear();
        for (const ListingOption &option : entries)
            m_combo->addItem(option.displayLabel(), option.value);
        // Index -1 selects nothing, and value() then answers nullopt.
        m_combo->setCurrentIndex(shown ? m_combo->findData(*shown) : -1);
    }
    // The blocked signals did not tell the label whether a value shows.
    m_labelWidget->refresh();
}

ListingDropdown::ListingDropdown(QString label, std::optional<QString> value, const QStringList &items, bool required,
                                 std::function<void(const QString &)> onChanged, QWidget *parent)
    : ListingOptionDropdown(std::move(label), std::move(value), optionsOf(items), required, std::move(onChanged),
                            parent)
{
    // The base constructor has already filled the box while empty values were not allowed. The
    // stored value survived that, so filling it again now can select an offered empty entry.
    setEmptyIsValue(true);
    setOptions(optionsOf(items));
}

void ListingDropdown::setItems(const QStringList &items)
{
    setOptions(optionsOf(items));
}

QList<ListingOption> ListingDropdown::optionsOf(const QStringList &items)
{
    QList<ListingOption> options;
    for (const QString &item : items)
        options.append({item, std::nullopt});
    return options;
}

} // namespace kiru

#include "moc_listing_dropdown.cpp"
