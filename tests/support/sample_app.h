#pragma once

// The whole app on the local sample web service in this process (tests that
// link kiru_app, kiru_test_container and kiru_sample_service), signed in as
// its sample account or as a guest: the lists hold what a user finds there.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/kiru_books_app.h"
#include "core/navigation/app_router.h"
#include "core/widgets/feedback/loading_view.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "support/sample_service_fixture.h"
#include "support/test_container.h"

namespace kiru::test {

struct SampleApp {
    explicit SampleApp(bool signedIn = true, const QString &location = QStringLiteral("/home"))
    {
        container = std::make_unique<TestContainer>(sample.url());
        if (signedIn) {
            const sample::SampleStore::Account *account =
                sample.store.accountByEmail(QString::fromLatin1(sample::SampleStore::kSampleEmail));
            container->storeToken(sample.store.issueToken(account->id), account->id);
        }
        app = std::make_unique<KiruBooksApp>(container->locator, nullptr, location);
        app->resize(1280, 800);
        app->show();
        if (signedIn) {
            const auto auth = container->get<AuthBloc>();
            [&] { QTRY_COMPARE_WITH_TIMEOUT(auth->state().status, AuthStatus::Authenticated, 20'000); }();
        }
        activate();
        settle();
    }

    AppRouter &router() const { return app->router(); }

    // Gives the window the activation that keyboard focus needs (the
    // offscreen platform may take it away while a page loads).
    bool activate() const
    {
        app->activateWindow();
        return QTest::qWaitForWindowActive(app.get());
    }

    bool busy() const
    {
        const QList<LoadingView *> loading = app->findChildren<LoadingView *>();
        return std::any_of(loading.begin(), loading.end(), [](LoadingView *view) { return view->isVisible(); });
    }

    // The page on top is shown and has loaded.
    void settle() const
    {
        QTRY_VERIFY(router().currentPage() && router().currentPage()->isVisible());
        QTRY_VERIFY(!busy());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }

    void settleAt(const QString &location) const
    {
        router().go(location);
        settle();
    }

    // The widget of that name on show, in the window or in a dialog over it.
    template <typename Widget = QWidget> Widget *shown(const QString &name) const
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            if (auto *itself = qobject_cast<Widget *>(window); itself && window->objectName() == name)
                return itself;
            for (Widget *widget : window->findChildren<Widget *>(name)) {
                if (widget->isVisible())
                    return widget;
            }
        }
        return nullptr;
    }

    // Waits for the shown control of that name and presses it from the
    // keyboard (with the focus on it first, as Tab would put it).
    void press(const QString &name, Qt::Key key) const
    {
        QWidget *control = nullptr;
        QTRY_VERIFY2((control = shown(name)) != nullptr, qPrintable(name));
        activate();
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, key);
    }

    // Types into the shown field of that name, as from the keyboard.
    void type(const QString &field, const QString &text) const
    {
        QWidget *holder = nullptr;
        QTRY_VERIFY2((holder = shown(field)) != nullptr, qPrintable(field));
        auto *line = holder->findChild<QLineEdit *>();
        QWidget *editor = line ? static_cast<QWidget *>(line) : holder->findChild<QPlainTextEdit *>();
        QVERIFY(editor);
        editor->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(editor, text);
    }

    SampleService sample;
    std::unique_ptr<TestContainer> container;
    std::unique_ptr<KiruBooksApp> app;
};

} // namespace kiru::test
