/*
 * Builds the donation form, checks what was typed and sends it as one request through the form's
 * state holder. The constructor creates the fields, records their values as the unchanged state,
 * fills in the signed-in account and only then listens for edits. Edits, choices and state changes
 * all end in refresh(), which brings the submit bar and the date button up to date. submit()
 * validates and hands the request to the holder; follow() reacts to the outcome by closing the
 * page or showing the error.
 */
#include "features/donations/presentation/pages/donate_books_form_page.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/forms/validating_field.h"
#include "core/widgets/snack_bar.h"
#include "features/community/presentation/frames/programme_page_frame.h"
#include "features/donations/presentation/states/donate_form_bloc.h"
#include "features/donations/presentation/widgets/pickup_date_dialog.h"

namespace kiru {

namespace {

// Both checkBookCount() and submit() compare with this. The number is also written out in the
// form's note, the field's helper and both messages, so those texts must change with it.
constexpr int kMinimumBooks = 3;
// Must equal the initial value of m_condition in the header, or an untouched form would count as
// changed. It must also be one of the dropdown's choices.
const QString kDefaultCondition = QStringLiteral("Good");
const QString kPickDateLabel = QStringLiteral("Preferred pickup date (optional)");

// Gives no value for anything that is not a whole int: empty text, "3.5" and numbers too large for
// int all fail, while " 12 " gives 12 because the spaces are trimmed first.
std::optional<int> typedBookCount(const QString &text)
{
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(count) : std::nullopt;
}

// The field comes back without a parent; the caller stores the pointer and adds the field to a
// section.
KiruTextField *requiredField(const QString &label, KeyboardType keyboard, FieldValidator validator,
                             const QString &objectName)
{
    auto *field = new KiruTextField(
        {.label = label, .required = true, .keyboardType = keyboard, .validator = std::move(validator)});
    field->setObjectName(objectName);
    return field;
}

KiruTextField *optionalField(const QString &label, const QString &helper, int lines, const QString &objectName)
{
    auto *field = new KiruTextField({.label = label, .helper = helper, .maxLines = lines});
    field->setObjectName(objectName);
    return field;
}

// The label is captured by value because the validator is kept by the field and runs long after
// this call has returned.
FieldValidator requiredAs(const QString &label)
{
    return [label](const QString &text) { return FormValidators::required(text, label); };
}

} // namespace

// Empty text is answered with the number message, since it does not parse. "2" parses but falls
// below the minimum, and "3" is the first count accepted, giving nullopt for no error.
std::optional<QString> DonateBooksFormPage::checkBookCount(const QString &text)
{
    const std::optional<int> count = typedBookCount(text);
    if (!count)
        return QStringLiteral("Enter a number");
    if (*count < kMinimumBooks)
        return QStringLiteral("Minimum 3 books");
    return std::nullopt;
}

// Trims first, so text of spaces alone counts as missing. Beyond that only the presence of "@" is
// tested: " a@b " passes, "ab" does not.
std::optional<QString> DonateBooksFormPage::checkEmail(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Email is required");
    if (!trimmed.contains(QLatin1Char('@')))
        return QStringLiteral("Enter a valid email");
    return std::nullopt;
}

// The submit callback is handed to the base class before m_bloc and the fields exist, so it must
// not run until construction is over.
DonateBooksFormPage::DonateBooksFormPage(QWidget *parent)
    : FormPageFrame(
          QStringLiteral("Donate books"),
          {QStringLiteral("donateBooksFormPage"), QStringLiteral("donateFormGuard"), QStringLiteral("donateSubmitBar")},
          {QStringLiteral("Submit donation request"), Glyph::kPaperPlane, QStringLiteral("Submitting…")},
          [this] { submit(); }, parent),
      m_bloc(appServices().get<DonateFormBloc>())
{
    const Sections form = sectionsForm(QStringLiteral("donateBooksForm"));
    m_form = form.form;
    QVBoxLayout *sections = form.column;
    sections->addWidget(programmeLabel(
        QStringLiteral("Donate at least 3 books. Our team reviews requests and arranges pickup in major cities."),
        bodyStyle(14, QFont::Normal, AppColors::color(AppColors::kSlate)), QStringLiteral("donateFormNote")));
    // These two calls assign the field pointers. The tracker, prefill() and the connections below
    // use them, so the sections must be built first.
    sections->addWidget(buildDonorSection());
    sections->addWidget(buildBooksSection());

    // The stretch stands below the form, not in it, so the sections keep
    // their own heights on a tall window.
    ScrollColumn list = makeScrollColumn(QMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, Spacing::k3xl));
    list.scroll->setObjectName(QStringLiteral("donateFormScroll"));
    list.column->addWidget(m_form);
    list.column->addStretch();
    setContent(list.scroll);

