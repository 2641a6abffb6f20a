/*
 * Shows an audio session as a column of error line, transport buttons, seek bar, chips and part
 * tiles, and sends the user's input back. Play, pause, skip and seek go straight to the session,
 * while chip and part taps leave as signals for the owner to act on. In the other direction,
 * engine signals update just the controls or the progress, and the session's changed signal
 * updates everything but the part list, which setParts rebuilds. The widgets are created once in
 * the constructor and must exist before the first refresh. A flag separates slider moves made by
 * the panel from those made by the user.
 */
#include "features/audio/presentation/widgets/audio_player_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QSlider>
#include <QStyleFactory>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/plain_tool_tip.h"
#include "features/audio/presentation/player/audio_playback_session.h"

namespace kiru {

namespace {

// Glyphs of the icon face that only the player uses.
constexpr char16_t kGlyphPlay = 0xF04B;
constexpr char16_t kGlyphPause = 0xF04C;
constexpr char16_t kGlyphBackward = 0xF04A;
constexpr char16_t kGlyphForward = 0xF04E;
constexpr char16_t kGlyphMoon = 0xF186;
constexpr char16_t kGlyphBars = 0xF080;
constexpr char16_t kGlyphError = 0xF06A;

// The style sheet of the play button uses a radius of 36px, half this size, to draw a circle;
// change both together.
constexpr int kMainButtonSize = 72;
constexpr int kSkipIconSize = 26;
constexpr int kChipIconSize = 14;
constexpr QRgb kErrorTint = 0xFFFDECEE;
// The top byte is the alpha: 0x14 is 20 of 255, about 8 percent, so the chip's background shows
// through the tint.
constexpr QRgb kBrandTint = 0x14003B64;

// Goes through fromRgba because the QColor constructor taking a QRgb ignores alpha and would turn
// the translucent brand tint opaque.
QColor color(QRgb rgb)
{
    return QColor::fromRgba(rgb);
}

// The position bar seeks to the point clicked, as media players do; the
// style's own click moves a page step (10 ms here) towards it. Dragging and
// the keys are unchanged.
class ClickToSeekStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // The answer to this hint is a set of mouse buttons that move the slider handle straight to
    // the pointer. Every other hint goes on to the base style.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QToolButton *roundButton(const QString &name, char16_t glyph, int iconSize, const QString &tip)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(AppIcons::glyphIcon(glyph, iconSize, AppColors::color(AppColors::kNavy)));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setAccessibleName(tip);
    setPlainToolTip(button, tip);
    return button;
}

// Recolours a chip for its on or off state. It has to run again whenever that state changes, since
// the colours are written into the icon and the style sheet. The sheet selects the chip by object
// name, so the name must be set first.
void styleChip(QPushButton *chip, char16_t glyph, bool active)
{
    const QColor ink = active ? AppColors::color(AppColors::kNavy) : AppColors::color(AppColors::kGrey);
    const QColor border = active ? AppColors::color(AppColors::kNavy) : AppColors::color(AppColors::kHairline);
    const QColor fill = active ? color(kBrandTint) : QColor(Qt::white);
    chip->setIcon(AppIcons::glyphIcon(glyph, kChipIconSize, ink));
    chip->setProperty("active", active);
    // The fill is written as #AARRGGBB, because plain name() would drop the alpha of the active
    // tint. Ink and border are written without alpha.
    chip->setStyleSheet(QStringLiteral("QPushButton#%1 { color: %2; border: 1px solid %3; background: %4;"
                                       " border-radius: 18px; padding: 7px 16px; font-weight: 600; }")
                            .arg(chip->objectName(), ink.name(), border.name(), fill.name(QColor::HexArgb)));
}

// Returns a chip without text, icon or colours; the panel's refresh fills those in. The minimum
// height of 36 matches the 18px corner radius in styleChip, giving round ends.
QPushButton *chip(const QString &name)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    return button;
}

} // namespace

