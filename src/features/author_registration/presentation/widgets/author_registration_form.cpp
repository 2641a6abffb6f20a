/*
 * Builds the application form and gathers its content into one set of submit parameters. Typed
 * personal text stays in the fields and is watched by m_dirty, while the ID type, the ID card and
 * the book rows are kept in members that isDirty() and check() read directly. Choosing a card runs
 * from pickIdCard() through the source sheet and the pickIdCardFrom() coroutine to setIdCard(),
 * which replaces the old card. The form may be destroyed while the sheet or a dialog is open, so
 * those steps hold it by QPointer.
 */
#include "features/author_registration/presentation/widgets/author_registration_form.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/constants/listing_options.h"
#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/platform/file_picker.h"
#include "core/platform/image_picker.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/file_pick_tile.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/forms/validating_field.h"
#include "features/author_registration/presentation/widgets/author_registration_book_row.h"
#include "features/author_registration/presentation/widgets/id_card_source_sheet.h"

namespace kiru {

namespace {

// In device-independent pixels; setPicture() multiplies by the screen's ratio when it decodes.
constexpr int kIdCardPreviewHeight = 120;
constexpr int kIdCardPreviewRadius = 10;

// The chosen ID picture, 120 high with rounded corners, at the left.
class IdCardPreview : public QWidget {
public:
    explicit IdCardPreview(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("authorRegistrationIdPreview"));
        setFixedHeight(kIdCardPreviewHeight);
        setAccessibleName(QStringLiteral("ID card preview"));
    }

    // Loads the picture at path, or clears the preview when path is empty. The file is read right
    // here on the calling thread, and the image kept is already reduced to preview size.
    void setPicture(const QString &path)
    {
        // Reset first, so an empty path shows no leftover of the previous card.
        m_picture = QImage();
        if (!path.isEmpty()) {
            QImageReader reader(path);
            // Applies the orientation stored in the file, so a photo taken sideways stands
            // upright.
            reader.setAutoTransform(true);
            const QSize size = reader.size();
            const qreal scale = devicePixelRatioF();
            // Fits the picture into 480 x 120 times the screen's ratio. At ratio 2 the limit is
            // 960 x 240, so a 4000 x 3000 photo is read as 320 x 240 and shown as 160 x 120. When
            // the size cannot be told in advance, the picture is read unscaled and paintEvent()
            // does the fitting.
            if (size.isValid() && size.height() > 0)
                reader.setScaledSize(
                    size.scaled(QSize(4 * kIdCardPreviewHeight, kIdCardPreviewHeight) * scale, Qt::KeepAspectRatio));
            m_picture = reader.read();
            // Makes deviceIndependentSize() in paintEvent() return logical pixels; without it the
            // picture would count as twice as large at ratio 2.
            m_picture.setDevicePixelRatio(scale);
        }
        update();
    }
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Without a readable picture a 192 x 120 box stands in for it.
        const QSizeF shown = m_picture.isNull() ? QSizeF(kIdCardPreviewHeight * 1.6, kIdCardPreviewHeight)
                                                : m_picture.deviceIndependentSize();
        // Fits the picture to the widget and keeps it at the top left: in a widget 100 wide, a 160
        // x 120 picture becomes 100 x 75. The rounded clip follows this box, not the widget, so
        // the corners sit on the picture itself.
        const QRectF box(QPointF(0, 0), shown.scaled(QSizeF(width(), height()), Qt::KeepAspectRatio));
        QPainterPath clip;
        clip.addRoundedRect(box, kIdCardPreviewRadius, kIdCardPreviewRadius);
        painter.setClipPath(clip);
        if (m_picture.isNull())
            painter.fillRect(box, AppColors::color(AppColors::kHairline));
        else
            painter.drawImage(box, m_picture);
    }

private:
    QImage m_picture;
};

// Judges by the ending alone, in either case, so "SCAN.PDF" counts; the content is not read.
bool isPdfPath(const QString &path)
{
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

QLabel *registrationNote(const QString &text, const QString &objectName)
{
    auto *note = new QLabel(text);
    note->setObjectName(objectName);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    applyTextStyle(note, bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kSlate)));
    return note;
}

