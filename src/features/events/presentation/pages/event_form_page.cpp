/*
 * Lets the user create or edit an event: bootstrap() fetches the categories and, for an edit, the
 * event itself, then buildForm() makes the fields and the submit bar appears. Until then the field
 * pointers are null, which m_loaded guards in submit() and pickDate(). Typed text lives in the
 * fields, while dates, flags, category and cover path live in members that the widgets' callbacks
 * update and refreshRows() shows. submit() checks the rules, params() gathers both kinds of value,
 * and send() hands them to the repository and leaves the page on success.
 */
#include "features/events/presentation/pages/event_form_page.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/utils/text_format.h"
#include "core/utils/view_clock.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_dropdown.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/images/kiru_network_image.h"
#include "core/widgets/snack_bar.h"
#include "features/community/data/datasources/community_reply.h"
#include "features/events/domain/repositories/events_repository.h"
#include "features/events/presentation/widgets/event_date_time_dialog.h"

namespace kiru {

namespace {

constexpr int kEventFormSnackMs = 4000;
const QRgb kEventFormNoteAmber = 0xFFB7791F;

// Text of spaces only counts as none: "  Addis " gives "Addis", while "   " gives nullopt.
std::optional<QString> eventTextOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The button comes without a text; refreshRows() writes it, since it depends on the chosen date.
QPushButton *eventDateRow(const QString &name, char16_t glyph)
{
    auto *row = new QPushButton;
    row->setObjectName(name);
    row->setProperty("kiruVariant", QStringLiteral("outlined"));
    row->setIcon(AppIcons::glyphIcon(glyph, 16, AppColors::color(AppColors::kNavy)));
    row->setMinimumHeight(48);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 14px; }"));
    return row;
}

} // namespace

// The id is tested here directly and not through isEdit(), because the base class is constructed
// before m_id has its value. No id, 0 and a negative id all give the wording for a new event. The
// callback given to the status body runs bootstrap() again as the retry.
EventFormPage::EventFormPage(std::optional<int> id, QWidget *parent)
    : FormPageFrame(
          id.value_or(0) > 0 ? QStringLiteral("Edit event") : QStringLiteral("Add event"),
          {QStringLiteral("eventFormPage"), QStringLiteral("eventFormGuard"), QStringLiteral("eventFormSubmit")},
          {id.value_or(0) > 0 ? QStringLiteral("Save for approval") : QStringLiteral("Submit event"),
           Glyph::kPaperPlane, QStringLiteral("Submitting…")},
          [this] { submit(); }, parent),
      m_id(id), m_repository(appServices().get<EventsRepository>()),
      m_status(new StatusBody(LoadingVariant::list, [this] { bootstrap(); }))
{
    setContent(m_status);
    // A QCoro task starts at once, so the loading body is shown and the submit bar hidden before
    // the constructor returns. The rest follows when the replies arrive.
    bootstrap();
}

EventFormPage::~EventFormPage() = default;

// The seconds are literal zeros in the pattern, so 09:05:42 is written as "09:05:00".
QString EventFormPage::formatEventDateTime(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:00"));
}

bool EventFormPage::isDirty() const
{
    return m_dirty.isDirty() || m_coverPath.has_value() || m_start.has_value();
}

QCoro::Task<> EventFormPage::bootstrap()
{
    // The page can be destroyed while a request is pending. The QPointer then reads null, and no
    // member may be touched after a co_await before that check. The local shared pointer keeps the
    // repository alive for the coroutine without going through the page.
    QPointer<EventFormPage> self(this);
    const std::shared_ptr<EventsRepository> repository = m_repository;
    m_loading = true;
    m_status->showLoading();
    // Nothing to send until the form shows (a button that did nothing).
    submitBar()->hide();
    const Result<QStringList> categories = co_await repository->getEventCategories();
    if (!self)
        co_return;
    // A failed or empty reply is not reported: the list held so far, at first just "General",
    // stays in use and the form still opens.
    if (categories.isRight() && !categories.right().isEmpty())
        m_categories = categories.right();
    if (!isEdit()) {
        // A new event starts on the first category: with "Music" and "Art" loaded, "Music" is
        // selected.
        m_category = m_categories.value(0, m_category);
        m_loading = false;
        m_loaded = true;
        m_status->showContent(buildForm());
        submitBar()->show();
        co_return;
    }
    // isEdit() is true only for an id above 0, so m_id holds a value here.
    const int id = *m_id;
    const Result<EventEntity> event = co_await repository->getEvent(id);
    if (!self)
        co_return;
    // Loading ends on either outcome, but m_loaded turns true only once the event has arrived, so
    // submit() and pickDate() do nothing after a failed load.
    m_loading = false;
    if (event.isLeft()) {
        // Saving the empty form would overwrite the event: only a retry.
        showSnackBar(this, event.left().message, SnackBarTone::error);
        m_status->showFailure(event.left().message);
        co_return;
    }
    // Must come before buildForm(), which reads the categories, flags, cover address and m_filled
    // while it creates the widgets.
    fillFrom(event.right());
    m_loaded = true;
    m_status->showContent(buildForm());
    submitBar()->show();
}

