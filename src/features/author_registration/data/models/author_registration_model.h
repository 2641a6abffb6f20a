#pragma once

#include <QJsonObject>

#include "features/author_registration/domain/entities/author_registration_entity.h"

namespace kiru {

// Reads a stored application from the status reply's `registration` object.
struct AuthorRegistrationModel {
    static AuthorRegistrationEntity fromJson(const QJsonObject &json);
};

} // namespace kiru
