#include "features/profile/data/models/help_faq_model.h"

#include <QJsonArray>

#include "core/network/request_error.h"

namespace kiru::HelpFaqModel {

namespace {

// A text field of an article: null or missing reads as "", any other type
// makes the whole reply unusable.
QString articleText(const QJsonObject &article, QLatin1String key)
{
    const QJsonValue value = article.value(key);
    if (value.isString())
        return value.toString();
    if (value.isUndefined() || value.isNull())
        return QString();
    throw FormatError(QStringLiteral("Unexpected help article"));
}

} // namespace

HelpFaqItem fromJson(const QJsonObject &article)
{
    articleText(article, QLatin1String("id")); // an id must be text too, though it is not kept
    return {articleText(article, QLatin1String("category")), articleText(article, QLatin1String("question")),
            articleText(article, QLatin1String("answer"))};
}

QList<HelpFaqItem> listFromReply(const QJsonObject &reply)
{
    QList<HelpFaqItem> items;
    const QJsonValue list = reply.value(QLatin1String("items"));
    if (!list.isArray())
        return items;
    for (const QJsonValue &entry : list.toArray()) {
        if (entry.isObject())
            items.append(fromJson(entry.toObject()));
    }
    return items;
}

} // namespace kiru::HelpFaqModel
