#include "core/network/reply_envelope.h"

#include "core/utils/json_parse.h"

namespace kiru {

bool replySucceeded(const QJsonObject &reply)
{
    const QJsonValue success = reply.value(QLatin1String("success"));
    return success.isBool() && success.toBool();
}

std::optional<QString> replyText(const QJsonObject &reply, QLatin1String key)
{
    return asTextOrNull(reply.value(key));
}

QString replyMessageOrError(const QJsonObject &reply, const QString &fallback)
{
    if (auto message = replyText(reply, QLatin1String("message")))
        return *message;
    if (auto error = replyText(reply, QLatin1String("error")))
        return *error;
    return fallback;
}

} // namespace kiru
