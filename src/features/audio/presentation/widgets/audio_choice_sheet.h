#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/widgets/sheet_panel.h"

namespace kiru {

// One entry of a player sheet: its text, the value it closes the sheet
// with, a check mark, and an optional leading icon in its colour.
struct AudioChoice {
    QString text;
    double value = 0;
    bool checked = false;
    std::optional<char16_t> icon;
    QColor iconColor;
};

// A bottom sheet panel with a bold heading and one row per choice; a row
// closes it with the choice's value.
class AudioChoiceSheet : public SheetPanel {
    Q_OBJECT
public:
    AudioChoiceSheet(const QString &heading, const QList<AudioChoice> &choices, QWidget *parent = nullptr);

Q_SIGNALS:
    void chosen(const double &value);
};

// "Playback speed": 0.75× to 2.0×, the current speed checked.
void showAudioSpeedSheet(QWidget *context, double current, std::function<void(std::optional<double>)> done);
// "Sleep timer": 10 to 60 minutes, and "Cancel timer" (0) while one runs.
void showAudioSleepSheet(QWidget *context, bool timerRunning, std::function<void(std::optional<double>)> done);

} // namespace kiru
