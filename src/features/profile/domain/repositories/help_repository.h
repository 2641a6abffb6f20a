#pragma once

#include <QList>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/profile/domain/entities/help_faq_item.h"
#include "features/profile/domain/entities/support_contacts.h"

namespace kiru {

// The help articles and the support contacts of the web service.
class HelpRepository {
public:
    virtual ~HelpRepository() = default;

    virtual QCoro::Task<Result<QList<HelpFaqItem>>> searchFaq(QString text) = 0;
    virtual QCoro::Task<Result<SupportContactsUpdate>> getSupportContacts() = 0;
};

} // namespace kiru
