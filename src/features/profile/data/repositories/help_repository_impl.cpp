/*
 * Forwards the help search and the support-contact request to the remote data source, wrapping
 * each task in resultOf so that callers get a Result.
 */
#include "features/profile/data/repositories/help_repository_impl.h"

#include "core/network/result_of.h"
#include "features/profile/data/datasources/help_remote_data_source.h"

namespace kiru {

HelpRepositoryImpl::HelpRepositoryImpl(std::shared_ptr<HelpRemoteDataSource> remote) : m_remote(std::move(remote)) {}

QCoro::Task<Result<QList<HelpFaqItem>>> HelpRepositoryImpl::searchFaq(QString text)
{
    // The coroutine owns its copy of the text and can give it away.
    co_return co_await resultOf(m_remote->searchFaq(std::move(text)));
}

QCoro::Task<Result<SupportContactsUpdate>> HelpRepositoryImpl::getSupportContacts()
{
    co_return co_await resultOf(m_remote->getSupportContacts());
}

} // namespace kiru
