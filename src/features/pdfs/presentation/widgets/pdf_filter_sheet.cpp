/*
 * Lets the user choose a category and an order for the PDF store, then reports both as one set of
 * criteria. The category lives in its dropdown, while the order is kept in a key that the
 * dropdown's callback updates. Nothing leaves the sheet until Apply emits the criteria.
 */
#include "features/pdfs/presentation/widgets/pdf_filter_sheet.h"

#include "core/constants/listing_options.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "features/pdfs/presentation/states/pdfs_catalog_bloc.h"

namespace kiru {

namespace {

// Built from the same list that offeredPdfSort checks, so the starting key is one the dropdown
// offers.
QList<ListingOption> pdfSortListingOptions()
{
    QList<ListingOption> options;
    for (const auto &[key, label] : pdfCatalogSortOptions())
        options.append({key, label});
    return options;
}

// An order the sheet does not offer opens as the default one.
QString offeredPdfSort(const QString &key)
{
    for (const auto &[offered, label] : pdfCatalogSortOptions()) {
        if (offered == key)
            return key;
    }
    return QString::fromLatin1(kPdfDefaultSort);
}

} // namespace

PdfFilterSheet::PdfFilterSheet(const QString &category, const QString &sort, QWidget *parent)
    : FilterSheetFrame(QStringLiteral("pdfFilterSheet"), QStringLiteral("Filter PDFs"),
                       QStringLiteral("pdfFilterTitle"), QStringLiteral("pdfFilterClearAll"), parent),
      m_sortKey(offeredPdfSort(sort))
{
    // An empty category means every one, which the dropdown holds as no value; currentCriteria
    // turns it back into an empty string.
    m_category = new CategoryDropdown(category.isEmpty() ? std::nullopt : std::optional<QString>(category), false);
    m_category->setObjectName(QStringLiteral("pdfFilterCategory"));
    addSection(m_category);
    // Choosing nothing keeps the order chosen before.
    m_sort = new ListingOptionDropdown(QStringLiteral("Sort by"), m_sortKey, pdfSortListingOptions(), false,
                                       [this](const QString &key) {
                                           // An empty key would otherwise reach the catalog as an
                                           // order when Apply is pressed.
                                           if (!key.isEmpty())
                                               m_sortKey = key;
                                       });
    m_sort->setObjectName(QStringLiteral("pdfFilterSort"));
    addSection(m_sort);
    addApplyButton(QStringLiteral("pdfFilterApply"), [this] { Q_EMIT applied(currentCriteria()); });
}

PdfCatalogCriteria PdfFilterSheet::currentCriteria() const
{
    return {m_category->value().value_or(QString()), m_sortKey};
}

// Resets the key as well as the dropdown, because currentCriteria reads the order from the key.
// Nothing is emitted, so the catalog changes only after Apply.
void PdfFilterSheet::clearAll()
{
    m_category->setValue(std::nullopt);
    m_sortKey = QString::fromLatin1(kPdfDefaultSort);
    m_sort->setValue(m_sortKey);
}

void showPdfFilterSheet(QWidget *context, const QString &category, const QString &sort,
                        std::function<void(std::optional<PdfCatalogCriteria>)> done)
{
    openSheetForResult(context, new PdfFilterSheet(category, sort), &PdfFilterSheet::applied, std::move(done));
}

} // namespace kiru

#include "moc_pdf_filter_sheet.cpp"
