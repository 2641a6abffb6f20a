#pragma once

#include <QJsonObject>
#include <optional>

#include "features/profile/domain/entities/support_contacts.h"

namespace kiru {

// Reader of the support-contact reply.
namespace SupportContactsModel {

// What the reply names: each text trimmed (blank when missing), the support
// account's id when it is readable. Whether the reply counts (its
// `success`) is the data source's question.
SupportContactsUpdate fromJson(const QJsonObject &reply);

} // namespace SupportContactsModel

// The support account's user id of a support-contact reply, an integer or
// the text of one; the chat reads it too, whatever `success` says.
std::optional<int> supportUserIdOf(const QJsonObject &reply);

} // namespace kiru
