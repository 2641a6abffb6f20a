#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/form_dirty_tracker.h"
#include "features/pdfs/domain/entities/pdf_resource_entity.h"

namespace kiru {

class CategoryDropdown;
class ConfirmPopScope;
class FilePickTile;
class FormSubmitBar;
class KiruTextField;
class PdfUploadBloc;

// Shares a free PDF with the community: a title, a category, an optional
// author, the PDF and an optional cover. The service keeps the upload
// inactive until an administrator approves it; on success the page shows
// its message and closes with true. A failed upload keeps everything filled.
class PdfUploadPage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit PdfUploadPage(QWidget *parent = nullptr);
    ~PdfUploadPage() override;

    PdfUploadBloc &bloc() const { return *m_bloc; }
    bool isDirty() const;
    // Checks the form in order and sends it; reports the first problem.
    void save();
    QCoro::Task<> pickPdf();
    QCoro::Task<> pickCover();
    void removeCover();
    // What a submit would send now.
    UploadPdfParams params() const;

private:
    QWidget *buildForm();
    void render();
    void refreshGuard();

    std::shared_ptr<PdfUploadBloc> m_bloc;
    ConfirmPopScope *m_guard;
    FormSubmitBar *m_submitBar;
    KiruTextField *m_title = nullptr;
    KiruTextField *m_author = nullptr;
    CategoryDropdown *m_categoryBox = nullptr;
    FilePickTile *m_pdfTile = nullptr;
    FilePickTile *m_coverTile = nullptr;
    FormDirtyTracker m_dirty;
    std::optional<QString> m_category;
    std::optional<QString> m_pdfPath;
    std::optional<QString> m_pdfName;
    std::optional<QString> m_coverPath;
    bool m_saving = false;
    bool m_picking = false;
};

} // namespace kiru
