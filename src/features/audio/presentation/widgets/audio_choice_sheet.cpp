/*
 * Builds the player's bottom sheets for playback speed and sleep timer. Each show function turns a
 * fixed table into a list of choices and opens a panel with one clickable row per choice. A click
 * emits the row's number through the chosen signal, which is the signal handed to
 * openSheetForResult together with the caller's callback. Speeds travel as factors and sleep times
 * as minutes, both as double.
 */
#include "features/audio/presentation/widgets/audio_choice_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "features/audio/presentation/player/audio_playback_session.h"

namespace kiru {

namespace {

constexpr int kChoiceIconSize = 18;
const double kSpeeds[] = {0.75, 1.0, 1.25, 1.5, 1.75, 2.0};
const int kSleepMinutes[] = {10, 15, 30, 45, 60};

// Lays out one row as icon, text and check mark, leaving out the icon and the mark when the choice
// has none. The click is connected by the sheet, not here.
TileButton *choiceRow(const AudioChoice &choice, QWidget *parent)
{
    auto *row = new TileButton(parent);
    row->setObjectName(QStringLiteral("audioChoice"));
    row->setAccessibleName(choice.text);
    row->setCursor(Qt::PointingHandCursor);
    row->setFrame(AppColors::color(AppColors::kHairline), 1, Qt::white);
    row->setArrowKeysMoveFocus(true);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kMd);
    line->setSpacing(Spacing::kMd);
    if (choice.icon) {
        auto *icon = new QLabel(row);
        icon->setPixmap(AppIcons::glyphPixmap(*choice.icon, kChoiceIconSize, choice.iconColor));
        line->addWidget(icon);
    }
    auto *label = new QLabel(choice.text, row);
    // Plain text, so that a choice containing "<" or "&" shows as written instead of being read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, bodyStyle(TextSize::kEmphasis, QFont::Normal, AppColors::color(AppColors::kInk)));
    // The stretch gives the text all spare width, which pushes a check mark to the right edge.
    line->addWidget(label, 1);
    if (choice.checked) {
        auto *check = new QLabel(row);
        check->setObjectName(QStringLiteral("audioChoiceCheck"));
        check->setPixmap(AppIcons::glyphPixmap(Glyph::kCheck, kChoiceIconSize, AppColors::color(AppColors::kNavy)));
        line->addWidget(check);
    }
    return row;
}

} // namespace

AudioChoiceSheet::AudioChoiceSheet(const QString &heading, const QList<AudioChoice> &choices, QWidget *parent)
    : SheetPanel(parent)
{
    setObjectName(QStringLiteral("audioChoiceSheet"));
    setAccessibleName(heading);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::kXl, Spacing::kXl, Spacing::kXl, Spacing::kXl);
    column->setSpacing(Spacing::kSm);
    auto *title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("audioChoiceHeading"));
    title->setTextFormat(Qt::PlainText);
    applyTextStyle(title, bodyStyle(TextSize::kTitle, QFont::Bold, AppColors::color(AppColors::kInk)));
    column->addWidget(title);
    for (const AudioChoice &choice : choices) {
        TileButton *row = choiceRow(choice, this);
        // Copied out of the loop, because the list of choices is gone by the time a row is
        // clicked; the lambda must not hold a reference to it.
        const double value = choice.value;
        connect(row, &TileButton::clicked, this, [this, value] { Q_EMIT chosen(value); });
        column->addWidget(row);
    }
}

void showAudioSpeedSheet(QWidget *context, double current, std::function<void(std::optional<double>)> done)
{
    QList<AudioChoice> choices;
    for (const double speed : kSpeeds) {
        AudioChoice choice;
        // Exact comparison works here, as the value comes straight from kSpeeds and 1.0 has an
        // exact double.
        choice.text = speed == 1.0 ? QStringLiteral("Normal (1.0%1)").arg(QChar(0x00D7))
                                   : AudioPlaybackSession::speedLabel(speed);
        choice.value = speed;
        // The tolerance absorbs rounding in the current speed. The table's steps are 0.25 apart,
        // so at most one row is checked: 1.25 checks the third, while 1.1 checks none.
        choice.checked = std::abs(speed - current) < 0.01;
        choices.append(choice);
    }
    openSheetForResult(context, new AudioChoiceSheet(QStringLiteral("Playback speed"), choices),
                       &AudioChoiceSheet::chosen, std::move(done));
}

void showAudioSleepSheet(QWidget *context, bool timerRunning, std::function<void(std::optional<double>)> done)
{
    QList<AudioChoice> choices;
    for (const int minutes : kSleepMinutes) {
        AudioChoice choice;
        choice.text = QStringLiteral("%1 minutes").arg(minutes);
        choice.value = minutes;
        choices.append(choice);
    }
    if (timerRunning) {
        AudioChoice cancel;
        cancel.text = QStringLiteral("Cancel timer");
        // Zero is not among kSleepMinutes, so the callback can tell cancelling from a chosen time.
        // Keep it out of that table.
        cancel.value = 0;
        cancel.icon = Glyph::kClose;
        cancel.iconColor = AppColors::color(AppColors::kErrorRed);
        choices.append(cancel);
    }
    openSheetForResult(context, new AudioChoiceSheet(QStringLiteral("Sleep timer"), choices), &AudioChoiceSheet::chosen,
                       std::move(done));
}

} // namespace kiru

#include "moc_audio_choice_sheet.cpp"
