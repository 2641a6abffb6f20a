/*
 * Registers the PDF feature with the service locator, from the data source up to the state
 * holders. The data source, the repository and the use cases are lazy singletons, so one instance
 * of each is shared; the state holders are factories, so each request gets its own. In the
 * registration helpers the first type is the one registered and the others are what it is built
 * from.
 */
#include "features/pdfs/pdfs_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "core/storage/app_local_storage.h"
#include "features/pdfs/data/datasources/pdfs_remote_data_source.h"
#include "features/pdfs/data/repositories/pdfs_repository_impl.h"
#include "features/pdfs/domain/usecases/download_pdf_use_case.h"
#include "features/pdfs/domain/usecases/get_pdf_bytes_url_use_case.h"
#include "features/pdfs/domain/usecases/get_pdf_document_use_case.h"
#include "features/pdfs/domain/usecases/get_pdf_library_use_case.h"
#include "features/pdfs/domain/usecases/get_pdf_payment_info_use_case.h"
#include "features/pdfs/domain/usecases/purchase_pdf_use_case.h"
#include "features/pdfs/domain/usecases/save_pdf_progress_use_case.h"
#include "features/pdfs/domain/usecases/upload_pdf_use_case.h"
#include "features/pdfs/presentation/states/pdf_detail_bloc.h"
#include "features/pdfs/presentation/states/pdf_library_bloc.h"
#include "features/pdfs/presentation/states/pdf_purchase_bloc.h"
#include "features/pdfs/presentation/states/pdf_reader_bloc.h"
#include "features/pdfs/presentation/states/pdf_upload_bloc.h"
#include "features/pdfs/presentation/states/pdfs_catalog_bloc.h"

namespace kiru {

void registerPdfsDependencies(ServiceLocator &locator)
{
    // Only the client and the storage are supplied, so the receive timeout and the reader's size
    // cap keep their constructor defaults.
    registerLazySingletonOf<PdfsRemoteDataSource, ApiClient, AppLocalStorage>(locator);
    // Written out by hand because the registered type is the interface while the object built is
    // PdfsRepositoryImpl. The lambda keeps a reference to the locator, which must therefore
    // outlive this registration.
    locator.registerLazySingleton<PdfsRepository>([&locator] {
        return std::make_shared<PdfsRepositoryImpl>(locator.get<PdfsRemoteDataSource>(), locator.get<ApiClient>());
    });
    registerLazySingletonOf<GetPdfPaymentInfoUseCase, PdfsRepository>(locator);
    registerLazySingletonOf<PurchasePdfUseCase, PdfsRepository>(locator);
    registerLazySingletonOf<UploadPdfUseCase, PdfsRepository>(locator);
    registerLazySingletonOf<GetPdfBytesUrlUseCase, PdfsRepository>(locator);
    registerLazySingletonOf<GetPdfDocumentUseCase, PdfsRepository>(locator);
    registerLazySingletonOf<DownloadPdfUseCase, PdfsRepository>(locator);
    registerLazySingletonOf<SavePdfProgressUseCase, PdfsRepository>(locator);
    registerLazySingletonOf<GetPdfLibraryUseCase, PdfsRepository>(locator);
    // The store's list and detail read the repository itself.
    registerFactoryOf<PdfsCatalogBloc, PdfsRepository>(locator);
    // It has to be a factory: PdfDetailPage closes its holder when it is destroyed, so a shared
    // one would reach the next page already closed.
    registerFactoryOf<PdfDetailBloc, PdfsRepository>(locator);
    registerFactoryOf<PdfLibraryBloc, GetPdfLibraryUseCase>(locator);
    // The dependency types are listed per holder, so a change to a holder's constructor needs the
    // same change here.
    registerFactoryOf<PdfPurchaseBloc, GetPdfPaymentInfoUseCase, PurchasePdfUseCase>(locator);
    registerFactoryOf<PdfUploadBloc, UploadPdfUseCase>(locator);
    registerFactoryOf<PdfReaderBloc, GetPdfBytesUrlUseCase, GetPdfDocumentUseCase>(locator);
}

} // namespace kiru
