#include "core/widgets/events/event_countdown.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/utils/server_dates.h"
#include "core/utils/view_clock.h"
#include "core/widgets/reduced_motion.h"

namespace kiru {

namespace {

constexpr int kCountdownTickMs = 1000;
constexpr qreal kCountdownLabelGap = 6;
constexpr qreal kCountdownUnitGap = 4;
constexpr qreal kCountdownLineGap = 2;
constexpr qreal kCountdownCardBottom = 2;
constexpr qreal kLiveChipRadius = 12;
constexpr qreal kLiveChipPadX = 7;
constexpr qreal kLiveChipPadY = 3;
constexpr qreal kLiveDotSize = 7;
constexpr qreal kLiveDotGap = 5;
constexpr qint64 kLivePulseMs = 1400;

QDateTime countdownTime(const std::optional<QString> &text)
{
    return text ? parseServerDateTime(*text) : QDateTime();
}

QFont countdownLabelFont()
{
    QFont font = AppFonts::body(10, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return font;
}

QFont countdownNumberFont()
{
    return AppFonts::body(11, QFont::Bold);
}

QFont countdownLetterFont()
{
    return AppFonts::body(9, QFont::Medium);
}

QFont liveChipFont()
{
    return AppFonts::body(10, QFont::Bold);
}

QString liveChipText()
{
    return QStringLiteral("Happening Now");
}

QString startsLabelText()
{
    return QStringLiteral("Starts in");
}

} // namespace

EventCountdown::EventCountdown(const std::optional<QString> &startsAt, const std::optional<QString> &endsAt,
                               bool inCard, bool onDark, QWidget *parent)
    : QWidget(parent), m_startsAt(startsAt), m_endsAt(endsAt), m_inCard(inCard), m_onDark(onDark),
      m_clock(ViewClock::current())
{
    setObjectName(QStringLiteral("eventCountdown"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_timer = m_clock->periodicTimer([this] { recompute(); });
    recompute();
}

EventCountdown::~EventCountdown() = default;

void EventCountdown::setTimes(const std::optional<QString> &startsAt, const std::optional<QString> &endsAt)
{
    if (startsAt == m_startsAt && endsAt == m_endsAt)
        return;
    m_startsAt = startsAt;
    m_endsAt = endsAt;
    recompute();
}

void EventCountdown::setLook(bool inCard, bool onDark)
{
    if (inCard == m_inCard && onDark == m_onDark)
        return;
    m_inCard = inCard;
    m_onDark = onDark;
    updateGeometry();
    update();
}

bool EventCountdown::isTicking() const
{
    return m_timer->isActive();
}

void EventCountdown::recompute()
{
    const QDateTime start = countdownTime(m_startsAt);
    const QDateTime end = countdownTime(m_endsAt);
    const QDateTime now = m_clock->now();
    Mode mode = Mode::hidden;
    qint64 remaining = 0;
    if (start.isValid()) {
        if (start > now) {
            mode = Mode::starts;
            remaining = now.msecsTo(start) / 1000;
        } else if (end.isValid() && end > now) {
            mode = Mode::live;
        }
    }
    if (mode == m_mode && remaining == m_remainingSeconds)
        return;
    const bool reshape = mode != m_mode;
    m_mode = mode;
    m_remainingSeconds = remaining;
    if (reshape)
        updateGeometry();
    updatePulse();
    update();
}

void EventCountdown::updatePulse()
{
    const bool pulsing = m_mode == Mode::live && isVisible() && !animationsDisabledBySystem();
    if (pulsing && !m_pulse.isActive())
        m_pulse.start(this, [this] { update(); });
    else if (!pulsing)
        m_pulse.stop();
}

void EventCountdown::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    recompute();
    m_timer->start(kCountdownTickMs);
    updatePulse();
}

void EventCountdown::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
    m_pulse.stop();
}

QString EventCountdown::remainingText(qint64 seconds)
{
    seconds = qMax<qint64>(0, seconds);
    const qint64 days = seconds / 86400;
    const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    QString text;
    if (days > 0)
        text = QString::number(days) + QStringLiteral("d ");
    return text + two(seconds / 3600 % 24) + QStringLiteral("h ") + two(seconds / 60 % 60) + QStringLiteral("m ") +
           two(seconds % 60) + QStringLiteral("s");
}

QString EventCountdown::shownText() const
{
    switch (m_mode) {
    case Mode::starts:
        return startsLabelText() + QLatin1Char(' ') + remainingText(m_remainingSeconds);
    case Mode::live:
        return liveChipText();
    case Mode::hidden:
        break;
    }
    return {};
}

QList<EventCountdown::Unit> EventCountdown::units() const
{
    QList<Unit> units;
    const QStringList parts = remainingText(m_remainingSeconds).split(QLatin1Char(' '));
    for (const QString &part : parts)
        units.append({part.chopped(1), part.right(1)});
    return units;
}

qreal EventCountdown::layoutStarts(qreal width, QRectF *label, QList<QRectF> *unitBoxes) const
{
    const QFontMetricsF labelMetrics(countdownLabelFont());
    const QFontMetricsF numberMetrics(countdownNumberFont());
    const QFontMetricsF letterMetrics(countdownLetterFont());
    const qreal lineHeight = qMax(labelMetrics.height(), numberMetrics.height());
    const QRectF labelBox(0, 0, labelMetrics.horizontalAdvance(startsLabelText()), lineHeight);
    if (label)
        *label = labelBox;
    const qreal left = labelBox.right() + kCountdownLabelGap;
    qreal x = left;
    qreal y = 0;
    for (const Unit &unit : units()) {
        const qreal w = numberMetrics.horizontalAdvance(unit.number) + letterMetrics.horizontalAdvance(unit.letter);
        if (x > left && x + w > width) {
            x = left;
            y += lineHeight + kCountdownLineGap;
        }
        if (unitBoxes)
            unitBoxes->append(QRectF(x, y, w, lineHeight));
        x += w + kCountdownUnitGap;
    }
    return y + lineHeight;
}

QSize EventCountdown::sizeHint() const
{
    switch (m_mode) {
    case Mode::hidden:
        return QSize(0, 0);
    case Mode::starts: {
        QList<QRectF> boxes;
        const qreal height = layoutStarts(1e6, nullptr, &boxes);
        const qreal width = boxes.isEmpty() ? 0 : boxes.last().right();
        return QSize(int(std::ceil(width)), int(std::ceil(height + (m_inCard ? kCountdownCardBottom : 0))));
    }
    case Mode::live: {
        const QFontMetricsF metrics(liveChipFont());
        const qreal width = 2 * kLiveChipPadX + kLiveDotSize + kLiveDotGap + metrics.horizontalAdvance(liveChipText());
        const qreal height =
            2 * kLiveChipPadY + qMax(kLiveDotSize, metrics.height()) + (m_inCard ? kCountdownCardBottom : 0);
        return QSize(int(std::ceil(width)), int(std::ceil(height)));
    }
    }
    return QSize(0, 0);
}

QSize EventCountdown::minimumSizeHint() const
{
    return m_mode == Mode::hidden ? QSize(0, 0) : QSize(0, sizeHint().height());
}

int EventCountdown::heightForWidth(int width) const
{
    if (m_mode != Mode::starts)
        return sizeHint().height();
    const qreal height = layoutStarts(qMax(1, width), nullptr, nullptr);
    return int(std::ceil(height + (m_inCard ? kCountdownCardBottom : 0)));
}

void EventCountdown::paintEvent(QPaintEvent *)
{
    if (m_mode == Mode::hidden)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_mode == Mode::starts) {
        QRectF label;
        QList<QRectF> boxes;
        layoutStarts(width(), &label, &boxes);
        const QColor labelColour = AppColors::color(m_onDark ? AppColors::kCountdownAmber : AppColors::kNavy);
        const QColor numberColour = AppColors::color(m_onDark ? AppColors::kSurface : AppColors::kInk);
        const QColor letterColour =
            m_onDark ? AppColors::withOpacity(AppColors::kSurface, 0.7) : AppColors::color(AppColors::kGrey);
        painter.setFont(countdownLabelFont());
        painter.setPen(labelColour);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, startsLabelText());
        const QList<Unit> parts = units();
        const QFont numberFont = countdownNumberFont();
        const QFont letterFont = countdownLetterFont();
        const QFontMetricsF numberMetrics(numberFont);
        const QFontMetricsF letterMetrics(letterFont);
        for (qsizetype i = 0; i < parts.size() && i < boxes.size(); ++i) {
            const QRectF &box = boxes[i];
            // Number and letter share one baseline.
            const qreal baseline = box.top() + (box.height() + numberMetrics.ascent() - numberMetrics.descent()) / 2;
            painter.setFont(numberFont);
            painter.setPen(numberColour);
            painter.drawText(QPointF(box.left(), baseline), parts[i].number);
            painter.setFont(letterFont);
            painter.setPen(letterColour);
            painter.drawText(QPointF(box.left() + numberMetrics.horizontalAdvance(parts[i].number), baseline),
                             parts[i].letter);
        }
        return;
    }
    const QFontMetricsF metrics(liveChipFont());
    const qreal chipHeight = 2 * kLiveChipPadY + qMax(kLiveDotSize, metrics.height());
    const qreal chipWidth =
        m_inCard ? width() : 2 * kLiveChipPadX + kLiveDotSize + kLiveDotGap + metrics.horizontalAdvance(liveChipText());
    const QRectF chip(0, 0, chipWidth, chipHeight);
    const QRgb ink = m_onDark ? AppColors::kLiveMint : AppColors::kLiveGreen;
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::color(m_onDark ? AppColors::kLiveMintGlow : AppColors::kLiveGreenGlow));
    painter.drawRoundedRect(chip, kLiveChipRadius, kLiveChipRadius);
    // The dot's opacity runs from 0.35 to 1 and back, 1.4 s each way.
    qreal opacity = 1.0;
    if (m_pulse.isActive()) {
        const qint64 phase = FrameTicker::instance().nowMs() % (2 * kLivePulseMs);
        const qreal t =
            phase < kLivePulseMs ? qreal(phase) / kLivePulseMs : qreal(2 * kLivePulseMs - phase) / kLivePulseMs;
        opacity = 0.35 + 0.65 * t;
    }
    const QRectF dot(kLiveChipPadX, chip.center().y() - kLiveDotSize / 2, kLiveDotSize, kLiveDotSize);
    painter.setBrush(AppColors::withOpacity(ink, opacity));
    painter.drawEllipse(dot);
    painter.setFont(liveChipFont());
    painter.setPen(AppColors::color(ink));
    painter.drawText(QRectF(dot.right() + kLiveDotGap, 0, chip.width() - dot.right() - kLiveDotGap, chipHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, liveChipText());
}

} // namespace kiru

#include "moc_event_countdown.cpp"
