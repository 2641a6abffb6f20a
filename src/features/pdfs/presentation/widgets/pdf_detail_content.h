#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "features/pdfs/domain/entities/pdf_resource_entity.h"

class QVBoxLayout;

namespace kiru {

class ConnectedContentSection;

// What a PDF page offers: read a bought premium PDF, buy a premium PDF on
// the website, or download or read a free one.
enum class PdfAccessCase { readOwned, purchase, free };
PdfAccessCase pdfAccessCase(const PdfResourceEntity &resource);

// A file size as the page shows it: "1023 B", "1 KB", "1.0 MB"; empty for
// none, 0 or less.
QString pdfFormatSize(std::optional<qint64> bytes);

// The body of a PDF's page: the cover with its badges, the title, author,
// price line and its explanation, the facts (size, downloads), the
// description, the one set of actions the user's access allows and, once the
// page adds it, the related content. The page acts on the signals.
class PdfDetailContent : public QWidget {
    Q_OBJECT
public:
    explicit PdfDetailContent(const PdfResourceEntity &resource, QWidget *parent = nullptr);

    // The column the content is laid out in (the page adds sections below).
    QVBoxLayout *column() const { return m_column; }
    // Places the related content of the PDF with this id 24 below the
    // actions; it loads by itself.
    ConnectedContentSection *addRelatedContent(int sourceId);

Q_SIGNALS:
    void readRequested();
    void purchaseRequested();
    void downloadRequested();

private:
    QWidget *buildCover(const PdfResourceEntity &resource);
    QWidget *buildFacts(const PdfResourceEntity &resource);
    QWidget *buildActions(const PdfResourceEntity &resource);

    QVBoxLayout *m_column;
};

} // namespace kiru
