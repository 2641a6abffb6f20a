#include "features/profile/presentation/states/help_hub_cubit.h"

#include "core/state/settled_reload.h"
#include "features/profile/domain/usecases/help_use_cases.h"

namespace kiru {

HelpHubCubit::HelpHubCubit(std::shared_ptr<SearchHelpFaqUseCase> searchFaq,
                           std::shared_ptr<GetSupportContactsUseCase> getSupportContacts)
    : m_searchFaq(std::move(searchFaq)), m_getSupportContacts(std::move(getSupportContacts))
{
}

HelpHubCubit::~HelpHubCubit() = default;

QString HelpHubCubit::searchFailedText()
{
    return QStringLiteral("Could not load help articles. Check your connection.");
}

QCoro::Task<> HelpHubCubit::search(QString text)
{
    auto self = keepAlive();
    const QString query = text.trimmed();
    if (query != state().lastQuery)
        m_searches.cancel();
    const LatestRequest::Ticket ticket = m_searches.start();
    HelpHubState next = state();
    next.loading = true;
    next.error.reset();
    next.lastQuery = query;
    emit(next);

    const Result<QList<HelpFaqItem>> found = co_await m_searchFaq->call(query);
    // Articles are shown once an answer for this text ended the loading.
    const auto settled = settledReload(
        ticket, found, state(), !state().loading,
        [](HelpHubState &shown, const QList<HelpFaqItem> &articles) {
            shown.loading = false;
            shown.error.reset();
            shown.articles = articles;
        },
        [](HelpHubState &shown, const QString &) {
            shown.loading = false;
            shown.error = searchFailedText();
        });
    if (settled)
        emit(*settled);
}

QCoro::Task<> HelpHubCubit::loadSupportContacts()
{
    auto self = keepAlive();
    const Result<SupportContactsUpdate> named = co_await m_getSupportContacts->call();
    // Without an answer the built-in contacts stay; nothing to tell the user.
    if (named.isLeft())
        co_return;
    HelpHubState next = state();
    next.contacts = next.contacts.withUpdate(named.right());
    emit(next);
}

} // namespace kiru
