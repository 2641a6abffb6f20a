/*
 * Turns the data source's tasks, which report trouble by throwing, into tasks that give a
 * PresaleResult. Each repository method calls its namesake on the shared data source and hands the
 * returned task to presaleResultOf, the one place where exceptions become failures. Control comes
 * back there when the task ends: a value goes to the right side, a coded refusal and other errors
 * to the left. The repository reads no reply and keeps no state besides the data source pointer.
 */
#include "features/presales/data/repositories/presale_repository_impl.h"

#include <exception>

#include "core/network/error_handler.h"
#include "features/presales/data/datasources/presale_remote_data_source.h"

namespace kiru {

namespace {

// Awaits the data source's task: its value, a PresaleActionFailure for a
// coded refusal, or what ErrorHandler makes of anything else thrown.
template <typename T> QCoro::Task<PresaleResult<T>> presaleResultOf(QCoro::Task<T> task)
{
    // Declared outside the try so that the caught exception outlives its handler; the pointer
    // keeps the exception's real type for ErrorHandler to tell apart.
    std::exception_ptr error;
    try {
        // The await must stay inside the try: an exception stored in the task is thrown again
        // here, not where the task was made.
        co_return PresaleResult<T>::right(co_await task);
    } catch (const PresaleActionException &refusal) {
        // Needs its own handler because PresaleActionException is an AppException too: left to the
        // general handler, it would go through ErrorHandler instead of having its code copied
        // here.
        co_return PresaleResult<T>::left(PresaleActionFailure(refusal.message(), refusal.code()));
    } catch (...) {
        error = std::current_exception();
    }
    // The handler's Failure becomes a PresaleFailure with an empty code, so
    // PresaleActionFailure::isOne is false for it.
    co_return PresaleResult<T>::left(ErrorHandler::fromException(error));
}

} // namespace

PresaleRepositoryImpl::PresaleRepositoryImpl(std::shared_ptr<PresaleRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

// A plain function, not a coroutine: it moves the data source's task into the wrapper's frame and
// returns at once. The data source is called before the wrapper's try begins, so its errors have
// to travel in the task to be caught. The methods below work the same way.
QCoro::Task<PresaleResult<PresaleEntity>> PresaleRepositoryImpl::getPresaleDetail(int presaleId)
{
    return presaleResultOf(m_remote->getPresaleDetail(presaleId));
}

QCoro::Task<PresaleResult<QList<PresaleOrderEntity>>> PresaleRepositoryImpl::getPresaleOrdersForAuthor(int presaleId)
{
    return presaleResultOf(m_remote->getPresaleOrdersForAuthor(presaleId));
}

QCoro::Task<PresaleResult<AuthorStatusEntity>> PresaleRepositoryImpl::getAuthorStatus()
{
    return presaleResultOf(m_remote->getAuthorStatus());
}

QCoro::Task<PresaleResult<bool>> PresaleRepositoryImpl::getTermsStatus(QString type)
{
    return presaleResultOf(m_remote->getTermsStatus(std::move(type)));
}

QCoro::Task<PresaleResult<QString>> PresaleRepositoryImpl::acceptTerms(QString type)
{
    return presaleResultOf(m_remote->acceptTerms(std::move(type)));
}

QCoro::Task<PresaleResult<int>> PresaleRepositoryImpl::createPresale(CreatePresaleParams params)
{
    return presaleResultOf(m_remote->createPresale(std::move(params)));
}

QCoro::Task<PresaleResult<QString>> PresaleRepositoryImpl::submitApproval(int presaleId)
{
    return presaleResultOf(m_remote->submitApproval(presaleId));
}

QCoro::Task<PresaleResult<QString>> PresaleRepositoryImpl::markPublicationStarted(int presaleId)
{
    return presaleResultOf(m_remote->markPublicationStarted(presaleId));
}

QCoro::Task<PresaleResult<QString>> PresaleRepositoryImpl::requestAdvancePayment(int presaleId, double amount,
                                                                                 std::optional<QString> notes)
{
    return presaleResultOf(m_remote->requestAdvancePayment(presaleId, amount, std::move(notes)));
}

QCoro::Task<PresaleResult<QString>> PresaleRepositoryImpl::requestFullPayment(int presaleId, double amount,
                                                                              std::optional<QString> notes)
{
    return presaleResultOf(m_remote->requestFullPayment(presaleId, amount, std::move(notes)));
}

QCoro::Task<PresaleResult<int>> PresaleRepositoryImpl::placeOrder(PlaceOrderParams params)
{
    return presaleResultOf(m_remote->placeOrder(std::move(params)));
}

QCoro::Task<PresaleResult<PresalePaymentOutcome>> PresaleRepositoryImpl::processPayment(int orderId)
{
    // A refused payment arrives on the right side with `success` false; the left side means that
    // no outcome could be had.
    return presaleResultOf(m_remote->processPayment(orderId));
}

QCoro::Task<PresaleResult<QString>> PresaleRepositoryImpl::requestRefund(int orderId, QString refundType,
                                                                         std::optional<QString> notes)
{
    return presaleResultOf(m_remote->requestRefund(orderId, std::move(refundType), std::move(notes)));
}

} // namespace kiru
