#include "core/widgets/forms/form_dirty_tracker.h"

#include "core/widgets/forms/text_controller.h"

namespace kiru {

FormDirtyTracker::FormDirtyTracker(QList<QObject *> controllers)
{
    for (QObject *controller : controllers)
        m_controllers.append(QPointer<QObject>(controller));
}

QString FormDirtyTracker::textOf(const QObject *controller)
{
    return controllerText(controller);
}

void FormDirtyTracker::snapshot()
{
    m_snapshot.clear();
    for (const QPointer<QObject> &controller : m_controllers)
        m_snapshot.insert(controller.data(), textOf(controller.data()));
}

bool FormDirtyTracker::isDirty() const
{
    QList<QPair<const QObject *, QString>> current;
    for (const QPointer<QObject> &controller : m_controllers)
        current.append({controller.data(), textOf(controller.data())});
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
        if (text.trimmed() != snapshot.value(controller).trimmed())
            return true;
    }
    return false;
}

} // namespace kiru