    m_dirty = FormDirtyTracker({m_name, m_email, m_phone, m_city, m_address, m_books, m_details, m_notes});
    // Takes the empty fields as the unchanged state. A guest's form keeps this baseline, because
    // prefill() then returns before its own snapshot.
    m_dirty.snapshot();
    // The account may arrive or change while the form is open, so prefill() is tried again on each
    // change; the direct call below covers an account that is already there.
    const auto session = appServices().get<AccountSession>();
    if (session)
        connect(session.get(), &AccountSession::changed, this, &DonateBooksFormPage::prefill);
    prefill();

    // Connected after the first prefill(), so the texts it sets do not each cause a refresh.
    for (KiruTextField *field : {m_name, m_email, m_phone, m_city, m_address, m_books, m_details, m_notes})
        connect(field, &KiruTextField::textChanged, this, &DonateBooksFormPage::refresh);
    followHolder(m_bloc);
    // Needed even after prefill(), which returns without refreshing when nobody is signed in.
    refresh();
}

// m_dateDialog is a QPointer and turns null once the dialog has deleted itself, so close() is
// called only on a dialog that still exists.
DonateBooksFormPage::~DonateBooksFormPage()
{
    if (m_dateDialog)
        m_dateDialog->close();
}

// Creates the five donor fields and then adds them; the list in the loop, not the order of
// creation, sets the order in the card.
QWidget *DonateBooksFormPage::buildDonorSection()
{
    auto *section = new FormSectionCard(QStringLiteral("Your information"), std::nullopt, Glyph::kUser);
    m_name = requiredField(QStringLiteral("Full name"), KeyboardType::text, requiredAs(QStringLiteral("Full name")),
                           QStringLiteral("donateName"));
    // Built directly because requiredField() has no way to switch off capitalization, which would
    // get in the way of typing an address.
    m_email = new KiruTextField({.label = QStringLiteral("Email address"),
                                 .required = true,
                                 .keyboardType = KeyboardType::email,
                                 .validator = &DonateBooksFormPage::checkEmail,
                                 .textCapitalization = TextCapitalization::none});
    m_email->setObjectName(QStringLiteral("donateEmail"));
    m_phone = requiredField(
        QStringLiteral("Phone number"), KeyboardType::phone,
        [](const QString &text) { return FormValidators::phone(text); }, QStringLiteral("donatePhone"));
    m_city = requiredField(QStringLiteral("City"), KeyboardType::text, requiredAs(QStringLiteral("City")),
                           QStringLiteral("donateCity"));
    m_address = optionalField(QStringLiteral("Address (for pickup)"), QStringLiteral("Optional"), 2,
                              QStringLiteral("donateAddress"));
    for (KiruTextField *field : {m_name, m_email, m_phone, m_city, m_address})
        section->addChild(field);
    return section;
}

