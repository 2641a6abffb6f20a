/*
 * Reads the current values of a form's inputs and compares them with stored clean values. choiceOf
 * sorts the inputs: what it can turn into text is a choice, compared exactly with m_choiceStarts,
 * and the rest are text inputs, compared with m_snapshot without outer blanks. The constructor
 * fills only the choice starts, so until snapshot has run isDirty judges texts by whether they are
 * blank.
 */
#include "core/widgets/forms/form_dirty_tracker.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include "core/widgets/forms/kiru_dropdown.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/forms/text_controller.h"

namespace kiru {

FormDirtyTracker::FormDirtyTracker(QList<QObject *> controllers)
{
    for (QObject *controller : controllers) {
        m_controllers.append(QPointer<QObject>(controller));
        if (const std::optional<QString> choice = choiceOf(controller))
            m_choiceStarts.insert(controller, *choice);
    }
}

QString FormDirtyTracker::textOf(const QObject *controller)
{
    return controllerText(controller);
}

std::optional<QString> FormDirtyTracker::choiceOf(const QObject *controller)
{
    // Buttons have a `text` property too (their label): choices are asked
    // about before the text inputs.
    if (const auto *dropdown = qobject_cast<const KiruDropdown *>(controller))
        return dropdown->value().toString();
    // No listing chosen reads as an empty text, which still marks the input as a choice; nullopt
    // would send it to the text inputs.
    if (const auto *listing = qobject_cast<const ListingOptionDropdown *>(controller))
        return listing->value().value_or(QString());
    // Data and shown text are joined, so an item with data 7 and text Book gives "7Book", and a
    // change of either one counts.
    if (const auto *combo = qobject_cast<const QComboBox *>(controller))
        return combo->currentIndex() < 0 ? QString() : combo->currentData().toString() + combo->currentText();
    if (const auto *button = qobject_cast<const QAbstractButton *>(controller))
        return button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    if (const auto *dateTime = qobject_cast<const QDateTimeEdit *>(controller))
        return dateTime->dateTime().toString(Qt::ISODateWithMs);
    if (const auto *spin = qobject_cast<const QSpinBox *>(controller))
        return QString::number(spin->value());
    // Seventeen significant digits tell any two different doubles apart, so even the smallest
    // change shows.
    if (const auto *decimal = qobject_cast<const QDoubleSpinBox *>(controller))
        return QString::number(decimal->value(), 'g', 17);
    if (const auto *slider = qobject_cast<const QAbstractSlider *>(controller))
        return QString::number(slider->value());
    return std::nullopt;
}

void FormDirtyTracker::snapshot()
{
    m_snapshot.clear();
    for (const QPointer<QObject> &controller : m_controllers) {
        if (const std::optional<QString> choice = choiceOf(controller.data()))
            m_choiceStarts.insert(controller.data(), *choice);
        else
            m_snapshot.insert(controller.data(), textOf(controller.data()));
    }
}

bool FormDirtyTracker::isDirty() const
{
    QList<QPair<const QObject *, QString>> current;
    for (const QPointer<QObject> &controller : m_controllers) {
        if (const std::optional<QString> choice = choiceOf(controller.data())) {
            if (*choice != m_choiceStarts.value(controller.data()))
                return true;
            continue;
        }
        // A destroyed input, even a former choice, arrives here as a null key with empty text, so
        // it does not make the form dirty.
        current.append({controller.data(), textOf(controller.data())});
    }
    if (m_snapshot.isEmpty()) {
        for (const auto &[controller, text] : current) {
            if (!text.trimmed().isEmpty())
                return true;
        }
        return false;
    }
    return controllersDirty(current, m_snapshot);
}

bool controllersDirty(const QList<QPair<const QObject *, QString>> &current,
                      const QHash<const QObject *, QString> &snapshot)
{
    for (const auto &[controller, text] : current) {
        // With "Ann" in the snapshot, "Ann " is clean and "Anna" is dirty.
        if (text.trimmed() != snapshot.value(controller).trimmed())
            return true;
    }
    return false;
}

} // namespace kiru