// Keeps a plain pointer to the session and does not own it, so the session and its engine must
// outlive the panel's use of them. The part list starts empty until setParts is called.
AudioPlayerPanel::AudioPlayerPanel(AudioPlaybackSession *session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("audioPlayerPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kLg);
    column->addWidget(buildErrorLine());
    column->addWidget(buildControls());
    column->addWidget(buildProgress());
    column->addWidget(buildChips());
    auto *parts = new QWidget(this);
    m_partsColumn = new QVBoxLayout(parts);
    m_partsColumn->setContentsMargins(0, Spacing::kSm, 0, 0);
    m_partsColumn->setSpacing(Spacing::kSm);
    column->addWidget(parts);

    AudioEngine *engine = &session->engine();
    // Frequent engine signals reach only the part of the panel they affect. Connecting the
    // position to refresh() instead would rebuild both chip style sheets on every tick.
    connect(engine, &AudioEngine::playerStateChanged, this, &AudioPlayerPanel::refreshControls);
    connect(engine, &AudioEngine::positionChanged, this, &AudioPlayerPanel::refreshProgress);
    connect(engine, &AudioEngine::durationChanged, this, &AudioPlayerPanel::refreshProgress);
    connect(session, &AudioPlaybackSession::changed, this, &AudioPlayerPanel::refresh);
    // Signals report later changes only, so the state the session already has is shown here, once
    // all the widgets exist.
    refresh();
}

QWidget *AudioPlayerPanel::buildErrorLine()
{
    m_errorLine = new QWidget(this);
    m_errorLine->setObjectName(QStringLiteral("audioPlaybackError"));
    m_errorLine->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one widget, so the tint and the rounded corners are not applied
    // again to the icon and text inside it.
    m_errorLine->setStyleSheet(
        QStringLiteral("#audioPlaybackError { background: %1; border-radius: 8px; }").arg(color(kErrorTint).name()));
    auto *row = new QHBoxLayout(m_errorLine);
    row->setContentsMargins(Spacing::kMd, Spacing::kSm, Spacing::kMd, Spacing::kSm);
    row->setSpacing(Spacing::kSm);
    auto *icon = new QLabel(m_errorLine);
    icon->setPixmap(AppIcons::glyphPixmap(kGlyphError, 18, AppColors::color(AppColors::kErrorRed)));
    row->addWidget(icon, 0, Qt::AlignTop);
    m_errorText = new QLabel(m_errorLine);
    m_errorText->setObjectName(QStringLiteral("audioPlaybackErrorText"));
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    applyTextStyle(m_errorText, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kErrorRed)));
    row->addWidget(m_errorText, 1);
    return m_errorLine;
}

QWidget *AudioPlayerPanel::buildControls()
{
    auto *controls = new QWidget(this);
    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::kXl);
    row->addStretch(1);
    QToolButton *back =
        roundButton(QStringLiteral("audioSkipBack"), kGlyphBackward, kSkipIconSize, QStringLiteral("Back 15 seconds"));
    // A negative offset skips backwards. The seconds in the two tool tips are typed out, while the
    // jumps use the session's constants, so a changed constant needs its tip changed too.
    connect(back, &QToolButton::clicked, this, [this] { m_session->skip(-AudioPlaybackSession::kBackMs); });
    row->addWidget(back);
    m_playPause = roundButton(QStringLiteral("audioPlayPause"), kGlyphPlay, 30, QStringLiteral("Play"));
    m_playPause->setFixedSize(kMainButtonSize, kMainButtonSize);
    m_playPause->setAutoRaise(false);
    m_playPause->setStyleSheet(QStringLiteral("QToolButton#audioPlayPause { background: %1; border: none;"
                                              " border-radius: 36px; }")
                                   .arg(AppColors::color(AppColors::kAmber).name()));
    // Asks the engine at the moment of the click instead of remembering a state here, so the
    // button cannot act on a stale copy.
    connect(m_playPause, &QToolButton::clicked, this, [this] {
        if (m_session->engine().isPlaying())
            m_session->pause();
        else
            m_session->play();
    });
    row->addWidget(m_playPause);
    // Takes the button's size because the two stand in for each other: refreshControls shows one
    // and hides the other, and the row should not shift when they swap.
    m_spinner = new CircularProgress(kMainButtonSize, 5, controls);
    m_spinner->setObjectName(QStringLiteral("audioBuffering"));
    m_spinner->setColor(AppColors::color(AppColors::kNavy));
    row->addWidget(m_spinner);
    QToolButton *forward = roundButton(QStringLiteral("audioSkipForward"), kGlyphForward, kSkipIconSize,
                                       QStringLiteral("Forward 30 seconds"));
    connect(forward, &QToolButton::clicked, this, [this] { m_session->skip(AudioPlaybackSession::kForwardMs); });
    row->addWidget(forward);
    row->addStretch(1);
    return controls;
}