// Creates the controls that describe the books. refresh() may be reached from their callbacks, so
// the order in which the members are assigned matters here.
QWidget *DonateBooksFormPage::buildBooksSection()
{
    auto *section = new FormSectionCard(QStringLiteral("Book details"), std::nullopt, Glyph::kBook);
    // Built directly because it needs both a helper text and a validator, and each of the two
    // helper functions offers only one of them.
    m_books = new KiruTextField({.label = QStringLiteral("Number of books"),
                                 .helper = QStringLiteral("Minimum 3"),
                                 .required = true,
                                 .keyboardType = KeyboardType::number,
                                 .validator = &DonateBooksFormPage::checkBookCount});
    m_books->setObjectName(QStringLiteral("donateBookCount"));
    m_details =
        optionalField(QStringLiteral("Book titles / authors"), QStringLiteral("Optional list of what you are donating"),
                      4, QStringLiteral("donateDetails"));
    // m_condition already holds its default here, since member initializers run before the
    // constructor's body, so the dropdown starts on the same value the request would carry.
    m_conditionField = new ListingDropdown(
        QStringLiteral("Book condition"), m_condition,
        {QStringLiteral("Excellent"), QStringLiteral("Good"), QStringLiteral("Fair"), QStringLiteral("Mixed")}, false,
        [this](const QString &value) { setCondition(value); });
    m_conditionField->setObjectName(QStringLiteral("donateCondition"));

    m_dateButton =
        new QPushButton(AppIcons::glyphIcon(Glyph::kCalendar, 14, AppColors::color(AppColors::kNavy)), kPickDateLabel);
    m_dateButton->setObjectName(QStringLiteral("donatePickupDate"));
    m_dateButton->setProperty("kiruVariant", QStringLiteral("outlined"));
    m_dateButton->setCursor(Qt::PointingHandCursor);
    m_dateButton->setAccessibleName(kPickDateLabel);
    connect(m_dateButton, &QPushButton::clicked, this, &DonateBooksFormPage::pickDate);

    // Keep this the last control assigned: refresh() takes a non-null m_notes as the sign that the
    // date button and all other fields exist.
    m_notes =
        optionalField(QStringLiteral("Additional notes"), QStringLiteral("Optional"), 3, QStringLiteral("donateNotes"));
    section->addChild(m_books);
    section->addChild(m_details);
    section->addChild(m_conditionField);
    section->addChild(m_dateButton);
    section->addChild(m_notes);
    return section;
}

// Copies the account's name, e-mail and phone into the form at most once. It is called from the
// constructor and again on session changes, and does nothing until a signed-in account is found.
void DonateBooksFormPage::prefill()
{
    if (m_prefilled)
        return;
    // Both the session and its account can be missing; either case leaves m_prefilled false, so a
    // guest who signs in later still gets the values.
    const auto session = appServices().get<AccountSession>();
    const std::shared_ptr<const AccountSummary> user = session && session->isSignedIn() ? session->account() : nullptr;
    if (!user)
        return;
    // Only empty fields take the account's values: what the user typed stays.
    if (m_name->text().isEmpty())
        m_name->setText(user->fullName);
    if (m_email->text().isEmpty())
        m_email->setText(user->email);
    // The phone is optional in the account: value_or turns an absent one into empty text, so
    // absent and empty are skipped alike and the dereference below is valid.
    if (m_phone->text().isEmpty() && !user->phone.value_or(QString()).isEmpty())
        m_phone->setText(*user->phone);
    m_prefilled = true;
    m_dirty.snapshot();
    refresh();
}

// An empty choice becomes the default, so the condition in the request is never empty.
void DonateBooksFormPage::setCondition(const QString &condition)
{
    m_condition = condition.isEmpty() ? kDefaultCondition : condition;
    refresh();
}

// The C locale keeps the month name in English whatever the system language: 5 March 2030 reads
// "Mar 5, 2030". This is for display only; params() formats the stored date separately.
void DonateBooksFormPage::setPickupDate(const QDate &date)
{
    m_pickupDate = date;
    m_dateButton->setText(QLocale::c().toString(date, QStringLiteral("MMM d, yyyy")));
    refresh();
}