void EventFormPage::fillFrom(const EventEntity &event)
{
    // An event without a category takes the first of the list. One whose category the list lacks
    // has it appended, so the dropdown can offer it: "Sports" with "Music" and "Art" loaded gives
    // three entries, with "Sports" selected.
    const QString category = event.category.value_or(QString());
    m_category = category.isEmpty() ? m_categories.value(0, m_category) : category;
    if (!m_categories.contains(m_category))
        m_categories.append(m_category);
    m_isOnline = event.isOnline;
    m_isFree = event.isFree;
    m_existingCoverUrl = event.imageUrl;
    m_start = communityDateTime(event.eventDate);
    m_end = communityDateTime(event.eventEndDate);
    // The text fields do not exist yet, so the event is kept until buildForm() can copy its texts
    // into them.
    m_filled = event;
}

QWidget *EventFormPage::buildForm()
{
    const Sections form = sectionsForm(QStringLiteral("eventForm"));
    QVBoxLayout *column = form.column;
    auto *note =
        new FormHintBanner(isEdit() ? QStringLiteral("Saving changes re-submits this event for admin approval.")
                                    : QStringLiteral("New events are reviewed by an admin before they appear "
                                                     "publicly."),
                           Glyph::kInfoCircle, QColor(kEventFormNoteAmber));
    note->setObjectName(QStringLiteral("eventFormNote"));
    column->addWidget(note);

    m_title = new KiruTextField({.label = QStringLiteral("Title"), .required = true});
    m_title->setObjectName(QStringLiteral("eventFormTitle"));
    m_description = new KiruTextField({.label = QStringLiteral("Description"), .required = true, .maxLines = 10});
    m_description->setObjectName(QStringLiteral("eventFormDescription"));
    QList<DropdownEntry> entries;
    for (const QString &name : std::as_const(m_categories))
        entries.append({name, name});
    // An invalid value leaves the previous category in place, so params() still has one to send.
    m_categoryBox = new KiruDropdown(QStringLiteral("Category"), entries, m_category, [this](const QVariant &value) {
        if (value.isValid())
            m_category = value.toString();
    });
    m_categoryBox->setObjectName(QStringLiteral("eventFormCategory"));
    column->addWidget(new FormSectionCard(QStringLiteral("About the event"), std::nullopt, Glyph::kCalendar,
                                          {m_title, m_description, m_categoryBox}));

    m_startButton = eventDateRow(QStringLiteral("eventFormStart"), Glyph::kCalendar);
    m_endButton = eventDateRow(QStringLiteral("eventFormEnd"), Glyph::kCalendarCheck);
    connect(m_startButton, &QPushButton::clicked, this, [this] { pickDate(false); });
    connect(m_endButton, &QPushButton::clicked, this, [this] { pickDate(true); });
    m_onlineBox = new KiruCheckboxField(QStringLiteral("Online event"), std::nullopt, m_isOnline);
    m_onlineBox->setObjectName(QStringLiteral("eventFormOnline"));
    m_location = new KiruTextField({.label = QStringLiteral("Venue / location"), .icon = Glyph::kMapMarker});
    m_location->setObjectName(QStringLiteral("eventFormLocation"));
    m_city = new KiruTextField({.label = QStringLiteral("City"), .icon = Glyph::kBuilding});
    m_city->setObjectName(QStringLiteral("eventFormCity"));
    column->addWidget(new FormSectionCard(QStringLiteral("When and where"), std::nullopt, Glyph::kMapMarker,
                                          {m_startButton, m_endButton, m_onlineBox, m_location, m_city}));

    m_freeBox = new KiruCheckboxField(QStringLiteral("Free entry"), std::nullopt, m_isFree);
    m_freeBox->setObjectName(QStringLiteral("eventFormFree"));
    m_price = new KiruTextField({.label = QStringLiteral("Ticket price (ETB)"),
                                 .suffixText = QStringLiteral("ETB"),
                                 .keyboardType = KeyboardType::decimal});
    m_price->setObjectName(QStringLiteral("eventFormPrice"));
    QList<QWidget *> pictures{m_freeBox, m_price};
    // Without an earlier cover m_existingCover stays null, which refreshRows() allows for.
    if (isEdit() && m_existingCoverUrl && !m_existingCoverUrl->isEmpty()) {
        m_existingCover = new KiruNetworkImage;
        m_existingCover->setObjectName(QStringLiteral("eventFormExistingCover"));
        m_existingCover->setBorderRadius(10);
        m_existingCover->setImageSize(320, 200);
        m_existingCover->setUrl(*m_existingCoverUrl);
        pictures.append(m_existingCover);
    }
    m_cover = new CoverImagePicker(
        {.onChanged =
             [this](const QStringList &paths) {
                 // At most one image can be picked, so the first path is the whole choice.
                 // Removing it sets the path back to none, and refreshRows() then shows the
                 // existing cover again.
                 m_coverPath = paths.isEmpty() ? std::nullopt : std::optional<QString>(paths.first());
                 refreshRows();
             },
         .maxImages = 1,
         .label = isEdit() ? QStringLiteral("Replace cover (optional)") : QStringLiteral("Cover image"),
         .help = QStringLiteral("JPG, PNG, or WebP")});
    m_cover->setObjectName(QStringLiteral("eventFormCover"));
    pictures.append(m_cover);
    column->addWidget(new FormSectionCard(QStringLiteral("Tickets and cover"), std::nullopt, Glyph::kTicket, pictures));
    column->addStretch();

    // The texts are set before the tracker is built and textChanged is connected, so filling in a
    // loaded event does not itself call refreshGuard().
    if (m_filled) {
        m_title->setText(m_filled->title);
        m_description->setText(m_filled->description.value_or(QString()));
        m_location->setText(m_filled->location.value_or(QString()));
        m_city->setText(m_filled->city.value_or(QString()));
        if (m_filled->ticketPrice)
            m_price->setText(eventNumberText(*m_filled->ticketPrice));
    }
    m_dirty = FormDirtyTracker({m_title, m_description, m_location, m_city});
    for (KiruTextField *field : {m_title, m_description, m_location, m_city})
        connect(field, &KiruTextField::textChanged, this, &EventFormPage::refreshGuard);
    connect(m_onlineBox, &KiruCheckboxField::changed, this, [this](bool value) {
        m_isOnline = value;
        refreshRows();
    });
    connect(m_freeBox, &KiruCheckboxField::changed, this, [this](bool value) {
        m_isFree = value;
        refreshRows();
    });
    // Gives the date buttons their first text and hides the fields that the starting flags rule
    // out, before the form is shown.
    refreshRows();
    return scrollingForm(form.form, QStringLiteral("eventFormScroll"), QMargins(20, 20, 20, Spacing::k2xl));
}

