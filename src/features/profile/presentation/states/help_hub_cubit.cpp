#include "features/profile/presentation/states/help_hub_cubit.h"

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
    const LatestRequest::Ticket ticket = m_searches.start();
    HelpHubState next = state();
    next.loading = true;
    next.error.reset();
    next.lastQuery = query;
    emit(next);

    const Result<QList<HelpFaqItem>> found = co_await m_searchFaq->call(query);
    // A reply for an older text is dropped: the newest search decides.
    if (!ticket.isCurrent())
        co_return;
    next = state();
    next.loading = false;
    if (found.isRight())
        next.articles = found.right();
    else
        next.error = searchFailedText();
    emit(next);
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
