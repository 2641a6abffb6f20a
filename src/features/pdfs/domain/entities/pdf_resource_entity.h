#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kiru {

// One PDF book of the store or of the user's library.
struct PdfResourceEntity {
    int resourceId = 0;
    QString title;
    std::optional<QString> author;
    std::optional<int> authorId;
    std::optional<QString> category;
    std::optional<QString> description;
    bool isPremium = false;
    std::optional<QString> coverUrl;
    bool owned = false;
    std::optional<QString> payUrl;
    std::optional<qint64> fileSize;
    std::optional<int> downloadCount;
    std::optional<QString> verificationBadge;

    // The path of the website's checkout page for this PDF, relative to the
    // web service's origin. A `pay_url` gives its path (and query) only when
    // it names a checkout page and its path stays on this site.
    QString payPath() const;

    bool operator==(const PdfResourceEntity &) const = default;
};

// The user's PDFs: those free to read and those bought.
struct PdfLibrary {
    QList<PdfResourceEntity> free;
    QList<PdfResourceEntity> purchased;
    bool operator==(const PdfLibrary &) const = default;
};

// What the upload form sends.
struct UploadPdfParams {
    QString title;
    QString category;
    QString author;
    bool isPremium = false;
    QString premiumPrice;
    QString paymentMode;
    QString filePath;
    std::optional<QString> fileName;
    std::optional<QString> coverImagePath;
    bool operator==(const UploadPdfParams &) const = default;
};

// The loading of the PDF lists and the detail.
enum class PdfsStatus { initial, loading, success, failure };
// The work of the PDF action holders (reader, upload, purchase).
enum class PdfActionStatus { initial, loading, saving, success, failure };

} // namespace kiru
