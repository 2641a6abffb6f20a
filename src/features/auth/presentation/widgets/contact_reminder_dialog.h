#pragma once

#include "core/widgets/forms/card_dialog.h"

namespace kiru {

// The question of the contact reminder, drawn inside the window: a dimmed
// barrier with the card in its middle. It finishes with AskLater,
// UpdateProfile, or Dismissed (Esc, a click beside the card).
class ContactReminderDialog : public CardDialog {
    Q_OBJECT
public:
    enum Answer { Dismissed = 0, AskLater = 2, UpdateProfile = 3 };

    explicit ContactReminderDialog(QWidget *window);
};

} // namespace kiru
