#pragma once

#include <QJsonObject>

#include "features/messages/domain/entities/message_entities.h"

namespace kiru {

// Readers of the messages endpoint's rows: numbers may come as text, a null
// counts as absent, and a text field takes the text form of any value.
namespace MessageModels {

ConversationEntity conversationFromJson(const QJsonObject &json);
ChatMessageEntity chatMessageFromJson(const QJsonObject &json);

} // namespace MessageModels

} // namespace kiru
