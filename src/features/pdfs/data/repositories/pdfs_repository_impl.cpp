/*
 * Forwards each PDF operation to the remote data source and passes the task through resultOf,
 * which turns what the data source throws into a Failure, as the PdfsRepository contract asks.
 * Most methods are plain functions that return that task. Only getPdfBytesUrl is a coroutine of
 * its own, since it must wait for the stored token first.
 */
#include "features/pdfs/data/repositories/pdfs_repository_impl.h"

#include "core/network/api_client.h"
#include "core/network/result_of.h"
#include "features/pdfs/data/datasources/pdfs_remote_data_source.h"

namespace kiru {

PdfsRepositoryImpl::PdfsRepositoryImpl(std::shared_ptr<PdfsRemoteDataSource> remote, std::shared_ptr<ApiClient> client)
    : m_remote(std::move(remote)), m_client(std::move(client))
{
}

QCoro::Task<Result<QList<PdfResourceEntity>>>
PdfsRepositoryImpl::catalog(std::optional<QString> category, std::optional<QString> search, std::optional<QString> sort)
{
    // The arguments are moved into the data source's by-value parameters, so nothing refers to
    // this function's locals after it returns.
    return resultOf(m_remote->catalog(std::move(category), std::move(search), std::move(sort)));
}

QCoro::Task<Result<PdfLibrary>> PdfsRepositoryImpl::library()
{
    return resultOf(m_remote->library());
}

QCoro::Task<Result<PdfResourceEntity>> PdfsRepositoryImpl::status(int resourceId)
{
    return resultOf(m_remote->status(resourceId));
}

QCoro::Task<Result<QString>> PdfsRepositoryImpl::upload(UploadPdfParams params)
{
    return resultOf(m_remote->upload(std::move(params)));
}

QCoro::Task<Result<QString>> PdfsRepositoryImpl::getPdfBytesUrl(int resourceId)
{
    const std::optional<QString> token = co_await m_client->getToken();
    // A missing token and an empty one are treated alike: the caller gets an Unauthorized failure
    // and the data source is not called.
    if (!token || token->isEmpty())
        co_return Result<QString>::left(
            Failure(QStringLiteral("Please sign in again"), std::nullopt, FailureKind::Unauthorized));
    co_return co_await resultOf(m_remote->getPdfBytesUrl(resourceId, *token));
}

QCoro::Task<Result<QByteArray>> PdfsRepositoryImpl::readerBytes(int resourceId, PdfBytesProgress onProgress,
                                                                bool download, PdfBytesSink sink,
                                                                std::shared_ptr<RequestCancellation> cancellation)
{
    // Both callback types name the same std::function signatures as the data source's, so they
    // pass through without a wrapper.
    return resultOf(
        m_remote->readerBytes(resourceId, std::move(onProgress), download, std::move(sink), std::move(cancellation)));
}

QCoro::Task<Result<Unit>> PdfsRepositoryImpl::saveReadingProgress(int resourceId, int page)
{
    return resultOf(m_remote->saveReadingProgress(resourceId, page));
}

} // namespace kiru
