#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "core/utils/refresh_notice.h"
#include "features/profile/domain/entities/help_faq_item.h"
#include "features/profile/domain/entities/support_contacts.h"

namespace kiru {

class GetSupportContactsUseCase;
class SearchHelpFaqUseCase;

struct HelpHubState {
    SupportContacts contacts = SupportContacts::builtIn();
    // The articles of the last search that answered; a failed search keeps
    // them (the error text shows in their place).
    QList<HelpFaqItem> articles;
    bool loading = false;
    std::optional<QString> error;
    QString lastQuery;
    RefreshNotice refreshNotice; // the same search again failed while its articles were shown

    bool operator==(const HelpHubState &) const = default;
};

// The help screen's state: the article search and the support contacts.
// Another text is another question: the answers still to come for the texts
// before it are dropped. The same text asked again settles through
// LatestRequest, so a failure never hides its articles once shown. The
// contacts start as the app's own and follow the web service's once they
// load (a failure keeps them, silently).
class HelpHubCubit : public Cubit<HelpHubState> {
public:
    HelpHubCubit(std::shared_ptr<SearchHelpFaqUseCase> searchFaq,
                 std::shared_ptr<GetSupportContactsUseCase> getSupportContacts);
    ~HelpHubCubit() override;

    static QString searchFailedText();

    // Searches the articles for the trimmed text (all of them for a blank
    // one).
    QCoro::Task<> search(QString text);
    QCoro::Task<> loadSupportContacts();

private:
    std::shared_ptr<SearchHelpFaqUseCase> m_searchFaq;
    std::shared_ptr<GetSupportContactsUseCase> m_getSupportContacts;
    LatestRequest m_searches;
};

} // namespace kiru
