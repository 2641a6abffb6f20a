/*
 * Declares the PdfsRepository implementation that stands between the use cases and the remote data
 * source. The collaborators are held by shared_ptr, so forward declarations are enough here and
 * the full types are needed only where the methods are defined.
 */
#pragma once

#include <memory>

#include "features/pdfs/domain/repositories/pdfs_repository.h"

namespace kiru {

class ApiClient;
class PdfsRemoteDataSource;

class PdfsRepositoryImpl : public PdfsRepository {
public:
    // `client` is asked for the stored token.
    PdfsRepositoryImpl(std::shared_ptr<PdfsRemoteDataSource> remote, std::shared_ptr<ApiClient> client);

    QCoro::Task<Result<QList<PdfResourceEntity>>>
    catalog(std::optional<QString> category, std::optional<QString> search, std::optional<QString> sort) override;
    QCoro::Task<Result<PdfLibrary>> library() override;
    QCoro::Task<Result<PdfResourceEntity>> status(int resourceId) override;
    QCoro::Task<Result<QString>> upload(UploadPdfParams params) override;
    QCoro::Task<Result<QString>> getPdfBytesUrl(int resourceId) override;
    // Default arguments of a virtual method come from the static type of the caller's pointer, so
    // these must stay equal to those in PdfsRepository.
    QCoro::Task<Result<QByteArray>> readerBytes(int resourceId, PdfBytesProgress onProgress, bool download = false,
                                                PdfBytesSink sink = {},
                                                std::shared_ptr<RequestCancellation> cancellation = {}) override;
    QCoro::Task<Result<Unit>> saveReadingProgress(int resourceId, int page) override;

private:
    std::shared_ptr<PdfsRemoteDataSource> m_remote;
    // Used only by getPdfBytesUrl, to read the token.
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
