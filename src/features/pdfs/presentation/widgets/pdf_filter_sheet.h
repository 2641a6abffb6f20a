#pragma once

#include <QMetaType>
#include <QString>
#include <functional>
#include <optional>

#include "core/widgets/filters/filter_sheet_frame.h"

namespace kiru {

class CategoryDropdown;
class ListingOptionDropdown;

// What the PDF filter sheet applies: a category (empty for every one) and
// an order key.
struct PdfCatalogCriteria {
    QString category;
    QString sort;
    bool operator==(const PdfCatalogCriteria &) const = default;
};

// The PDF store's filter sheet: the category and one of the store's five
// orders, edited on a working copy. "Clear all" empties the category and
// goes back to the default order and keeps the sheet open.
class PdfFilterSheet : public FilterSheetFrame {
    Q_OBJECT
public:
    PdfFilterSheet(const QString &category, const QString &sort, QWidget *parent = nullptr);

    PdfCatalogCriteria currentCriteria() const;
    void clearAll() override;

Q_SIGNALS:
    void applied(const kiru::PdfCatalogCriteria &criteria);

private:
    CategoryDropdown *m_category = nullptr;
    ListingOptionDropdown *m_sort = nullptr;
    QString m_sortKey;
};

// Opens the sheet over the window of `context`; `done` runs once, with the
// criteria after "Apply filters", with nothing when the sheet is dismissed.
void showPdfFilterSheet(QWidget *context, const QString &category, const QString &sort,
                        std::function<void(std::optional<PdfCatalogCriteria>)> done);

} // namespace kiru

Q_DECLARE_METATYPE(kiru::PdfCatalogCriteria)
