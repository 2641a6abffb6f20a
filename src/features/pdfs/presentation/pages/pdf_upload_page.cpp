/*
 * Collects a title, category, author, PDF and cover, and submits them as one upload. Input changes
 * pass through refreshGuard(), which tells the guard around the form whether there is unsaved work
 * or a save under way. save() checks the inputs and hands params() to the state holder; the
 * holder's changes come back through render(), which sets m_saving, shows failures and closes the
 * page on success. The two pickers are coroutines that share m_picking and may outlive the page.
 */
#include "features/pdfs/presentation/pages/pdf_upload_page.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/platform/file_picker.h"
#include "core/platform/image_picker.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/file_pick_tile.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_snack.h"
#include "core/widgets/forms/validating_field.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/pdfs/presentation/states/pdf_upload_bloc.h"

namespace kiru {

namespace {

constexpr int kCoverQuality = 85;

// The last segment of a path, split at either kind of slash.
QString lastPathSegment(const QString &path)
{
    // lastIndexOf() gives -1 when a slash is missing, so a bare name comes back whole from mid(0).
    // For "C:\pics/cover.png" the positions are 7 and 2, and mid(8) gives "cover.png".
    const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

} // namespace

PdfUploadPage::PdfUploadPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Upload PDF"), parent), m_bloc(appServices().get<PdfUploadBloc>()),
      m_guard(new ConfirmPopScope),
      m_submitBar(new FormSubmitBar(QStringLiteral("Submit PDF"), Glyph::kUpload, QStringLiteral("Uploading\u2026"),
                                    [this] { save(); }))
{
    setObjectName(QStringLiteral("pdfUploadPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    m_submitBar->setObjectName(QStringLiteral("pdfUploadSubmit"));
    m_guard->setObjectName(QStringLiteral("pdfUploadGuard"));
    m_guard->setFormChild(buildForm(), m_submitBar);
    setBody(m_guard);
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &PdfUploadPage::render);
}

PdfUploadPage::~PdfUploadPage()
{
    m_bloc->close();
}

QWidget *PdfUploadPage::buildForm()
{
    ScrollColumn form = makeScrollColumn(shellScrollInsets(ViewInsets::of(this), Spacing::kLg, Spacing::kLg));
    form.scroll->setObjectName(QStringLiteral("pdfUploadForm"));
    form.column->addWidget(new FormHintBanner(
        QStringLiteral("Share a PDF resource with the community for free. Uploads stay inactive until an admin "
                       "approves them."),
        Glyph::kInfoCircle));

    m_title = new KiruTextField({.label = QStringLiteral("Title"), .required = true});
    m_title->setObjectName(QStringLiteral("pdfUploadTitle"));
    m_categoryBox = new CategoryDropdown(std::nullopt, true, [this](const QString &category) {
        m_category = category;
        refreshGuard();
    });
    m_categoryBox->setObjectName(QStringLiteral("pdfUploadCategory"));
    m_author = new KiruTextField({.label = QStringLiteral("Author"), .helper = QStringLiteral("Optional.")});
    m_author->setObjectName(QStringLiteral("pdfUploadAuthor"));
    form.column->addWidget(new FormSectionCard(QStringLiteral("Resource details"), std::nullopt, Glyph::kFilePdf,
                                               {m_title, m_categoryBox, m_author}));

    m_pdfTile = new FilePickTile(QStringLiteral("PDF file"), Glyph::kFilePdf,
                                 QStringLiteral("Tap to choose a .pdf from your device"), true);
    m_pdfTile->setObjectName(QStringLiteral("pdfUploadFile"));
    m_pdfTile->setFileName(std::nullopt);
    connect(m_pdfTile, &FilePickTile::clicked, this, [this] { pickPdf(); });
    m_coverTile = new FilePickTile(QStringLiteral("Cover image"), Glyph::kPicture,
                                   QStringLiteral("Tap to choose an image"), false);
    m_coverTile->setObjectName(QStringLiteral("pdfUploadCover"));
    m_coverTile->setFileName(std::nullopt);
    m_coverTile->setClearable(true);
    connect(m_coverTile, &FilePickTile::clicked, this, [this] { pickCover(); });
    connect(m_coverTile, &FilePickTile::clearRequested, this, &PdfUploadPage::removeCover);
    form.column->addWidget(new FormSectionCard(QStringLiteral("Files"),
                                               QStringLiteral("PDF is required; a cover image is optional."),
                                               Glyph::kUpload, {m_pdfTile, m_coverTile}));
    form.column->addStretch();

    // Needs the fields to exist, so it comes after them. The category and the files are not text
    // fields and are tested by isDirty() itself.
    m_dirty = FormDirtyTracker({m_title, m_author});
    for (KiruTextField *field : {m_title, m_author})
        connect(field, &KiruTextField::textChanged, this, &PdfUploadPage::refreshGuard);
    return form.scroll;
}

bool PdfUploadPage::isDirty() const
{
    // An emptied category counts as none, while a picked file alone is enough to make the form
    // dirty.
    return m_dirty.isDirty() || (m_category && !m_category->isEmpty()) || m_pdfPath.has_value() ||
           m_coverPath.has_value();
}

void PdfUploadPage::refreshGuard()
{
    // The guard is given plain values, not a view of the page, so this has to run after every
    // change to an input or to m_saving.
    m_guard->setDirty(isDirty());
    m_guard->setSaving(m_saving);
}

QCoro::Task<> PdfUploadPage::pickPdf()
{
    // m_picking is shared with pickCover(), so a second tap on either tile does nothing while a
    // pick is pending.
    if (m_picking)
        co_return;
    // The page may be destroyed while the coroutine waits. This pointer then turns null, and the
    // check after the wait must come before any member is touched.
    QPointer<PdfUploadPage> self(this);
    const std::shared_ptr<FilePicker> picker = appServices().get<FilePicker>();
    const QStringList extensions{QStringLiteral("pdf")};
    m_picking = true;
    const std::optional<PickedFile> picked = co_await picker->pickFile(extensions);
    if (!self)
        co_return;
    // Cleared before the result is looked at, so a cancelled pick also frees both tiles.
    // Cancelling keeps the file picked earlier.
    m_picking = false;
    if (!picked || picked->path.isEmpty())
        co_return;
    m_pdfPath = picked->path;
    m_pdfName = picked->name;
    m_pdfTile->setFileName(picked->name);
    refreshGuard();
}

QCoro::Task<> PdfUploadPage::pickCover()
{
    if (m_picking)
        co_return;
    QPointer<PdfUploadPage> self(this);
    const std::shared_ptr<ImagePicker> picker = appServices().get<ImagePicker>();
    m_picking = true;
    const ImagePickOptions options{kCoverQuality, std::nullopt};
    const std::optional<QString> picked = co_await picker->pickImage(options);
    if (!self)
        co_return;
    m_picking = false;
    if (!picked || picked->isEmpty())
        co_return;
    m_coverPath = *picked;
    m_coverTile->setFileName(lastPathSegment(*picked));
    refreshGuard();
}

void PdfUploadPage::removeCover()
{
    m_coverPath.reset();
    m_coverTile->setFileName(std::nullopt);
    refreshGuard();
}

UploadPdfParams PdfUploadPage::params() const
{
    // Callable before the form is complete: a category or PDF path not yet chosen becomes an empty
    // string, while a missing cover stays unset. The premium flag, price and payment mode are
    // fixed, as this form offers no choice of them.
    UploadPdfParams params;
    params.title = m_title->text().trimmed();
    params.category = m_category.value_or(QString());
    params.author = m_author->text().trimmed();
    params.isPremium = false;
    params.premiumPrice = QStringLiteral("0");
    params.paymentMode = QStringLiteral("kiru");
    params.filePath = m_pdfPath.value_or(QString());
    params.fileName = m_pdfName;
    params.coverImagePath = m_coverPath;
    return params;
}

void PdfUploadPage::save()
{
    // m_saving is set by render() when the holder reports Saving, so a second press during an
    // upload is dropped.
    if (m_saving)
        return;
    // Run first so that the form is validated on every attempt that gets this far, but its result
    // is used last. With no category and an invalid title, the category refusal is reported and
    // the snack is not; with category and PDF set, the snack appears.
    const bool valid = validateForm(this);
    if (!m_category || m_category->isEmpty()) {
        refuseField(m_categoryBox, QStringLiteral("Choose a category"));
        return;
    }
    if (!m_pdfPath) {
        refuseField(m_pdfTile, QStringLiteral("Choose the PDF file to upload"));
        return;
    }
    if (!valid) {
        showListingSnack(this, QStringLiteral("Please fix the highlighted fields"));
        return;
    }
    m_bloc->add(PdfUploadSubmitRequested{params()});
}

void PdfUploadPage::render()
{
    const SubmitFormState &state = m_bloc->state();
    // Recomputed from each state, so a failure turns the busy look off again and save() can be
    // tried anew with the inputs untouched.
    m_saving = state.status == SubmitFormStatus::Saving;
    m_submitBar->setBusy(m_saving);
    refreshGuard();
    switch (state.status) {
    case SubmitFormStatus::Initial:
    case SubmitFormStatus::Saving:
        return;
    case SubmitFormStatus::Failure:
        if (state.errorMessage)
            showListingSnack(this, *state.errorMessage);
        return;
    case SubmitFormStatus::Success:
        break;
    }
    showListingSnack(this, state.successMessage.value_or(QStringLiteral("Uploaded \u2014 pending admin review")));
    // Comes last, so nothing of the page is used after the request to close it.
    appPop(this, true);
}

} // namespace kiru

#include "moc_pdf_upload_page.cpp"
