#pragma once

#include <QJsonObject>
#include <QList>

#include "features/profile/domain/entities/help_faq_item.h"

namespace kiru {

// Readers of the help search's reply.
namespace HelpFaqModel {

// One article. Its text fields (and its "id", which is not kept) must be
// texts or missing; any other type throws FormatError, which makes the
// whole reply unusable.
HelpFaqItem fromJson(const QJsonObject &article);
// The articles under "items" (none when it is missing or not a list);
// entries that are not objects are skipped.
QList<HelpFaqItem> listFromReply(const QJsonObject &reply);

} // namespace HelpFaqModel

} // namespace kiru
