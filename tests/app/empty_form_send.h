#pragma once

// Sends a page's form empty from the keyboard, as a user who skipped it
// would, and checks where a refusal leads: the route walk and the walk of
// pages opened from inside share it.

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "core/widgets/forms/form_field_label.h"
#include "core/widgets/snack_bar.h"

namespace kiru::test {

// The button that sends the page's form, if one is on show: the form kit's
// submit bar, or a form's own (sign-in, account, order forms).
inline QWidget *shownSubmit(QWidget *page)
{
    for (const char *name : {"submitButton", "emailSignInButton", "createAccountSubmit", "saveProfileButton",
                             "orderSubmit", "presalePlaceOrder"}) {
        for (QWidget *button : page->findChildren<QWidget *>(QString::fromLatin1(name))) {
            if (button->isVisible() && button->isEnabled())
                return button;
        }
    }
    return nullptr;
}

// Some of the widget shows in every scroll area around it.
inline bool inSight(QWidget *widget)
{
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(parent);
        if (!area || !area->viewport()->isAncestorOf(widget))
            continue;
        const QRect placed(widget->mapTo(area->viewport(), QPoint()), widget->size());
        if (!area->viewport()->rect().intersects(placed))
            return false;
    }
    return true;
}

inline QString describeControl(QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
             QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name));
}

// Scrolls the page's form to its end and presses its submit with Space.
// When the form refuses, the first field showing why (in reading order)
// must come into view with the focus; a refusal must never be told in the
// snack bar alone while nothing was sent (`changesSent` counts the requests
// that are not reads).
inline void sendEmptyForm(QWidget *window, QWidget *page, const std::function<qsizetype()> &changesSent)
{
    QWidget *submit = shownSubmit(page);
    QVERIFY(submit);
    for (QAbstractScrollArea *area : page->findChildren<QAbstractScrollArea *>()) {
        if (area->isVisible())
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }
    const qsizetype sentBefore = changesSent();
    submit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(submit, Qt::Key_Space);
    const auto refusedFields = [window] {
        QList<QWidget *> refused;
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (showsFieldError(widget) && widget->isVisible())
                refused << widget;
        }
        return refused;
    };
    // Refused at once, or sent: either shows within a moment.
    QTRY_VERIFY(!refusedFields().isEmpty() || changesSent() > sentBefore || !currentSnackBarText(window).isEmpty());
    QCoreApplication::processEvents();
    QList<QWidget *> refused = refusedFields();
    if (refused.isEmpty()) {
        QVERIFY2(changesSent() > sentBefore,
                 qPrintable(QStringLiteral("refused outside the form kit: \"%1\"").arg(currentSnackBarText(window))));
        return;
    }
    std::sort(refused.begin(), refused.end(), [window](QWidget *a, QWidget *b) {
        const QPoint pa = a->mapTo(window, QPoint());
        const QPoint pb = b->mapTo(window, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QWidget *first = refused.first();
    QTRY_VERIFY2(QApplication::focusWidget() &&
                     (QApplication::focusWidget() == first || first->isAncestorOf(QApplication::focusWidget())),
                 qPrintable(QStringLiteral("the focus is on %1, the first refused field is %2")
                                .arg(describeControl(QApplication::focusWidget()), describeControl(first))));
    QTRY_VERIFY2(inSight(first), qPrintable(describeControl(first) + QStringLiteral(" is out of sight")));
}

} // namespace kiru::test
