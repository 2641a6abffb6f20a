#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/widgets/focus_return.h"

class QVariantAnimation;

namespace kiru {

// A panel raised from the bottom of the window over a dimmed backdrop. It is
// modal to the window: clicking the backdrop or pressing Escape dismisses
// it. It takes the focus while open (its first control) and hands it back
// as FocusReturn says; screen readers know it as a dialog named
// after the panel's accessible name. The panel may take up to the window's height less a top margin, and is
// at most 640 wide, centred.
class ModalBottomSheet : public QWidget {
    Q_OBJECT
public:
    // Opens a sheet holding `panel` over the window of `context`.
    static ModalBottomSheet *open(QWidget *context, QWidget *panel);

    QWidget *panel() const { return m_panel; }
    // Closes the sheet; `dismissed` is emitted when it was not accepted.
    void close(bool accepted);

Q_SIGNALS:
    void dismissed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tab and Backtab cycle inside the sheet while it is open.
    bool focusNextPrevChild(bool next) override;

private:
    ModalBottomSheet(QWidget *window, QWidget *panel);
    void place();

    QPointer<QWidget> m_window;
    FocusReturn m_return;
    QWidget *m_panel;
    QVariantAnimation *m_slide;
    qreal m_shown = 0;
    bool m_closing = false;
};

// Opens `panel` as a sheet that closes with the value of the panel's
// `result` signal and hands it to `done`; a dismissal (a click beside the
// panel, Escape, or close(false)) hands nothing. `done` runs once.
template <typename Panel, typename T>
ModalBottomSheet *openSheetForResult(QWidget *context, Panel *panel, void (Panel::*result)(const T &),
                                     std::function<void(std::optional<T>)> done)
{
    ModalBottomSheet *sheet = ModalBottomSheet::open(context, panel);
    auto finished = std::make_shared<bool>(false);
    auto finish = [finished, done = std::move(done)](std::optional<T> value) {
        if (std::exchange(*finished, true))
            return;
        if (done)
            done(std::move(value));
    };
    QObject::connect(panel, result, sheet, [sheet, finish](const T &value) {
        finish(value);
        sheet->close(true);
    });
    QObject::connect(sheet, &ModalBottomSheet::dismissed, sheet, [finish] { finish(std::nullopt); });
    return sheet;
}

} // namespace kiru
