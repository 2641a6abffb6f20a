#pragma once

#include <QString>

namespace kiru {

struct UserEntity;

// Whether an e-mail address can reach the user: it has an "@" and is not in
// the web service's placeholder domain. Blanks around it do not count.
bool isRealEmail(const QString &email);

// Whether a signed-in user who needs no profile completion should still be
// asked for contact details: no phone, or no real e-mail address.
bool needsContactReminder(const UserEntity &user);

} // namespace kiru
