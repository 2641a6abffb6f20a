#pragma once

#include <QLabel>
#include <chrono>
#include <qcoro/qcorotimer.h>

#include "core/navigation/app_route.h"
#include "core/navigation/page_leave_guard.h"
#include "core/platform/reader_window_mode.h"

namespace kiru::test {

// A page builder for router tests: a label named (objectName and text) after
// the page, followed by the location it was built for.
inline PageBuilder namedPage(const QString &name)
{
    return [name](const RouteState &state) -> QWidget * {
        auto *label = new QLabel(name + QLatin1Char(' ') + state.fullLocation());
        label->setObjectName(name);
        label->setTextFormat(Qt::PlainText);
        return label;
    };
}

// A form that answers the leave question as told (after a while, when
// `answerAfterMs` is set), counting the questions.
class GuardedPage : public QLabel, public PageLeaveGuard {
public:
    bool allow = false;
    int asked = 0;
    int answerAfterMs = 0;
    bool shownWhenAsked = false; // on screen at the last question
    QCoro::Task<bool> canLeave() override
    {
        ++asked;
        shownWhenAsked = isVisibleTo(window());
        if (answerAfterMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(answerAfterMs));
        co_return allow;
    }
};

// A reading-window host that always does as asked, at once.
class AgreeingReaderHost : public ReaderWindowHost {
public:
    QCoro::Task<bool> setFullScreen(bool) override { co_return true; }
};

} // namespace kiru::test