QWidget *AudioPlayerPanel::buildProgress()
{
    auto *progress = new QWidget(this);
    auto *column = new QVBoxLayout(progress);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kXs);
    m_slider = new QSlider(Qt::Horizontal, progress);
    m_slider->setObjectName(QStringLiteral("audioSeek"));
    m_slider->setAccessibleName(QStringLiteral("Position"));
    m_slider->setCursor(Qt::PointingHandCursor);
    // The proxy owns its base, the app's one style on every platform (drawn
    // through the app's style sheet as before); the slider owns the proxy.
    auto *seekStyle = new ClickToSeekStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    seekStyle->setParent(m_slider);
    // QWidget::setStyle does not take ownership, hence the parent set just before.
    m_slider->setStyle(seekStyle);
    // valueChanged fires for changes made in code as well as by mouse or keys. Without the flag,
    // every position update from the engine would come back as a seek.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (!m_sliderSetting)
            m_session->seekThrottled(value);
    });
    column->addWidget(m_slider);
    m_time = new QLabel(progress);
    m_time->setObjectName(QStringLiteral("audioTime"));
    m_time->setTextFormat(Qt::PlainText);
    applyTextStyle(m_time, bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kSlate)));
    column->addWidget(m_time, 0, Qt::AlignHCenter);
    return progress;
}

// Both chips only emit a signal when tapped. Their object names are needed by styleChip's
// selector, and their looks come from refresh.
QWidget *AudioPlayerPanel::buildChips()
{
    auto *chips = new QWidget(this);
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    m_speedChip = chip(QStringLiteral("audioSpeedChip"));
    m_sleepChip = chip(QStringLiteral("audioSleepChip"));
    connect(m_speedChip, &QPushButton::clicked, this, &AudioPlayerPanel::speedChipTapped);
    connect(m_sleepChip, &QPushButton::clicked, this, &AudioPlayerPanel::sleepChipTapped);
    row->addStretch(1);
    row->addWidget(m_speedChip);
    row->addStretch(1);
    row->addWidget(m_sleepChip);
    row->addStretch(1);
    return chips;
}

// Rebuilds the whole part list. It must be called again when the current part changes, as the
// highlight is fixed when a tile is made.
void AudioPlayerPanel::setParts(const QList<AudioPartEntity> &parts, int currentPart)
{
    // takeAt hands the layout item to the caller but leaves its widget alive, so both need
    // deleting. The widget waits for the event loop, because a listener of partTapped may call
    // setParts while the clicked tile is still emitting its signal.
    while (QLayoutItem *item = m_partsColumn->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // With one part or none there is nothing to choose, so the section stays empty, without even a
    // heading.
    if (parts.size() <= 1)
        return;
    auto *heading = new QLabel(QStringLiteral("Parts"), m_partsColumn->parentWidget());
    heading->setObjectName(QStringLiteral("audioPartsHeading"));
    heading->setTextFormat(Qt::PlainText);
    applyTextStyle(heading, bodyStyle(TextSize::kEmphasis, QFont::Bold, AppColors::color(AppColors::kInk)));
    m_partsColumn->addWidget(heading);
    for (const AudioPartEntity &part : parts) {
        // Compares part numbers, not list positions: with parts numbered 1, 2 and 3 and
        // currentPart 2, the second tile gets the mark and the heavier title.
        const bool current = part.partNumber == currentPart;
        auto *tile = new TileButton(m_partsColumn->parentWidget());
        tile->setObjectName(current ? QStringLiteral("audioPartCurrent") : QStringLiteral("audioPart"));
        tile->setAccessibleName(partTitle(part));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setFrame(AppColors::color(AppColors::kHairline), 1, Qt::white, 10);
        auto *line = new QHBoxLayout(tile);
        line->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kMd);
        auto *title = new QLabel(partTitle(part), tile);
        title->setTextFormat(Qt::PlainText);
        applyTextStyle(title, bodyStyle(TextSize::kBody, current ? QFont::DemiBold : QFont::Normal,
                                        AppColors::color(AppColors::kInk)));
        line->addWidget(title, 1);
        if (current) {
            auto *mark = new QLabel(tile);
            mark->setObjectName(QStringLiteral("audioPartPlaying"));
            mark->setPixmap(AppIcons::glyphPixmap(kGlyphBars, 16, AppColors::color(AppColors::kAmber)));
            line->addWidget(mark);
        }
        // Copied, since the loop's reference points into the caller's list and the click comes
        // long after this call.
        const int number = part.partNumber;
        connect(tile, &TileButton::clicked, this, [this, number] { Q_EMIT partTapped(number); });
        m_partsColumn->addWidget(tile);
    }
}

