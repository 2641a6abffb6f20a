#pragma once

#include <QJsonObject>

#include "features/auth/domain/entities/user_entity.h"

namespace kiru {

// The user object of the account endpoints: the entity's fields and three
// flags that nothing in the app reads. Flags are strict: only the JSON value
// true or the number 1 count, never texts such as "1" or "yes".
struct UserModel : UserEntity {
    bool isEmailVerified = false;
    bool isPhoneVerified = false;
    bool isAdmin = false;

    static UserModel fromJson(const QJsonObject &json);
    UserEntity toEntity() const { return static_cast<const UserEntity &>(*this); }
};

} // namespace kiru
