#pragma once

#include <QJsonObject>

#include "features/users/domain/entities/public_user_profile_entity.h"

namespace kiru {

// Reads a successful profile reply: the fields of `user` (an empty object
// when it is none, so the asked-for id and the defaults stand) and the four
// lists beside it, whose members that are no objects are skipped. Flags
// are lenient (true, a non-zero number, "1", "true" or "yes").
PublicUserProfileEntity publicUserProfileFromJson(const QJsonObject &reply, int requestedUserId);

} // namespace kiru