void AudioPlayerPanel::refresh()
{
    // An absent error hides the line, and the column layout then gives it no space. Its text is
    // emptied as well, so no old message remains in the hidden label.
    const std::optional<QString> &error = m_session->playbackError();
    m_errorLine->setVisible(error.has_value());
    m_errorText->setText(error.value_or(QString()));
    const double speed = m_session->engine().speed();
    // At normal speed the chip shows its name instead of a value, and the same test leaves it in
    // the inactive colours below.
    m_speedChip->setText(speed == 1.0 ? QStringLiteral("Speed") : AudioPlaybackSession::speedLabel(speed));
    // Screen readers keep meeting the control by its name; the speed chosen
    // is what it tells.
    m_speedChip->setAccessibleName(QStringLiteral("Speed"));
    m_speedChip->setAccessibleDescription(speed == 1.0 ? QStringLiteral("Normal (1.0×)")
                                                       : AudioPlaybackSession::speedLabel(speed));
    styleChip(m_speedChip, Glyph::kDashboard, speed != 1.0);
    m_sleepChip->setText(m_session->sleepLabel());
    styleChip(m_sleepChip, kGlyphMoon, m_session->sleepTimerRunning());
    refreshControls();
    refreshProgress();
}

// Shows either the spinner or the play button. While the engine loads or buffers the button is
// hidden, so playback cannot be toggled with it then.
void AudioPlayerPanel::refreshControls()
{
    const AudioEngine &engine = m_session->engine();
    const bool busy =
        engine.processing() == AudioProcessing::loading || engine.processing() == AudioProcessing::buffering;
    m_spinner->setVisible(busy);
    m_playPause->setVisible(!busy);
    // Icon, accessible name and tip are updated even while the button is hidden, so they are right
    // when it returns.
    const bool playing = engine.isPlaying();
    const QString tip = playing ? QStringLiteral("Pause") : QStringLiteral("Play");
    m_playPause->setIcon(
        AppIcons::glyphIcon(playing ? kGlyphPause : kGlyphPlay, 30, AppColors::color(AppColors::kDeepNavy)));
    m_playPause->setAccessibleName(tip);
    setPlainToolTip(m_playPause, tip);
}

// Copies the engine's position and duration to the slider, the time label and the accessible
// description. An unknown duration counts as 0.
void AudioPlayerPanel::refreshProgress()
{
    const AudioEngine &engine = m_session->engine();
    const qint64 duration = engine.duration().value_or(0);
    const qint64 position = engine.position();
    // Raised before setRange as well as setValue: a shorter range can clamp the old value and emit
    // valueChanged, which would otherwise seek.
    m_sliderSetting = true;
    if (duration > 0) {
        m_slider->setEnabled(true);
        // The slider counts milliseconds in an int, which holds about 24.8 days.
        m_slider->setRange(0, int(duration));
        // While the user holds the handle it is left alone, or the next tick would pull it away
        // from the pointer. Otherwise the position is clamped, so 61000 in a track of 60000 puts
        // the handle at the end.
        if (!m_slider->isSliderDown())
            m_slider->setValue(int(std::clamp<qint64>(position, 0, duration)));
    } else {
        // Without a duration there is no scale to seek on: the bar is disabled and rests at 0 in a
        // dummy range of 0 to 1.
        m_slider->setEnabled(false);
        m_slider->setRange(0, 1);
        m_slider->setValue(0);
    }
    // Must be lowered again on the way out, as a flag left up would swallow the user's own seeks.
    // Keep early returns out of the block above.
    m_sliderSetting = false;
    const QString shown = AudioPlaybackSession::formatTime(position);
    const QString whole = AudioPlaybackSession::formatTime(duration);
    m_time->setText(shown + QStringLiteral(" / ") + whole);
    // The bar's value reaches screen readers as a number of milliseconds:
    // its description tells the place as a time. Set when the second
    // changes only, as the position moves many times a second.
    const QString told = shown + QStringLiteral(" of ") + whole;
    if (m_slider->accessibleDescription() != told)
        m_slider->setAccessibleDescription(told);
}

// Falls back to the number only for an empty title: part 3 without a title becomes "Part 3". The
// tile's label and accessible name both use this.
QString AudioPlayerPanel::partTitle(const AudioPartEntity &part)
{
    return part.title.isEmpty() ? QStringLiteral("Part %1").arg(part.partNumber) : part.title;
}

} // namespace kiru

#include "moc_audio_player_panel.cpp"
