/*
 * Builds a three-part form for asking for books to be delivered, checks it and sends it through a
 * shared DeliveryBloc. The constructor creates the sections first, then fills in the account's
 * details and records the result as the starting state that isDirty() relies on later. Book rows
 * are widgets of their own, held through guarded pointers; a change in a row, in a text field or
 * in the bloc's state runs followSubmit(). Sending is a coroutine: submit() validates, gathers the
 * values, waits for the outcome of this one enquiry and calls the callback if no failure text
 * comes back.
 */
#include "features/delivery/presentation/pages/delivery_request_page.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/validating_field.h"
#include "features/delivery/presentation/states/delivery_bloc.h"
#include "features/delivery/presentation/widgets/delivery_book_row.h"

namespace kiru {

namespace {

// These strings are both the form's state and the value sent with the enquiry. m_destination
// starts as the literal "local" in the class, so kDeliveryLocal has to stay equal to it, or an
// untouched form would send something else than one switched back to local.
const QString kDeliveryLocal = QStringLiteral("local");
const QString kDeliveryAbroad = QStringLiteral("abroad");

// A type other than "abroad" gets the local text, the same fallback as in setDestination().
QString destinationSubtitle(const QString &type)
{
    return type == kDeliveryAbroad ? QStringLiteral("International delivery — a country is required.")
                                   : QStringLiteral("Delivery anywhere in Ethiopia.");
}

// The button has no parent yet; adding it to the row's layout makes the segments widget its owner.
// It must be checkable for the exclusive group to show one choice.
QPushButton *destinationSegment(const QString &label, char16_t glyph, const QString &objectName)
{
    auto *button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setProperty("kiruVariant", QStringLiteral("chip"));
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(AppIcons::glyphIcon(glyph, 14, AppColors::color(AppColors::kSlate)));
    button->setIconSize(QSize(14, 14));
    button->setMinimumHeight(38);
    return button;
}

// Keeps an optional field out of the enquiry when it holds nothing but spaces: "  " gives no
// value, " 1000 " gives "1000".
std::optional<QString> trimmedOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

// Spaces around the address do not count. Emptiness is tested before the pattern, so that a blank
// field gets its own message and not the one for a malformed address.
std::optional<QString> DeliveryRequestPage::checkEmail(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Email is required");
    if (!pattern.match(trimmed).hasMatch())
        return QStringLiteral("Enter a valid email address");
    return std::nullopt;
}

DeliveryRequestPage::DeliveryRequestPage(std::shared_ptr<DeliveryBloc> bloc, std::function<void()> onSubmitted,
                                         QWidget *parent)
    : FormPageFrame(
          QStringLiteral("Request Delivery"),
          {QStringLiteral("deliveryRequestPage"), QStringLiteral("deliveryRequestGuard"),
           QStringLiteral("deliverySubmitBar")},
          {QStringLiteral("Submit delivery request"), Glyph::kPaperPlane, QStringLiteral("Submitting…")},
          [this] { submit(); }, parent),
      m_bloc(std::move(bloc)), m_onSubmitted(std::move(onSubmitted))
{
    const Sections form = sectionsForm(QStringLiteral("deliveryRequestForm"));
    m_form = form.form;
    form.column->addWidget(buildBooksSection());
    form.column->addWidget(buildDestinationSection());
    form.column->addWidget(buildContactSection());
    form.column->addStretch();
    setContent(scrollingForm(m_form, QStringLiteral("deliveryRequestScroll")));

    // The tracker is given the field pointers themselves, so it has to be made after the three
    // sections have created the fields; before that they are null.
    m_dirty = FormDirtyTracker({m_name, m_phone, m_email, m_city, m_country, m_address, m_postalCode, m_notes});
    prefill();
    // Taken after prefill(), so that the account's details belong to the starting state and an
    // untouched form is not dirty.
    m_dirty.snapshot();

    // Connected after prefill(), so the first filling does not run followSubmit() field by field;
    // the direct call below covers the starting values.
    for (KiruTextField *field : {m_name, m_phone, m_email, m_city, m_country, m_address, m_postalCode, m_notes})
        connect(field, &KiruTextField::textChanged, this, &DeliveryRequestPage::followSubmit);
    // isSending() also reads the bloc's state, so followSubmit() has to run as well when an action
    // started outside this form begins or ends.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &DeliveryRequestPage::followSubmit);
    followSubmit();
    // Opened at start, the form is built before the session check has named
    // the user: it takes their details once it has, unless typed over.
    if (const auto session = appServices().get<AccountSession>()) {
        connect(session.get(), &AccountSession::changed, this, [this] {
            // isDirty() includes the book rows, so a book typed before the account arrives also
            // keeps the contact fields from being filled in.
            if (isDirty() || isSending())
                return;
            prefill();
            m_dirty.snapshot();
        });
    }
}

QWidget *DeliveryRequestPage::buildBooksSection()
{
    auto *section =
        new FormSectionCard(QStringLiteral("1. Books requested"),
                            QStringLiteral("Add every title you want delivered in one request."), Glyph::kBook);
    // The rows get a container of their own, so that new ones appended to its layout stay above
    // the add button.
    m_rowsBox = new QWidget;
    auto *rows = new QVBoxLayout(m_rowsBox);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(Spacing::kMd);
    section->addChild(m_rowsBox);
    auto *add = new QPushButton(QStringLiteral("Add another book"));
    add->setObjectName(QStringLiteral("deliveryAddBook"));
    add->setProperty("kiruVariant", QStringLiteral("outlined"));
    add->setCursor(Qt::PointingHandCursor);
    add->setIcon(AppIcons::glyphIcon(Glyph::kPlus, 14, AppColors::color(AppColors::kNavy)));
    add->setIconSize(QSize(14, 14));
    add->setMinimumHeight(40);
    connect(add, &QPushButton::clicked, this, &DeliveryRequestPage::addBookRow);
    section->addChild(add);
    // Has to come after m_rowsBox and its layout exist, since addBookRow() uses both without a
    // check.
    addBookRow();
    return section;
}

// Sets up by hand what setDestination() would give for "local": local checked, country hidden,
// city labelled "City / Region". Calling that method here instead would work only at the end, as
// it uses the country, the city and the section card.
QWidget *DeliveryRequestPage::buildDestinationSection()
{
    m_destinationSection = new FormSectionCard(QStringLiteral("2. Delivery destination"),
                                               destinationSubtitle(m_destination), Glyph::kMapMarker);
    auto *segments = new QWidget;
    auto *row = new QHBoxLayout(segments);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::kSm);
    m_local = destinationSegment(QStringLiteral("Local"), Glyph::kFlag, QStringLiteral("deliveryLocal"));
    m_abroad = destinationSegment(QStringLiteral("Abroad"), Glyph::kGlobe, QStringLiteral("deliveryAbroad"));
    auto *group = new QButtonGroup(segments);
    group->setExclusive(true);
    group->addButton(m_local);
    group->addButton(m_abroad);
    m_local->setChecked(true);
    row->addWidget(m_local, 1);
    row->addWidget(m_abroad, 1);
    // Qt emits clicked for a press, not for setChecked(), so setDestination() can set both buttons
    // without being called again from here.
    connect(m_local, &QPushButton::clicked, this, [this] { setDestination(kDeliveryLocal); });
    connect(m_abroad, &QPushButton::clicked, this, [this] { setDestination(kDeliveryAbroad); });
    m_destinationSection->addChild(segments);