void EventFormPage::refreshRows()
{
    // One pointer stands for the whole form: buildForm() creates the other fields used here
    // together with the start button, and before that they are all null.
    if (m_startButton) {
        m_startButton->setText(m_start ? QStringLiteral("Starts: ") + formatEventDateTime(*m_start)
                                       : QStringLiteral("Event start *"));
        m_endButton->setText(m_end ? QStringLiteral("Ends: ") + formatEventDateTime(*m_end)
                                   : QStringLiteral("Event end (optional)"));
        // The accessible name follows the text, so a screen reader also gets the chosen date.
        m_startButton->setAccessibleName(m_startButton->text());
        m_endButton->setAccessibleName(m_endButton->text());
        // The fields are hidden, not cleared, so a venue typed before "Online event" was ticked is
        // back when it is unticked.
        m_location->setVisible(!m_isOnline);
        m_city->setVisible(!m_isOnline);
        m_price->setVisible(!m_isFree);
        if (m_existingCover)
            m_existingCover->setVisible(!m_coverPath);
    }
    refreshGuard();
}

void EventFormPage::pickDate(bool forEnd)
{
    // Only one date dialog may be open at a time, whether for the start or the end.
    if (!m_loaded || (m_dateDialog && m_dateDialog->isVisible()))
        return;
    const QDateTime now = ViewClock::current()->now();
    // The end opens at its own value, or else at the start, so that the user begins near the right
    // day. With neither chosen, the dialog opens 24 hours after now: at 09:05 on 5 March it
    // proposes 09:05 on 6 March.
    const std::optional<QDateTime> current = forEnd ? (m_end ? m_end : m_start) : m_start;
    const QDateTime initial = current.value_or(now.addSecs(qint64(24) * 3600));
    auto *dialog = new EventDateTimeDialog(forEnd ? QStringLiteral("Event end") : QStringLiteral("Event start"),
                                           initial, now, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dateDialog = dialog;
    // The date is stored on acceptance only; a cancelled dialog leaves the earlier value as it
    // was.
    connect(dialog, &QDialog::accepted, this, [this, dialog, forEnd] {
        (forEnd ? m_end : m_start) = dialog->chosen();
        refreshRows();
    });
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        // The comparison keeps an older dialog that finishes late from clearing the pointer to a
        // newer one.
        if (m_dateDialog == dialog)
            m_dateDialog.clear();
    });
    // open() returns at once, unlike exec(), so the choice arrives through the signals connected
    // above.
    dialog->open();
}

