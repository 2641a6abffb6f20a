#pragma once

#include <QJsonObject>
#include <QList>
#include <QUrl>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/network/public_json_client.h"
#include "features/posts/domain/entities/content_link.h"

namespace kiru {

// The client of /api/content-connections.php: the content connected to a
// hub (an author, a book subject or a listing) and the authors and books
// that match a search text. The endpoint is public, so the client is a
// token-free one of its own (15 s to connect, 20 s to receive, 2xx only):
// neither the token nor a refused reply ever meets the session. Not in the
// container: each view makes its own (`forApp`).
//
// Every failure throws and nothing is retried: RequestError (transport,
// time-out, a status outside 2xx), the FormatError of
// ApiClient::decodeJsonMap, and FormatError("Related content unavailable")
// when `success` is not the JSON true.
class ContentConnectionsRepository : public std::enable_shared_from_this<ContentConnectionsRepository> {
public:
    static constexpr int kPageSize = 6;

    explicit ContentConnectionsRepository(QUrl baseUrl, PublicJsonClient::Options options = {});
    // One on the web service the app's container points at.
    static std::shared_ptr<ContentConnectionsRepository> forApp();

    const QUrl &baseUrl() const { return m_client.baseUrl(); }

    // The whole reply to a GET with these query parameters.
    QCoro::Task<QJsonObject> get(KeyValues query);
    // The links of `kind` ("author", "marketplace", "author_catalog", "pdf",
    // "audio") matching `text` (the caller trims it); none when the reply
    // has no `items` list.
    QCoro::Task<QList<ContentLink>> search(QString kind, QString text);

private:
    PublicJsonClient m_client;
};

} // namespace kiru
