#pragma once

#include <QList>
#include <QUrl>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/network/public_json_client.h"
#include "features/public_resources/domain/public_resource.h"

namespace kiru {

// Reads the public catalogue of community resources from
// /api/public-resources.php. The catalogue is public: the client is a
// token-free one of its own (15 s to connect, 20 s to receive), so neither
// the token nor a refused reply ever meets the session. Not in the
// container: every page makes its own (or shares its parent's).
//
// Errors reach the caller: RequestError (transport, time-out, a status
// outside 2xx), FormatError (an unreadable body, or "The public catalog is
// unavailable." when `success` is not true). A 404 on `detail` and
// `profile` is none; a switched-off catalogue is no error.
class PublicResourcesRepositoryImpl : public std::enable_shared_from_this<PublicResourcesRepositoryImpl> {
public:
    static constexpr int kPageSize = 12;

    explicit PublicResourcesRepositoryImpl(QUrl baseUrl, PublicJsonClient::Options options = {});
    // One on the web service the app's container points at.
    static std::shared_ptr<PublicResourcesRepositoryImpl> forApp();

    // Pages start at 1.
    QCoro::Task<PublicResourcePage> list(PublicResourceFilter filter, int page);
    QCoro::Task<std::optional<PublicResource>> detail(int id);
    QCoro::Task<std::optional<PublicResourceProfile>> profile(int id, bool isVenue);
    QCoro::Task<QList<PublicResourceProfile>> directory(bool isVenue);

private:
    // The whole reply, once its `success` is exactly true.
    QCoro::Task<QJsonObject> fetch(KeyValues query);
    // Like fetch, with a 404 as none.
    QCoro::Task<std::optional<QJsonObject>> fetchUnlessGone(KeyValues query);

    PublicJsonClient m_client;
};

} // namespace kiru
