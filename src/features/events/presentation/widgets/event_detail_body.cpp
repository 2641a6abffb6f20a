/*
 * Lays out one event as a column of picture, texts, chips and an attendance section, and reports
 * the user's wish to attend or cancel through attendRequested. The constructor builds the fixed
 * parts once from its copy of the event and leaves an empty slot for attendance. setAttendance
 * fills that slot and replaces its content on later calls, so it has to be called once before the
 * section shows anything. The copy is not changed after construction, so a changed registration is
 * shown by building a new body, while `busy` and `now` can vary on the same one.
 */
#include "features/events/presentation/widgets/event_detail_body.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/widgets/events/event_countdown.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/images/kiru_network_image.h"
#include "features/events/presentation/widgets/event_texts.h"

namespace kiru {

namespace {

// The picture's side before the page has laid it out.
constexpr int kEventPictureHintSide = 420;
const QRgb kEventCountdownBox = 0xFF002642;
const QRgb kEventChipGreen = 0xFF198754;

// Plain text keeps markup characters in an event's title or description literal; with Qt's
// automatic format they could be read as rich text. Wrapping is on by default, and callers that
// need a single line turn it off afterwards.
QLabel *eventDetailLabel(const QString &text, const TextStyle &style)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

// The gradient and the category badge over the picture.
class EventPictureOverlay : public QWidget {
public:
    EventPictureOverlay(std::optional<QString> category, bool hasCover, QWidget *parent)
        : QWidget(parent), m_category(std::move(category)), m_hasCover(hasCover)
    {
        // The overlay covers the whole picture, so without this it would take the mouse events
        // meant for what lies below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        if (!m_hasCover) {
            // A quarter of the height, capped at 72: a picture 420 high gets 72, one 200 high gets
            // 50.
            const qreal icon = qMin<qreal>(72, box.height() / 4);
            AppIcons::paintGlyph(painter, QRectF(box.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                                 Glyph::kCalendar, Qt::white);
        }
        // Painted after the glyph, so the shade also lies over it, clear at the top and darkest at
        // the bottom edge.
        QLinearGradient shade(box.topLeft(), box.bottomLeft());
        shade.setColorAt(0, Qt::transparent);
        shade.setColorAt(1, AppColors::withOpacity(AppColors::kNavy, 0.4));
        painter.fillRect(box, shade);
        if (!m_category)
            return;
        QFont font = bodyStyle(12, QFont::Bold).font();
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        // The box grows with the text, leaving 10 px on each side and 5 px above and below it.
        const QRectF badge(16, 16, metrics.horizontalAdvance(*m_category) + 20, metrics.height() + 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(badge, 8, 8);
        painter.setPen(AppColors::color(AppColors::kNavy));
        painter.drawText(badge, Qt::AlignCenter, *m_category);
    }

private:
    std::optional<QString> m_category;
    bool m_hasCover;
};

// The picture across the body: the cover, or the orange stand-in.
class EventDetailPicture : public QWidget {
public:
    explicit EventDetailPicture(const EventEntity &event, QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("eventDetailPicture"));
        // An empty address counts as no cover, the same as a missing one. The overlay gets the
        // same flag, so it paints the calendar glyph exactly when no cover widget is made.
        m_hasCover = event.imageUrl && !event.imageUrl->isEmpty();
        if (m_hasCover) {
            m_cover = new KiruNetworkImage(this);
            m_cover->setFit(ImageFit::cover);
            m_cover->setBorderRadius(std::nullopt);
            m_cover->setUrl(*event.imageUrl);
        }
        std::optional<QString> category;
        // An empty category is passed on as none, since the overlay would otherwise draw a blank
        // white badge.
        if (event.category && !event.category->isEmpty())
            category = event.category;
        m_overlay = new EventPictureOverlay(category, m_hasCover, this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    // Makes the layout ask heightForWidth for the height; without it the picture would be sized
    // from sizeHint and would not follow the column's width.
    bool hasHeightForWidth() const override { return true; }
    // Square at any width: a crop to a band cut off a portrait poster's text.
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return {kEventPictureHintSide, kEventPictureHintSide}; }

protected:
    // The children are not in a layout, so they are fitted here by hand. The cover is told its
    // image size as well as its geometry, and m_cover stays null for an event without one. Raising
    // the overlay keeps shade and badge above the cover.
    void resizeEvent(QResizeEvent *) override
    {
        if (m_cover) {
            m_cover->setImageSize(width(), height());
            m_cover->setGeometry(rect());
        }
        m_overlay->setGeometry(rect());
        m_overlay->raise();
    }

