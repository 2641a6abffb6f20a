/*
 * Judges contact details from the user's text fields alone; the reminder check builds on the
 * e-mail check, so a placeholder address counts as missing in both.
 */
#include "features/auth/domain/entities/user_contact_details.h"

#include "core/constants/app_config.h"
#include "features/auth/domain/entities/user_entity.h"

namespace kiru {

bool isRealEmail(const QString &email)
{
    const QString trimmed = email.trimmed();
    return trimmed.contains(QLatin1Char('@')) && !trimmed.contains(QLatin1String(AppConfig::kPlaceholderEmailDomain));
}

bool needsContactReminder(const UserEntity &user)
{
    if (user.needsProfile)
        return false; // the completion page asks that user
    // A phone made only of blanks counts as none.
    const bool hasPhone = user.phone && !user.phone->trimmed().isEmpty();
    return !hasPhone || !isRealEmail(user.email);
}

} // namespace kiru
