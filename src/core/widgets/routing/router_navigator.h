#pragma once

#include <memory>

#include "core/widgets/app_navigation.h"

namespace kiru {

class PageCompletion;

// The kit's navigation on the app router: each request goes to the router
// whose pages hold the asking widget. A ready-built page is stacked on the
// navigator that holds the asking widget, above its page, and keeps that
// page's location (like a page the router pushed); Back removes it.
class RouterNavigator : public AppNavigator {
public:
    // Asks the leave guards of the pages it takes away first
    // (AppRouter::goAsking).
    void go(QWidget *from, const QString &location) override;
    void leaveTo(QWidget *from, const QString &location) override;
    void push(QWidget *from, const QString &location) override;
    // Only while the page holding `from` is the one on show.
    void replace(QWidget *from, const QString &location) override;
    void pushPage(QWidget *from, QWidget *page) override;
    QCoro::Task<QVariant> pushPageForResult(QWidget *from, QWidget *page) override;
    void pop(QWidget *from, const QVariant &result = {}) override;
    // Asks the guard of the page that holds `from`, then pops that page if
    // it is still the top one.
    QCoro::Task<> back(QWidget *from) override;
    // Every page of the router that holds `from` (AppRouter::confirmLeaveAll).
    QCoro::Task<bool> confirmLeaveAll(QWidget *from) override;

private:
    std::shared_ptr<PageCompletion> stackPage(QWidget *from, QWidget *page);
};

// Installs the router navigator for the kit's views (the root view calls it).
void useRouterNavigation();

} // namespace kiru