    // Paints the orange ground with rounded corners. Child widgets paint after their parent, so
    // the cover and the overlay come on top of it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 14, 14);
        painter.setClipPath(clip);
        QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
        gradient.setColorAt(0, AppColors::color(AppColors::kEventOrange));
        gradient.setColorAt(1, AppColors::color(AppColors::kEventDeepOrange));
        painter.fillRect(rect(), gradient);
    }

private:
    KiruNetworkImage *m_cover = nullptr;
    EventPictureOverlay *m_overlay = nullptr;
    bool m_hasCover = false;
};

} // namespace

EventDetailBody::EventDetailBody(const EventEntity &event, QWidget *parent) : QWidget(parent), m_event(event)
{
    setObjectName(QStringLiteral("eventDetailBody"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new EventDetailPicture(event));

    auto *text = new QWidget;
    auto *inner = new QVBoxLayout(text);
    inner->setContentsMargins(20, 20, 20, 0);
    inner->setSpacing(0);
    QLabel *title = eventDetailLabel(event.title, playfairTitle(26));
    title->setObjectName(QStringLiteral("eventTitle"));
    inner->addWidget(title);
    inner->addSpacing(12);

    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("eventCountdownBox"));
    // The selector names the box by its object name, so the background and radius do not spread to
    // the countdown inside it.
    box->setStyleSheet(QStringLiteral("#eventCountdownBox { background: %1; border-radius: 12px; }")
                           .arg(QColor(kEventCountdownBox).name()));
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(14, 14, 14, 14);
    m_countdown = new EventCountdown(event.eventDate, event.eventEndDate, false, true);
    boxColumn->addWidget(m_countdown);
    m_countdownBox = box;
    inner->addWidget(box);
    inner->addSpacing(16);
    inner->addWidget(buildChips());

    // Trimming is used for the test alone: a description of spaces gets no "About" heading, while
    // a real one is shown with its own spacing and line breaks.
    if (event.description && !event.description->trimmed().isEmpty()) {
        inner->addSpacing(22);
        inner->addWidget(eventDetailLabel(QStringLiteral("About"), playfairTitle(18)));
        inner->addSpacing(8);
        QLabel *about = eventDetailLabel(*event.description, bodyStyle(14.5).withLineHeight(1.55));
        about->setObjectName(QStringLiteral("eventDescription"));
        about->setTextInteractionFlags(Qt::TextSelectableByMouse);
        inner->addWidget(about);
    }
    inner->addSpacing(28);
    auto *attendance = new QWidget;
    attendance->setObjectName(QStringLiteral("eventAttendance"));
    // The slot stays in its place in the column, so setAttendance can swap the view inside it
    // without finding its position among the other rows.
    m_attendance = new QVBoxLayout(attendance);
    m_attendance->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(attendance);
    inner->addStretch();
    column->addWidget(text);
    // Taller windows leave the space below the section, not between rows.
    column->addStretch();
}

// Builds one chip and records its text in m_chipTexts, so the order of calls in buildChips is the
// order chipTexts() reports. The accessible name is set on the frame because the icon beside the
// label has no text of its own.
QWidget *EventDetailBody::chip(char16_t glyph, const QString &text, const QColor &color)
{
    m_chipTexts.append(text);
    auto *chip = new QFrame;
    chip->setObjectName(QStringLiteral("eventChip"));
    chip->setStyleSheet(QStringLiteral("#eventChip { background: white; border: 1px solid %1; border-radius: 16px; }")
                            .arg(AppColors::color(AppColors::kHairline).name()));
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 7, 10, 7);
    row->setSpacing(6);
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphPixmap(glyph, 14, color));
    row->addWidget(icon);
    QLabel *label = eventDetailLabel(text, bodyStyle(12.5, QFont::DemiBold, color));
    // Undoes the wrapping set by eventDetailLabel, so a chip stays one line and the flow layout
    // moves whole chips to the next row.
    label->setWordWrap(false);
    row->addWidget(label);
    chip->setAccessibleName(text);
    return chip;
}