// Returns the error to show, or nullopt for an acceptable address. Beyond being filled in, the
// text needs just an "@". It is trimmed first, as check() trims what it sends, so blanks alone
// count as empty.
std::optional<QString> registrationEmailError(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Email is required");
    if (!trimmed.contains(QLatin1Char('@')))
        return QStringLiteral("Enter a valid email");
    return std::nullopt;
}

} // namespace

// The picker is fetched once from the app services and kept, because the destructor still needs it
// to remove a picture copy. The sections are then laid out from top to bottom.
AuthorRegistrationForm::AuthorRegistrationForm(QWidget *parent)
    : QWidget(parent), m_imagePicker(appServices().get<ImagePicker>())
{
    setObjectName(QStringLiteral("authorRegistrationForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Makes a validator that names its field. The label is captured by value because the field
    // calls the validator long after this constructor has returned.
    const auto required = [](const QString &label) {
        return [label](const QString &text) { return FormValidators::required(text, label); };
    };
    m_fullName = new KiruTextField({.label = QStringLiteral("Full legal name"),
                                    .helper = QStringLiteral("As per your ID"),
                                    .required = true,
                                    .validator = required(QStringLiteral("Full legal name")),
                                    .textCapitalization = TextCapitalization::words});
    m_fullName->setObjectName(QStringLiteral("authorRegistrationFullName"));
    m_penName = new KiruTextField({.label = QStringLiteral("Pen name / author name"),
                                   .helper = QStringLiteral("Name that will appear publicly"),
                                   .textCapitalization = TextCapitalization::words});
    m_penName->setObjectName(QStringLiteral("authorRegistrationPenName"));
    m_email = new KiruTextField({.label = QStringLiteral("Email address"),
                                 .required = true,
                                 .keyboardType = KeyboardType::email,
                                 .validator = registrationEmailError,
                                 .textCapitalization = TextCapitalization::none,
                                 .autocorrect = false});
    m_email->setObjectName(QStringLiteral("authorRegistrationEmail"));
    m_phone = new KiruTextField(
        {.label = QStringLiteral("Business phone"),
         .helper = QStringLiteral("Number you use for sales & deliveries — may appear on public author pages"),
         .required = true,
         .keyboardType = KeyboardType::phone,
         .validator = required(QStringLiteral("Business phone"))});
    m_phone->setObjectName(QStringLiteral("authorRegistrationPhone"));
    m_bio = new KiruTextField({.label = QStringLiteral("Author bio"),
                               .helper = QStringLiteral("Optional — shown on your author profile"),
                               .maxLines = 4});
    m_bio->setObjectName(QStringLiteral("authorRegistrationBio"));
    m_website = new KiruTextField({.label = QStringLiteral("Website"),
                                   .helper = QStringLiteral("Optional"),
                                   .keyboardType = KeyboardType::url,
                                   .textCapitalization = TextCapitalization::none,
                                   .autocorrect = false});
    m_website->setObjectName(QStringLiteral("authorRegistrationWebsite"));
    m_social = new KiruTextField({.label = QStringLiteral("Social media"),
                                  .helper = QStringLiteral("Optional — @handle or profile link"),
                                  .textCapitalization = TextCapitalization::none,
                                  .autocorrect = false});
    m_social->setObjectName(QStringLiteral("authorRegistrationSocial"));
    // One list serves the change signal, the dirty tracker and the card's layout, so a field added
    // here takes part in all three. check() has to copy its text separately.
    const QList<KiruTextField *> personal{m_fullName, m_penName, m_email, m_phone, m_bio, m_website, m_social};
    QList<QObject *> controllers;
    QList<QWidget *> personalWidgets;
    for (KiruTextField *field : personal) {
        controllers.append(field);
        personalWidgets.append(field);
        connect(field, &KiruTextField::textChanged, this, &AuthorRegistrationForm::changed);
    }
    m_dirty = FormDirtyTracker(controllers);
    column->addWidget(
        new FormSectionCard(QStringLiteral("Personal information"), std::nullopt, Glyph::kUser, personalWidgets));

    // The callback keeps the choice in m_idType, which isDirty() and check() read instead of
    // asking the dropdown.
    m_idTypeBox = new ListingOptionDropdown(QStringLiteral("ID type"), std::nullopt, identityDocumentOptions(), true,
                                            [this](const QString &value) {
                                                m_idType = value;
                                                Q_EMIT changed();
                                            });
    m_idTypeBox->setObjectName(QStringLiteral("authorRegistrationIdType"));
    m_idCardTile = new FilePickTile(QStringLiteral("ID card"), Glyph::kUpload,
                                    QStringLiteral("Upload ID card (JPG, PNG, or PDF)"), true);
    m_idCardTile->setObjectName(QStringLiteral("authorRegistrationIdCard"));
    m_idCardTile->setFileName(std::nullopt);
    connect(m_idCardTile, &FilePickTile::clicked, this, &AuthorRegistrationForm::pickIdCard);
    // Hidden until setIdCard() receives a picture. The member is a plain QWidget pointer because
    // the class is local to this source, and setIdCard() casts it back.
    auto *preview = new IdCardPreview;
    preview->hide();
    m_preview = preview;
    column->addWidget(
        new FormSectionCard(QStringLiteral("Identity verification"), std::nullopt, Glyph::kIdCard,
                            {m_idTypeBox, m_idCardTile, m_preview,
                             registrationNote(QStringLiteral("Clear photo or scan. We do not collect ID numbers."),
                                              QStringLiteral("authorRegistrationIdNote"))}));

    // Rows get a layout of their own, so books added later still land above the "Add another book"
    // button. It must exist before the addBook() call below.
    m_bookColumn = new QVBoxLayout;
    m_bookColumn->setContentsMargins(0, 0, 0, 0);
    m_bookColumn->setSpacing(0);
    column->addLayout(m_bookColumn);
    // The form starts with one row, and removeBook() refuses to take the last one. m_addBook is
    // still null at this point, so addBook() must not touch it.
    addBook();

    m_addBook = new QPushButton(QStringLiteral("Add another book"));
    m_addBook->setObjectName(QStringLiteral("authorRegistrationAddBook"));
    m_addBook->setProperty("kiruVariant", QStringLiteral("outlined"));
    m_addBook->setCursor(Qt::PointingHandCursor);
    m_addBook->setIcon(AppIcons::glyphIcon(Glyph::kPlus, 14, AppColors::color(AppColors::kNavy)));
    m_addBook->setIconSize(QSize(14, 14));
    connect(m_addBook, &QPushButton::clicked, this, &AuthorRegistrationForm::addBook);
    column->addWidget(m_addBook);
    column->addSpacing(Spacing::kLg);
    column->addWidget(
        new FormHintBanner(QStringLiteral("All information is reviewed by our team. Make sure details are accurate."),
                           Glyph::kInfoCircle));
}

// Removes the picture copy of the ID card, if the form still holds one. m_imagePicker is a member
// and so is still alive here.
AuthorRegistrationForm::~AuthorRegistrationForm()
{
    discardIdCardCopy();
}

void AuthorRegistrationForm::prefillFrom(const AccountSummary &user)
{
    if (m_prefilled)
        return;
    // Set before the fields are touched, so a changed() listener that calls this again returns at
    // once.
    m_prefilled = true;
    if (m_fullName->text().isEmpty())
        m_fullName->setText(user.fullName);
    if (m_email->text().isEmpty())
        m_email->setText(user.email);
    if (m_phone->text().isEmpty() && user.phone && !user.phone->isEmpty())
        m_phone->setText(*user.phone);
    // Must follow the copies: a snapshot taken earlier would make the copied name, e-mail and
    // phone look like the user's own edits.
    m_dirty.snapshot();
    Q_EMIT changed();
}

// The tracker knows just the personal fields, so the ID choices and the books are asked here one
// by one.
bool AuthorRegistrationForm::isDirty() const
{
    if (m_dirty.isDirty() || (m_idCardPath && !m_idCardPath->isEmpty()) || (m_idType && !m_idType->isEmpty()))
        return true;
    for (const AuthorRegistrationBookRow *book : m_books) {
        if (book->hasInput())
            return true;
    }
    return false;
}

void AuthorRegistrationForm::setSubmitting(bool submitting)
{
    // Remembered as well as applied: addBook() hands it to new rows, and pickIdCard() checks it in
    // case it is called other than through the disabled tile.
    m_submitting = submitting;
    m_idCardTile->setEnabled(!submitting);
    m_addBook->setEnabled(!submitting);
    for (AuthorRegistrationBookRow *book : m_books)
        book->setSubmitting(submitting);
}

// Stops at the first problem, in the order personal fields, ID type, ID card, then the books from
// the top. Exactly one of three results comes back: params, a problem with its field, or neither
// when the text fields show their own errors.
AuthorRegistrationForm::Check AuthorRegistrationForm::check()
{
    Check result;
    if (!validateForm(this))
        return result;
    if (!m_idType || m_idType->isEmpty()) {
        result.problem = QStringLiteral("Please select an ID type");
        result.field = m_idTypeBox;
        return result;
    }
    if (!m_idCardPath || m_idCardPath->isEmpty()) {
        result.problem = QStringLiteral("Please upload your ID card");
        result.field = m_idCardTile;
        return result;
    }
    // Collected in a local and moved into the result at the very end, so a failure halfway yields
    // no params. With book 1 complete and book 2 without a cover, the caller gets "Book #2: cover
    // image is required" and no params.
    AuthorRegistrationSubmitParams params;
    for (const AuthorRegistrationBookRow *book : m_books) {
        const QString name = QStringLiteral("Book #%1").arg(book->number());
        // Category and cover are checked before draft() is called, as the row leaves both checks
        // to the form.
        if (!book->category() || book->category()->isEmpty()) {
            result.problem = name + QStringLiteral(": category is required");
            result.field = book->categoryField();
            return result;
        }
        if (!book->coverPath() || book->coverPath()->isEmpty()) {
            result.problem = name + QStringLiteral(": cover image is required");
            result.field = book->coverPicker();
            return result;
        }
        params.books.append(book->draft());
    }
    // Optional fields left blank are sent as empty strings.
    params.fullName = m_fullName->text().trimmed();
    params.penName = m_penName->text().trimmed();
    params.email = m_email->text().trimmed();
    params.phone = m_phone->text().trimmed();
    params.bio = m_bio->text().trimmed();
    params.website = m_website->text().trimmed();
    params.socialMedia = m_social->text().trimmed();
    // Both values were found present and not empty above.
    params.idType = *m_idType;
    params.idCardPath = *m_idCardPath;
    result.params = std::move(params);
    return result;
}

void AuthorRegistrationForm::pickIdCard()
{
    if (m_submitting)
        return;
    // The sheet can outlast the form, so the callback must not rely on a bare this.
    const QPointer<AuthorRegistrationForm> self(this);
    // A missing source starts no pick and leaves the present card as it is. The returned task is
    // not awaited; the coroutine continues by itself when its dialog closes.
    showIdCardSourceSheet(this, [self](std::optional<QString> source) {
        if (self && source)
            self->pickIdCardFrom(*source);
    });
}

// Takes source by value, because the coroutine's frame outlives the caller's string once it
// suspends. A source that is neither of the sheet's two values does nothing.
QCoro::Task<> AuthorRegistrationForm::pickIdCardFrom(QString source)
{
    // Made before the first co_await. After resuming, no member may be used until this pointer has
    // been tested.
    const QPointer<AuthorRegistrationForm> self(this);
    if (source == QLatin1String(IdCardSourceSheet::kImage)) {
        // A shared_ptr of its own keeps the picker alive across the wait; if the form is gone,
        // m_imagePicker is gone with it, yet the copy still has to be discarded.
        const std::shared_ptr<ImagePicker> picker = m_imagePicker;
        const ImagePickOptions options{85, std::nullopt};
        const std::optional<QString> picked = co_await picker->pickImage(options);
        if (!self) {
            // The form went away while the dialog was open: nothing holds
            // the copy any more.
            if (picked)
                picker->discardCopy(*picked);
            co_return;
        }
        // A cancelled or empty pick keeps the earlier card.
        if (picked && !picked->isEmpty())
            setIdCard(*picked, QFileInfo(*picked).fileName(), true);
        co_return;
    }
    if (source == QLatin1String(IdCardSourceSheet::kPdf)) {
        const std::shared_ptr<FilePicker> picker = appServices().get<FilePicker>();
        const QStringList extensions{QStringLiteral("pdf")};
        const std::optional<PickedFile> picked = co_await picker->pickFile(extensions);
        // Unlike the picture branch, nothing is discarded when the form is gone, because this path
        // is not a copy made by the image picker.
        if (!self || !picked || picked->path.isEmpty())
            co_return;
        // The false keeps discardIdCardCopy() from ever removing the chosen PDF.
        setIdCard(picked->path, picked->name, false);
    }
}

void AuthorRegistrationForm::setIdCard(const QString &path, const QString &name, bool isPickerCopy)
{
    // Runs before the members change, since discardIdCardCopy() reads the old path and flag.
    // Picking the same path again must not discard it, or the new card would point to a removed
    // file.
    if (m_idCardPath != path)
        discardIdCardCopy();
    m_idCardPath = path;
    m_idCardName = name;
    m_idCardIsPickerCopy = isPickerCopy;
    m_idCardTile->setFileName(name);
    auto *preview = static_cast<IdCardPreview *>(m_preview);
    const bool showPreview = !isPdfPath(path);
    // An empty path for a PDF also drops the image of the card before it.
    preview->setPicture(showPreview ? path : QString());
    preview->setVisible(showPreview);
    Q_EMIT changed();
}

// Does nothing for a PDF or when no card was chosen. The path itself stays set, so the caller must
// replace it, as setIdCard() does, or be going away.
void AuthorRegistrationForm::discardIdCardCopy()
{
    if (m_idCardIsPickerCopy && m_idCardPath && m_imagePicker)
        m_imagePicker->discardCopy(*m_idCardPath);
    // Cleared so that a second call does not discard the same copy again.
    m_idCardIsPickerCopy = false;
}

// Appends a row and wires it up. It serves the constructor and the button alike, and during a
// submit the new row starts out with its controls turned off.
void AuthorRegistrationForm::addBook()
{
    auto *book = new AuthorRegistrationBookRow(int(m_books.size()) + 1);
    connect(book, &AuthorRegistrationBookRow::changed, this, &AuthorRegistrationForm::changed);
    // Captures the row, not its index, because indexes shift: after the first of three rows is
    // removed, the third sits at index 1. A row already taken out gives -1, which removeBook()
    // ignores.
    connect(book, &AuthorRegistrationBookRow::removeRequested, this,
            [this, book] { removeBook(int(m_books.indexOf(book))); });
    book->setSubmitting(m_submitting);
    m_books.append(book);
    m_bookColumn->addWidget(book);
    // Laid into a form already on show, it would stay hidden until told.
    book->show();
    // Needed for the older rows too: going from one book to two makes the first removable.
    renumberBooks();
    Q_EMIT changed();
}

void AuthorRegistrationForm::removeBook(int index)
{
    if (m_books.size() <= 1 || index < 0 || index >= m_books.size())
        return;
    // Out of the list at once, so isDirty() and check() no longer see the row although the object
    // lives on until the event loop deletes it.
    AuthorRegistrationBookRow *book = m_books.takeAt(index);
    m_bookColumn->removeWidget(book);
    book->hide();
    // Later: the row may be the sender of the click that removes it.
    book->deleteLater();
    renumberBooks();
    Q_EMIT changed();
}

// Brings numbers and "Remove" buttons in line with the list, so it must run after each change to
// m_books. When the second of three rows goes, "Book #3" becomes "Book #2"; when one row is left,
// it loses its "Remove".
void AuthorRegistrationForm::renumberBooks()
{
    const bool removable = m_books.size() > 1;
    for (qsizetype i = 0; i < m_books.size(); ++i) {
        m_books.at(i)->setNumber(int(i) + 1);
        m_books.at(i)->setRemovable(removable);
    }
}

} // namespace kiru

#include "moc_author_registration_form.cpp"
