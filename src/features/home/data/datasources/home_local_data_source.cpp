/*
 * Keeps one home reply as compact JSON text in the app's local storage and parses it again on each
 * read, so a damaged entry shows up as none when it is read.
 */
#include "features/home/data/datasources/home_local_data_source.h"

#include <QJsonDocument>

#include "core/storage/app_local_storage.h"

namespace kiru {

HomeLocalDataSourceImpl::HomeLocalDataSourceImpl(std::shared_ptr<AppLocalStorage> storage)
    : m_storage(std::move(storage))
{
}

std::optional<QJsonObject> HomeLocalDataSourceImpl::getCachedHomeFeed() const
{
    const std::optional<QString> text = m_storage->homeFeedCache();
    if (!text || text->isEmpty())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    // Valid JSON is not enough: [1,2] parses without an error but is an array, so it gives none as
    // well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

QCoro::Task<bool> HomeLocalDataSourceImpl::cacheHomeFeed(QJsonObject reply)
{
    const QString json = QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    co_return co_await m_storage->setHomeFeedCache(json);
}

} // namespace kiru
