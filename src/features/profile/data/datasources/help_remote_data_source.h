#pragma once

#include <QList>
#include <qcoro/qcorotask.h>

#include "features/profile/domain/entities/help_faq_item.h"
#include "features/profile/domain/entities/support_contacts.h"

namespace kiru {

// The help endpoints: the article search and the support contacts. Neither
// needs sign-in; the client adds the token when one is stored. Every
// operation throws on failure.
class HelpRemoteDataSource {
public:
    virtual ~HelpRemoteDataSource() = default;

    // The articles matching the trimmed text (all of them for a blank text).
    // Throws when `success` is not true or an article has a field of the
    // wrong type.
    virtual QCoro::Task<QList<HelpFaqItem>> searchFaq(QString text) = 0;
    // The contacts the web service names; throws when its reply's `success`
    // is not true.
    virtual QCoro::Task<SupportContactsUpdate> getSupportContacts() = 0;
};

} // namespace kiru
