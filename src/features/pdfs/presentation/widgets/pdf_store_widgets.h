#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <optional>

#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/clamped_label.h"
#include "features/pdfs/domain/entities/pdf_resource_entity.h"

namespace kiru {

class StatusBody;

// A grid of PDF cards with the store's insets (12 at the sides and top).
CatalogGridView *pdfCardGrid(QWidget *page, const QString &objectName, int count, CatalogGridView::Binder bind);
// What every PDF card shows: the title, the author and the cover.
CatalogCardData pdfCardData(const PdfResourceEntity &resource);
// The card's author line as a link to the author's page (nothing when the
// author is blank); a recycled card keeps its link.
void setPdfCardAuthorLink(CatalogBookCard &card, const PdfResourceEntity &resource);

// Shows the loading look or the failure (its message, else `fallback`) of
// a PDF list or page; true when the status is success and the caller shows
// its content.
bool showPdfsLoadStatus(StatusBody &body, PdfsStatus status, const std::optional<QString> &message,
                        const QString &fallback);

// The colours of one of the store's small labels.
struct PdfBadgeLook {
    QColor fill;
    QColor text;
};
PdfBadgeLook pdfCategoryBadgeLook(); // navy, white text
PdfBadgeLook pdfFreeBadgeLook();     // green, white text
PdfBadgeLook pdfPremiumBadgeLook();  // amber, dark navy text

// A PDF's category when it has one worth showing (not blank).
std::optional<QString> pdfShownCategory(const PdfResourceEntity &resource);

// The store's small label: bold 10-point text on a rounded box, one line, at
// most 110 wide, cut with an ellipsis.
QLabel *pdfBadge(const QString &text, const PdfBadgeLook &look, QWidget *parent = nullptr);

QString pdfDetailLocation(int resourceId);
// The reader for a PDF: the title percent-encoded as one query value, and
// "premium=1" for a premium PDF.
QString pdfReaderLocation(const PdfResourceEntity &resource);

// The kit's clamped label under the name the PDF store's views use.
using PdfClampedLabel = ClampedLabel;

// The contents of a row of a PDF list: the cover, the title on at most two
// lines over a one-line subtitle, and a chevron.
QWidget *pdfTileRow(const std::optional<QString> &coverUrl, const QString &title, const QString &subtitle,
                    int coverWidth, QWidget *parent = nullptr);

} // namespace kiru
