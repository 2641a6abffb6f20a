/*
 * Supplies a generated PDF, the PDF data layer wired to a fake web service, and a fake of the
 * user's folders. The settings file and the folder paths lie in temporary directories, which are
 * removed together with the object that owns them.
 */
#pragma once

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "core/network/api_client.h"
#include "core/platform/known_folders.h"
#include "core/storage/app_local_storage.h"
#include "features/pdfs/data/datasources/pdfs_remote_data_source.h"
#include "features/pdfs/data/repositories/pdfs_repository_impl.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"

namespace kiru::test {

inline const QString kPdfApi = QStringLiteral("/api/pdf-api.php");
inline const QString kPdfBytes = QStringLiteral("/api/pdf-bytes.php");
inline const QString kPdfLicense = QStringLiteral("/api/pdf-license.php");

// A small real PDF with numbered pages.
inline QByteArray testPdf(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point, so the text starts 40 points from the
    // left of the drawing area, with its baseline 60 points down.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // Painting starts on the first page by itself, so testPdf(3) calls newPage() twice.
        if (page > 1)
            writer.newPage();
        painter.drawText(40, 60, QStringLiteral("Page %1").arg(page));
    }
    // end() completes the PDF in the buffer; left to the destructor, that would happen only after
    // the return statement.
    painter.end();
    return bytes;
}

// The PDF data layer on a fake web service, with a key-value store of its
// own and a short time-out for the bytes.
struct PdfsBackend {
    // The order in which the members are declared matters: `api` needs the service's address and
    // the store, `settings` the folder, and `repository` the source and the client. On destruction
    // the folder and the service go last, after the members built on them.
    PdfsBackend()
        : store(std::make_shared<InMemorySecureStore>()),
          api(std::make_shared<ApiClient>(service.url(), store, ApiClient::Options{5'000, 5'000})),
          settings(std::make_shared<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)),
          storage(std::make_shared<AppLocalStorage>(settings)),
          source(std::make_shared<PdfsRemoteDataSource>(api, storage, 2'000)),
          repository(std::make_shared<PdfsRepositoryImpl>(source, api))
    {
        store->values.insert(QString::fromLatin1(ApiClient::kTokenKey), QStringLiteral("tok-pdf"));
    }

    FakeWebService service;
    QTemporaryDir folder;
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<QSettings> settings;
    std::shared_ptr<AppLocalStorage> storage;
    std::shared_ptr<PdfsRemoteDataSource> source;
    std::shared_ptr<PdfsRepositoryImpl> repository;
};

// The user's folders in a temporary place; no Downloads folder when
// `downloadsMissing` is set.
class FakeKnownFolders : public KnownFolders {
public:
    // Only the root directory is created; the two paths are mere names below it until something
    // creates them. `root` must be declared before them, because they are computed from it.
    FakeKnownFolders()
        : downloadsPath(root.filePath(QStringLiteral("Downloads"))),
          documentsPath(root.filePath(QStringLiteral("Documents")))
    {
    }

    std::optional<QString> downloads() override
    {
        if (downloadsMissing)
            return std::nullopt;
        return downloadsPath;
    }
    QString documents() override { return documentsPath; }

    QTemporaryDir root;
    QString downloadsPath;
    QString documentsPath;
    bool downloadsMissing = false;
};

} // namespace kiru::test
