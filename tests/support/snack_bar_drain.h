#pragma once

#include <QStringList>
#include <QtTest>

#include "core/widgets/snack_bar.h"

namespace kiru::test {

// The snack bars of the window in the order they show, each with its tone
// ("green: ", "red: " or "plain: " before the text); each is taken off the
// screen so the next one shows.
inline QStringList drainSnackBars(QWidget *context)
{
    QStringList shown;
    for (int i = 0; i < 5; ++i) {
        const QString text = currentSnackBarText(context);
        if (text.isEmpty())
            break;
        const SnackBarTone tone = currentSnackBarTone(context);
        shown.append((tone == SnackBarTone::success ? QStringLiteral("green: ")
                      : tone == SnackBarTone::error ? QStringLiteral("red: ")
                                                    : QStringLiteral("plain: ")) +
                     text);
        hideCurrentSnackBar(context);
        // The next one shows on the next turn of the event loop.
        QTest::qWait(20);
    }
    return shown;
}

} // namespace kiru::test
