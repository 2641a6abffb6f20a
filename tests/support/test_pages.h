#pragma once

#include <QLabel>

#include "core/navigation/app_route.h"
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

// A reading-window host that always does as asked, at once.
class AgreeingReaderHost : public ReaderWindowHost {
public:
    QCoro::Task<bool> setFullScreen(bool) override { co_return true; }
};

} // namespace kiru::test
