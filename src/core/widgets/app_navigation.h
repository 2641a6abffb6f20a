#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <qcoro/qcorotask.h>

class QWidget;

namespace kiru {

// How the kit's views move between pages. The root view installs the router
// behind it; until then (and in tests) whoever sets a navigator receives the
// requests. `go` replaces the current location for the user (a page it would
// take away with unsaved changes asks first), `leaveTo` replaces it at once
// (a page that leaves after its own finished work: a sign-in, a save),
// `push` stacks a location over the current page, `pushPage` stacks a
// ready-built page (the page is handed over), `pop` leaves the top page at
// once (a page that pops itself after a save) and hands its result to
// whoever pushed it for one, `back` is the user's back action from inside a
// page (its app bar's back button): the page's leave guard is asked first,
// and the page gives no result.
class AppNavigator {
public:
    virtual ~AppNavigator() = default;
    virtual void go(QWidget *from, const QString &location) = 0;
    virtual void leaveTo(QWidget *from, const QString &location) { go(from, location); }
    virtual void push(QWidget *from, const QString &location) = 0;
    // The page of `from` gives way to the location's page at once, the pages
    // below it stay (a page that only forwards). Navigators that cannot
    // replace leave to the location.
    virtual void replace(QWidget *from, const QString &location) { leaveTo(from, location); }
    virtual void pushPage(QWidget *from, QWidget *page) = 0;
    // Like pushPage; finishes with what the page is popped with (nothing
    // when it goes another way). Navigators that cannot tell push it and
    // finish with nothing at once.
    virtual QCoro::Task<QVariant> pushPageForResult(QWidget *from, QWidget *page);
    virtual void pop(QWidget *from, const QVariant &result = {}) = 0;
    // Asks the guard around `from` (or, without one, the first guard in its
    // window), then pops.
    virtual QCoro::Task<> back(QWidget *from);
    // Whether every page may go (the user logs out): each leave guard in the
    // window of `from` is asked in turn.
    virtual QCoro::Task<bool> confirmLeaveAll(QWidget *from);
};

void setAppNavigator(std::shared_ptr<AppNavigator> navigator);
AppNavigator *appNavigator();

// Shortcuts that do nothing (and drop a pushed page) when no navigator is set.
void appGo(QWidget *from, const QString &location);
void appLeaveTo(QWidget *from, const QString &location);
void appPush(QWidget *from, const QString &location);
void appReplace(QWidget *from, const QString &location);
void appPushPage(QWidget *from, QWidget *page);
// Finishes with the pushed page's result; nothing without a navigator.
QCoro::Task<QVariant> appPushPageForResult(QWidget *from, QWidget *page);
void appPop(QWidget *from, const QVariant &result = {});
void appBack(QWidget *from);
// Yes at once without a navigator.
QCoro::Task<bool> appConfirmLeaveAll(QWidget *from);

} // namespace kiru