// The tracker knows only the eight text fields, so the date and the condition are tested here.
// Choosing "Good" again undoes a changed condition, but a picked date keeps the form changed, as
// nothing in this class clears it.
bool DonateBooksFormPage::isDirty() const
{
    return m_dirty.isDirty() || m_pickupDate.has_value() || m_condition != kDefaultCondition;
}

bool DonateBooksFormPage::isSending() const
{
    return m_bloc->state().status == DonateFormStatus::submitting;
}

// Safe to call at any moment, including from callbacks during construction, thanks to the test on
// m_notes.
void DonateBooksFormPage::refresh()
{
    if (!m_notes)
        return; // still being built
    followSubmit();
    m_dateButton->setEnabled(!isSending());
}

// Opens at most one dialog at a time. It starts on the date picked earlier, or on tomorrow when
// there is none.
void DonateBooksFormPage::pickDate()
{
    if (m_dateDialog)
        return;
    const QDate today = QDate::currentDate();
    auto *dialog = new PickupDateDialog(m_pickupDate.value_or(today.addDays(1)), today, this);
    // Deletion on close also empties the QPointer, which lets the picker be opened again.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dateDialog = dialog;
    connect(dialog, &QDialog::accepted, this, [this, dialog] { setPickupDate(dialog->chosen()); });
    // open() returns at once, so the chosen date arrives through the accepted signal; a cancelled
    // dialog leaves the earlier date as it was.
    dialog->open();
}

// Can be called at any time, valid form or not. Texts are trimmed, and a count that does not parse
// becomes 0, which lies below the minimum and is therefore refused by submit().
DonateBookParams DonateBooksFormPage::params() const
{
    DonateBookParams params;
    params.donorName = m_name->text().trimmed();
    params.donorEmail = m_email->text().trimmed();
    params.donorPhone = m_phone->text().trimmed();
    params.donorCity = m_city->text().trimmed();
    params.donorAddress = m_address->text().trimmed();
    params.numberOfBooks = typedBookCount(m_books->text()).value_or(0);
    params.bookDetails = m_details->text().trimmed();
    params.bookCondition = m_condition;
    // ISO format gives "2030-03-05" for 5 March 2030; no date gives empty text.
    params.preferredPickupDate = m_pickupDate ? m_pickupDate->toString(Qt::ISODate) : QString();
    params.notes = m_notes->text().trimmed();
    return params;
}

// The checks run in order: a request already under way is left alone, then the fields are
// validated, then the count that would really be sent is compared with the minimum.
void DonateBooksFormPage::submit()
{
    if (m_bloc->state().status == DonateFormStatus::submitting)
        return;
    if (!validateForm(m_form))
        return;
    const DonateBookParams request = params();
    // Repeats the minimum on the finished request, so it holds even if the field's validator is
    // changed.
    if (request.numberOfBooks < kMinimumBooks) {
        refuseField(m_books, QStringLiteral("Minimum 3 books required for donation"));
        return;
    }
    m_bloc->add(DonateFormSubmitRequested{request});
}

// Runs on the holder's state. Statuses other than success and failure only refresh the controls.
void DonateBooksFormPage::follow()
{
    refresh();
    const DonateFormState &state = m_bloc->state();
    if (state.status == DonateFormStatus::success) {
        showSnackBar(this, QStringLiteral("Thank you! We will contact you soon to arrange pickup."),
                     SnackBarTone::success, kSnackBarDefaultMs);
        // The fields still differ from their snapshot after sending, so the guard is cleared
        // before the pop; otherwise leaving would ask about unsaved changes.
        guard()->setDirty(false);
        // The true result tells whoever opened the form that a request was sent.
        appPop(this, true);
    } else if (state.status == DonateFormStatus::failure) {
        // Only a message is shown; the fields are not touched, so the user can submit again.
        showSnackBar(this, state.errorMessage.value_or(QStringLiteral("Failed to submit donation")),
                     SnackBarTone::error);
    }
}

} // namespace kiru

#include "moc_donate_books_form_page.cpp"