    m_country = new KiruTextField({.label = QStringLiteral("Country"),
                                   .icon = Glyph::kGlobe,
                                   .required = true,
                                   .validator = [this](const QString &text) -> std::optional<QString> {
                                       // Reads m_destination when the check runs, not when the
                                       // field is made. With "local" an empty country passes,
                                       // because the field is hidden and the user could not fill
                                       // it; with "abroad", "  " is refused.
                                       if (m_destination != kDeliveryAbroad || !text.trimmed().isEmpty())
                                           return std::nullopt;
                                       return QStringLiteral("Country is required");
                                   },
                                   .textCapitalization = TextCapitalization::words});
    m_country->setObjectName(QStringLiteral("deliveryCountry"));
    m_country->hide();
    m_destinationSection->addChild(m_country);
    m_city = new KiruTextField({.label = QStringLiteral("City / Region"),
                                .required = true,
                                .validator = [](const QString &text) -> std::optional<QString> {
                                    if (text.trimmed().isEmpty())
                                        return QStringLiteral("City is required");
                                    return std::nullopt;
                                },
                                .textCapitalization = TextCapitalization::words});
    m_city->setObjectName(QStringLiteral("deliveryCity"));
    m_destinationSection->addChild(m_city);
    m_address = new KiruTextField({.label = QStringLiteral("Full address"),
                                   .required = true,
                                   .maxLines = 3,
                                   .validator = [](const QString &text) -> std::optional<QString> {
                                       if (text.trimmed().isEmpty())
                                           return QStringLiteral("Full address is required");
                                       return std::nullopt;
                                   }});
    m_address->setObjectName(QStringLiteral("deliveryAddressField"));
    m_destinationSection->addChild(m_address);
    m_postalCode = new KiruTextField({.label = QStringLiteral("Postal code"), .helper = QStringLiteral("Optional.")});
    m_postalCode->setObjectName(QStringLiteral("deliveryPostalCode"));
    m_destinationSection->addChild(m_postalCode);
    return m_destinationSection;
}

// Phone and email bring their own checks, while the name has just the required flag. Notes may
// stay blank and are then sent as no value.
QWidget *DeliveryRequestPage::buildContactSection()
{
    auto *section = new FormSectionCard(QStringLiteral("3. Contact information"), std::nullopt, Glyph::kUser);
    m_name = new KiruTextField(
        {.label = QStringLiteral("Contact name"), .required = true, .textCapitalization = TextCapitalization::words});
    m_name->setObjectName(QStringLiteral("deliveryContactName"));
    m_phone = new KiruTextField({.label = QStringLiteral("Phone number"),
                                 .required = true,
                                 .keyboardType = KeyboardType::phone,
                                 .validator = [](const QString &text) { return FormValidators::phone(text); }});
    m_phone->setObjectName(QStringLiteral("deliveryPhone"));
    m_email = new KiruTextField({.label = QStringLiteral("Email address"),
                                 .required = true,
                                 .keyboardType = KeyboardType::email,
                                 .validator = &DeliveryRequestPage::checkEmail,
                                 .textCapitalization = TextCapitalization::none});
    m_email->setObjectName(QStringLiteral("deliveryEmail"));
    m_notes = new KiruTextField(
        {.label = QStringLiteral("Additional notes"), .helper = QStringLiteral("Optional."), .maxLines = 3});
    m_notes->setObjectName(QStringLiteral("deliveryNotes"));
    for (KiruTextField *field : {m_name, m_phone, m_email, m_notes})
        section->addChild(field);
    return section;
}

// Does nothing while the session has no account, so it can run at start and again on a session
// change. It overwrites name and email without asking, which is why the session handler looks at
// isDirty() first. The phone is written only if the account has one.
void DeliveryRequestPage::prefill()
{
    const auto session = appServices().get<AccountSession>();
    const std::shared_ptr<const AccountSummary> user = session ? session->account() : nullptr;
    if (!user)
        return;
    m_name->setText(user->fullName);
    m_email->setText(user->email);
    if (user->phone)
        m_phone->setText(*user->phone);
}

// Leaves out rows already destroyed, whose guarded pointers have turned null, so callers need no
// null check.
QList<DeliveryBookRow *> DeliveryRequestPage::rows() const
{
    QList<DeliveryBookRow *> shown;
    for (const QPointer<DeliveryBookRow> &row : m_rows) {
        if (row)
            shown.append(row);
    }
    return shown;
}

// Serves both the first row and the add button. The number passed in is the list size plus one;
// renumberRows() then sets it again together with the remove buttons, as adding a second row makes
// the first one removable too.
void DeliveryRequestPage::addBookRow()
{
    auto *row = new DeliveryBookRow(static_cast<int>(m_rows.size()) + 1);
    m_rows.append(row);
    // The cast holds because buildBooksSection() gives the box a QVBoxLayout; another layout type
    // there would break it. Adding the row also makes the box its parent and owner.
    static_cast<QVBoxLayout *>(m_rowsBox->layout())->addWidget(row);
    connect(row, &DeliveryBookRow::changed, this, &DeliveryRequestPage::followSubmit);
    QPointer<DeliveryBookRow> guarded(row);
    connect(row, &DeliveryBookRow::removeRequested, this, [this, guarded] {
        if (guarded)
            removeBookRow(guarded);
    });
    renumberRows();
    followSubmit();
}

// Keeps at least one entry in the list, and ignores a row that is not in it, such as one already
// taken out and waiting to be deleted.
void DeliveryRequestPage::removeBookRow(DeliveryBookRow *row)
{
    if (m_rows.size() <= 1 || !m_rows.contains(row))
        return;
    // The row goes as a whole, with its own author, title and books; the
    // others keep theirs.
    m_rows.removeAll(row);
    // The call can come from the row's own removeRequested signal, so deleting it at once would
    // destroy the sender in the middle of its signal. deleteLater() waits for the event loop, and
    // hide() takes the row out of view until then.
    row->hide();
    row->deleteLater();
    renumberRows();
    followSubmit();
}

// Numbers follow the list order without gaps: when 2 is removed from 1, 2, 3, the old 3 becomes 2.
// submit() names rows by these numbers. A single entry loses its remove button, in line with the
// refusal in removeBookRow().
void DeliveryRequestPage::renumberRows()
{
    const bool removable = m_rows.size() > 1;
    int number = 1;
    for (const QPointer<DeliveryBookRow> &row : std::as_const(m_rows)) {
        if (!row)
            continue;
        row->setNumber(number++);
        row->setRemovable(removable);
    }
}

// Brings the whole section in line with the choice, whether it comes from a click or from code.
// Anything other than "abroad" is stored as "local", so m_destination holds one of the two known
// values.
void DeliveryRequestPage::setDestination(const QString &type)
{
    m_destination = type == kDeliveryAbroad ? kDeliveryAbroad : kDeliveryLocal;
    const bool abroad = m_destination == kDeliveryAbroad;
    // The checked button of an exclusive group cannot be unchecked directly. On the way back to
    // local the first call therefore has no effect, and the second releases m_abroad by checking
    // m_local.
    m_abroad->setChecked(abroad);
    m_local->setChecked(!abroad);
    // The field is about to be hidden; text left in it would still be among the fields m_dirty
    // tracks, though the user could no longer see it.
    if (!abroad)
        m_country->setText(QString());
    m_country->setVisible(abroad);
    m_city->setLabel(abroad ? QStringLiteral("City") : QStringLiteral("City / Region"));
    // The card's subtitle label is looked up by its object name; if none is found, the old text
    // stays.
    if (auto *subtitle = m_destinationSection->findChild<QLabel *>(QStringLiteral("sectionSubtitle")))
        subtitle->setText(destinationSubtitle(m_destination));
    followSubmit();
}

// The tracker knows the eight text fields but not the book rows, so these are asked one by one. An
// added row left blank does not count.
bool DeliveryRequestPage::isDirty() const
{
    if (m_dirty.isDirty())
        return true;
    for (const QPointer<DeliveryBookRow> &row : m_rows) {
        if (row && row->hasInput())
            return true;
    }
    return false;
}

// The bloc's flag is shared by all its actions, so another one that ends first can turn it off.
// m_sending stays set until this form's own enquiry has its outcome.
bool DeliveryRequestPage::isSending() const
{
    return m_sending || m_bloc->state().submitting;
}

// Stops without sending at the first check that fails. Nothing pauses before the co_await, so the
// values sent are the ones that were checked.
QCoro::Task<> DeliveryRequestPage::submit()
{
    if (m_sending)
        co_return;
    if (!validateForm(m_form))
        co_return;
    QList<DeliveryEnquiryBookEntity> books;
    const QList<DeliveryBookRow *> current = rows();
    // Authors are checked here, row by row, and the first blank one ends the attempt. If row 2 has
    // none, the user reads "Book 2: choose or type an author" and row 3 is not looked at yet.
    for (DeliveryBookRow *row : current) {
        const QString author = row->authorName().trimmed();
        if (author.isEmpty()) {
            refuseField(row->authorField(), QStringLiteral("Book %1: choose or type an author").arg(row->number()));
            co_return;
        }
        DeliveryEnquiryBookEntity book;
        book.bookTitle = row->title().trimmed();
        book.authorName = author;
        // An author typed without choosing a suggestion has no id and goes by name alone.
        book.authorId = row->authorId();
        books.append(book);
    }
    const bool abroad = m_destination == kDeliveryAbroad;
    // The country is sent for "abroad" alone; blank postal code and notes become no value, not
    // empty text.
    SubmitDeliveryEnquiryParams params{m_name->text().trimmed(),
                                       m_phone->text().trimmed(),
                                       m_email->text().trimmed(),
                                       m_destination,
                                       abroad ? std::optional<QString>(m_country->text().trimmed()) : std::nullopt,
                                       m_city->text().trimmed(),
                                       m_address->text().trimmed(),
                                       trimmedOrNone(m_postalCode->text()),
                                       trimmedOrNone(m_notes->text()),
                                       books};

    m_sending = true;
    followSubmit();
    // The page can be destroyed during the wait, and m_bloc with it. The guarded pointer then
    // turns null, and the local share keeps the bloc alive for the call.
    const QPointer<DeliveryRequestPage> self(this);
    const std::shared_ptr<DeliveryBloc> bloc = m_bloc;
    const std::optional<QString> failure = co_await bloc->submitEnquiry(std::move(params));
    // No member may be touched after the wait before this check.
    if (!self)
        co_return;
    m_sending = false;
    followSubmit();
    // A failure leaves everything as it was; the delivery page shows why.
    if (!failure && m_onSubmitted)
        m_onSubmitted();
}

} // namespace kiru

#include "moc_delivery_request_page.cpp"