std::optional<FieldRefusal> EventFormPage::firstFailedRule() const
{
    // Each refusal names the field to mend: the short one of title and
    // description, the start date, the location.
    const bool shortTitle = m_title->text().trimmed().size() < 5;
    // Lengths are counted after trimming: "  Expo  " counts as 4 and is refused, "Expo 1" counts
    // as 6 and passes. When both texts are too short, the title is the one named.
    if (shortTitle || m_description->text().trimmed().size() < 20)
        return FieldRefusal{QStringLiteral("Title (5+) and description (20+) are required"),
                            shortTitle ? static_cast<QWidget *>(m_title) : m_description};
    if (!m_start)
        return FieldRefusal{QStringLiteral("Please choose an event date"), m_startButton};
    // Either a venue or a city is enough for an event that is not online.
    if (!m_isOnline && m_location->text().trimmed().isEmpty() && m_city->text().trimmed().isEmpty())
        return FieldRefusal{QStringLiteral("Add a location or mark as online"), m_location};
    return std::nullopt;
}

// Reads the fields without a null check, so it may be called only after buildForm() has run.
EventFormParams EventFormPage::params() const
{
    EventFormParams params;
    params.eventId = m_id;
    params.title = m_title->text().trimmed();
    params.description = m_description->text().trimmed();
    // A missing start is sent as an empty string, while a missing end leaves eventEndDate unset.
    params.eventDate = m_start ? formatEventDateTime(*m_start) : QString();
    if (m_end)
        params.eventEndDate = formatEventDateTime(*m_end);
    params.category = m_category;
    // Sent as typed even when the event is online and the fields hidden.
    params.location = eventTextOrNone(m_location->text());
    params.city = eventTextOrNone(m_city->text());
    params.isOnline = m_isOnline;
    params.isFree = m_isFree;
    // A free event sends 0 whatever the hidden price field holds. Otherwise commas are dropped
    // before the number is read, so "1,250" is parsed as "1250".
    params.ticketPrice =
        m_isFree ? std::optional<double>(0) : typedNumber(m_price->text().trimmed().remove(QLatin1Char(',')));
    params.imagePath = m_coverPath;
    return params;
}

void EventFormPage::submit()
{
    if (!m_loaded || m_saving)
        return;
    if (const std::optional<FieldRefusal> failed = firstFailedRule()) {
        refuseSubmit(this, *failed, kEventFormSnackMs);
        return;
    }
    // send() sets m_saving before its first co_await, so a second submit is already refused when
    // this call returns.
    send(params());
}

QCoro::Task<> EventFormPage::send(EventFormParams params)
{
    QPointer<EventFormPage> self(this);
    const std::shared_ptr<EventsRepository> repository = m_repository;
    const bool creating = m_id.value_or(0) < 1;
    m_saving = true;
    followSubmit();
    Result<int> result;
    if (creating)
        result = co_await repository->createEvent(std::move(params));
    else
        result = co_await repository->updateEvent(std::move(params));
    if (!self)
        co_return;
    // Cleared on either outcome: after a failure the form stays open with its contents and can be
    // sent again.
    m_saving = false;
    followSubmit();
    if (result.isLeft()) {
        showSnackBar(this, result.left().message, SnackBarTone::error);
        co_return;
    }
    showSnackBar(this, creating ? QStringLiteral("Event submitted for admin approval")
                                : QStringLiteral("Event updated — awaiting admin approval"));
    // An id of 42 opens "/events/42". One below 1 names no event to open, so the page is popped
    // with the result true instead.
    const int id = result.right();
    if (id < 1)
        appPop(this, true);
    else
        appLeaveTo(this, QStringLiteral("/events/") + QString::number(id));
}

} // namespace kiru

#include "moc_event_form_page.cpp"
