#include "core/widgets/forms/validating_field.h"

#include <QWidget>

namespace kiru {

bool validateForm(QWidget *form)
{
    bool valid = true;
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (auto *field = dynamic_cast<ValidatingField *>(widget))
            valid = field->validate() && valid;
    }
    return valid;
}

} // namespace kiru