// Date, place and registrations get a chip when they have a value; the price chip is added in any
// case. Meant to run once per body, as a second run would append the same texts to m_chipTexts
// again.
QWidget *EventDetailBody::buildChips()
{
    auto *chips = new QWidget;
    chips->setObjectName(QStringLiteral("eventChips"));
    auto *flow = new FlowLayout(chips, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    const QColor grey = AppColors::color(AppColors::kGrey);
    if (const std::optional<QString> date = eventDateLine(m_event))
        flow->addWidget(chip(Glyph::kCalendar, *date, grey));
    if (const std::optional<QString> place = eventDetailPlace(m_event))
        flow->addWidget(chip(m_event.isOnline ? Glyph::kLaptop : Glyph::kMapMarker, *place, grey));
    flow->addWidget(chip(Glyph::kTicket, eventDetailPrice(m_event),
                         m_event.isFree ? QColor(kEventChipGreen) : AppColors::color(AppColors::kEventDeepOrange)));
    // A known count of zero still gives "0 registered"; a chip is left out when the count is
    // absent. The list card differs and shows its count from one upwards.
    if (m_event.registeredCount)
        flow->addWidget(
            chip(Glyph::kUsers, QString::number(*m_event.registeredCount) + QStringLiteral(" registered"), grey));
    return chips;
}

void EventDetailBody::setAttendance(bool busy, const QDateTime &now)
{
    // Without a countdown to show (no start, or over) the dark box would
    // stand empty.
    m_countdownBox->setVisible(m_countdown->mode() != EventCountdown::Mode::hidden);
    // The old view is hidden at once so it does not show beside the new one, but deleted later: a
    // listener of attendRequested may call this while the old button is still delivering its
    // click, and deleting the button then would pull it from under its own signal.
    if (m_attendanceView) {
        m_attendanceView->hide();
        m_attendanceView->deleteLater();
    }
    // Both pointed into the view just discarded. They are cleared before the branches because not
    // every branch sets both, and attendanceText() tells the states apart by which one is null.
    m_attendanceLabel = nullptr;
    m_attendButton = nullptr;
    auto *view = new QFrame;
    m_attendanceView = view;
    auto *column = new QVBoxLayout(view);
    column->setSpacing(8);
    const QString wait = QStringLiteral("Please wait…");
    // Tested before registration, so a registered user sees no cancel button once the event is
    // over, just the text that they attended.
    if (eventHasEnded(m_event, now)) {
        view->setObjectName(QStringLiteral("eventEnded"));
        view->setStyleSheet(QStringLiteral("#eventEnded { background: %1; border-radius: 12px; }")
                                .arg(AppColors::color(AppColors::kPageBackground).darker(104).name()));
        column->setContentsMargins(16, 16, 16, 16);
        auto *row = new QHBoxLayout;
        row->addStretch();
        auto *icon = new QLabel;
        icon->setPixmap(AppIcons::glyphPixmap(Glyph::kTimesCircle, 16, AppColors::color(AppColors::kGrey)));
        row->addWidget(icon);
        m_attendanceLabel =
            eventDetailLabel(m_event.isRegistered ? QStringLiteral("This event has ended · you attended")
                                                  : QStringLiteral("This event has ended"),
                             bodyStyle(14, QFont::DemiBold, AppColors::color(AppColors::kGrey)));
        m_attendanceLabel->setWordWrap(false);
        row->addWidget(m_attendanceLabel);
        row->addStretch();
        column->addLayout(row);
    } else if (m_event.isRegistered) {
        view->setObjectName(QStringLiteral("eventRegistered"));
        column->setContentsMargins(0, 0, 0, 0);
        auto *box = new QFrame;
        box->setObjectName(QStringLiteral("eventRegisteredBox"));
        box->setStyleSheet(
            QStringLiteral("#eventRegisteredBox { background: %1; border: 1px solid %2; border-radius: 12px; }")
                .arg(QColor(0xFFE8F5EE).name(), QColor(kEventChipGreen).name()));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(16, 14, 16, 14);
        auto *icon = new QLabel;
        icon->setPixmap(AppIcons::glyphPixmap(Glyph::kCheckCircle, 16, QColor(kEventChipGreen)));
        row->addWidget(icon);
        m_attendanceLabel = eventDetailLabel(QStringLiteral("You're registered for this event"),
                                             bodyStyle(14, QFont::Bold, QColor(kEventChipGreen)));
        row->addWidget(m_attendanceLabel, 1);
        column->addWidget(box);
        // While busy the button stays in place with the waiting text but is disabled, so a second
        // click cannot send another request.
        m_attendButton = new QPushButton(busy ? wait : QStringLiteral("Cancel attendance"));
        m_attendButton->setObjectName(QStringLiteral("eventCancelAttendance"));
        m_attendButton->setProperty("kiruVariant", QStringLiteral("text"));
        m_attendButton->setEnabled(!busy);
        // The lambda emits one of the two action words that EventAttendRequested names. The
        // connection ends with the button, so rebuilding the section leaves no old handlers
        // behind.
        connect(m_attendButton, &QPushButton::clicked, this,
                [this] { Q_EMIT attendRequested(QStringLiteral("cancel")); });
        column->addWidget(m_attendButton, 0, Qt::AlignHCenter);
    } else {
        view->setObjectName(QStringLiteral("eventAttend"));
        column->setContentsMargins(0, 0, 0, 0);
        m_attendButton = new QPushButton(busy ? wait : QStringLiteral("Attend event"));
        m_attendButton->setObjectName(QStringLiteral("eventAttendButton"));
        m_attendButton->setProperty("kiruVariant", QStringLiteral("filled"));
        m_attendButton->setFixedHeight(50);
        m_attendButton->setEnabled(!busy);
        m_attendButton->setCursor(Qt::PointingHandCursor);
        connect(m_attendButton, &QPushButton::clicked, this,
                [this] { Q_EMIT attendRequested(QStringLiteral("register")); });
        column->addWidget(m_attendButton);
    }
    m_attendance->addWidget(view);
}

QString EventDetailBody::attendanceText() const
{
    // A label without a button means the event has ended. The registered state has both, and there
    // the button's text is given, such as "Cancel attendance" or the waiting text. Before the
    // first setAttendance neither exists and the result is an empty string.
    if (m_attendanceLabel && !m_attendButton)
        return m_attendanceLabel->text();
    return m_attendButton ? m_attendButton->text() : QString();
}

} // namespace kiru

#include "moc_event_detail_body.cpp"
