#pragma once

#include <QJsonObject>
#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

#include "features/profile/domain/entities/help_faq_item.h"

namespace kiru {

class ApiClient;

// The help endpoints: the article search and the support contacts. Neither
// needs sign-in; the client adds the token when one is stored.
class HelpRemoteDataSource {
public:
    explicit HelpRemoteDataSource(std::shared_ptr<ApiClient> api);

    // The articles matching the trimmed text (all of them for a blank text).
    // Throws when `success` is not true or an article has a field of the
    // wrong type.
    QCoro::Task<QList<HelpFaqItem>> searchFaq(QString text);
    // The support-contact reply as it came; throws only when there is none.
    QCoro::Task<QJsonObject> supportContact();

    // The articles of a search reply (the check of `success` aside).
    static QList<HelpFaqItem> itemsOf(const QJsonObject &reply);

private:
    std::shared_ptr<ApiClient> m_api;
};

} // namespace kiru
