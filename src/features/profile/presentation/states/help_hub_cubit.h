#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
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

    bool operator==(const HelpHubState &) const = default;
};

// The help screen's state: the article search and the support contacts.
// Only the newest search changes the results; the contacts start as the
// app's own and follow the web service's once they load (a failure keeps
// them, silently).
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
