/*
 * Wraps the data source so that its exceptions reach callers as a Result, and decides when a
 * failure ends the session. Most operations only convert the outcome, while me(),
 * loginWithAccessToken() and logout() also clear the stored token on failure. recheckSession() is
 * milder: it keeps the token when the service could not give an answer. The token itself is held
 * by ApiClient, which the data source uses too.
 */
#include "features/auth/data/repositories/auth_repository_impl.h"

#include "core/network/api_client.h"
#include "core/network/request_error.h"
#include "core/network/result_of.h"
#include "features/auth/data/datasources/auth_remote_data_source.h"

namespace kiru {

namespace {

// Takes the running task rather than its value, because the exception appears only when the task
// is awaited, and that happens inside resultOf(). A failure is carried over unchanged; a model is
// reduced to its entity.
QCoro::Task<Result<UserEntity>> userResult(QCoro::Task<UserModel> task)
{
    const Result<UserModel> model = co_await resultOf(std::move(task));
    if (model.isLeft())
        co_return Result<UserEntity>::left(model.left());
    co_return Result<UserEntity>::right(model.right().toEntity());
}

// Whether a failed session check says nothing about the session: the web
// service was not reached, failed on its side, or sent something that is no
// answer. A refusal (status 401, or a reply that says no) is an answer.
bool serviceGaveNoAnswer(const std::exception_ptr &error)
{
    // Rethrowing is how the type behind an exception_ptr is found. A RequestError without a
    // response or with status 500 gives true and one with 401 gives false; other exceptions, such
    // as a refusal worded by the data source, give false.
    try {
        std::rethrow_exception(error);
    } catch (const RequestError &requestError) {
        const std::optional<ApiResponse> &response = requestError.response();
        return !response || response->statusCode != 401;
    } catch (...) {
        return false;
    }
}

} // namespace

AuthRepositoryImpl::AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> remote, std::shared_ptr<ApiClient> api)
    : m_remote(std::move(remote)), m_api(std::move(api))
{
}

// Success passes through and the token stays. The result is taken by value so that it lives in the
// coroutine while clearToken() is awaited.
template <typename T> QCoro::Task<Result<T>> AuthRepositoryImpl::clearTokenOnFailure(Result<T> result)
{
    if (result.isLeft())
        co_await m_api->clearToken();
    co_return result;
}

QCoro::Task<Result<UserEntity>> AuthRepositoryImpl::login(QString email, QString password)
{
    co_return co_await userResult(m_remote->login(email, password));
}

QCoro::Task<Result<UserEntity>> AuthRepositoryImpl::registerUser(QString fullName, QString email, QString phone,
                                                                 QString password, QString city)
{
    co_return co_await userResult(m_remote->registerUser(fullName, email, phone, password, city));
}

QCoro::Task<Result<UserEntity>> AuthRepositoryImpl::me()
{
    // Reading the token never throws: an unreadable store counts as no token.
    const std::optional<QString> stored = co_await m_api->getToken();
    if (!stored || stored->isEmpty())
        co_return Result<UserEntity>::left(
            Failure(QStringLiteral("Not signed in"), std::nullopt, FailureKind::Unauthorized));
    Result<UserEntity> user = co_await userResult(m_remote->me());
    // Any failed check forgets the token, a lost connection too: a start
    // without network ends signed out.
    co_return co_await clearTokenOnFailure(std::move(user));
}

// Has three outcomes: a user when the session is confirmed, an empty right value when the service
// gave no answer and the token is kept, and a failure when there is no token or the session was
// refused. Unlike me(), it does not sign the user out over a lost connection.
QCoro::Task<Result<std::optional<UserEntity>>> AuthRepositoryImpl::recheckSession()
{
    using Checked = Result<std::optional<UserEntity>>;
    const std::optional<QString> stored = co_await m_api->getToken();
    if (!stored || stored->isEmpty())
        co_return Checked::left(Failure(QStringLiteral("Not signed in")));
    std::exception_ptr error;
    try {
        const UserModel model = co_await m_remote->me();
        co_return Checked::right(model.toEntity());
    } catch (...) {
        // Kept for after the handler, since C++ does not allow co_await inside a catch block and
        // clearToken() must be awaited.
        error = std::current_exception();
    }
    if (serviceGaveNoAnswer(error))
        co_return Checked::right(std::nullopt);
    co_await m_api->clearToken();
    co_return Checked::left(ErrorHandler::fromException(error));
}

QCoro::Task<Result<UserEntity>> AuthRepositoryImpl::loginWithGoogle(QString idToken)
{
    co_return co_await userResult(m_remote->loginWithGoogle(idToken));
}

QCoro::Task<Result<UserEntity>> AuthRepositoryImpl::loginWithAccessToken(QString accessToken)
{
    // A token the web service refuses must not stay stored.
    Result<UserEntity> user = co_await userResult(m_remote->loginWithAccessToken(accessToken));
    co_return co_await clearTokenOnFailure(std::move(user));
}

QCoro::Task<Result<Unit>> AuthRepositoryImpl::logout()
{
    // The data source already clears the token; the second clearing below runs only if that call
    // came back as a failure.
    Result<Unit> done = co_await resultOf(m_remote->logout());
    co_return co_await clearTokenOnFailure(std::move(done));
}

QCoro::Task<Result<QString>> AuthRepositoryImpl::forgotPassword(QString email)
{
    co_return co_await resultOf(m_remote->forgotPassword(email));
}

QCoro::Task<Result<QString>> AuthRepositoryImpl::resetPassword(QString token, QString password,
                                                               QString passwordConfirmation)
{
    co_return co_await resultOf(m_remote->resetPassword(token, password, passwordConfirmation));
}

// A failure leaves the token alone, so a rejected form does not sign the user out.
QCoro::Task<Result<UserEntity>> AuthRepositoryImpl::completeProfile(QString email, QString phone)
{
    co_return co_await userResult(m_remote->completeProfile(email, phone));
}

QCoro::Task<Result<QString>> AuthRepositoryImpl::deleteAccount(QString confirmText)
{
    co_return co_await resultOf(m_remote->deleteAccount(confirmText));
}

} // namespace kiru
