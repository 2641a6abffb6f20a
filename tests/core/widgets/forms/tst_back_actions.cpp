/*
 * Drives a real router with two branches, home and books, through a desktop navigation bar and
 * checks when leaving a form page asks a question. The fixture opens the form at /books/sell. Each
 * test then changes the title field, which marks the guard dirty through the tracker, and tries to
 * leave by a bar button, by appBack, by appPop or by the app bar's back button. The outcome is
 * read from the router's location and from whether the old page object still exists.
 */
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "core/navigation/app_router.h"
#include "core/platform/reader_window_mode.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/desktop/desktop_page_navigation.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_dirty_tracker.h"
#include "core/widgets/forms/form_test_window.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/routing/router_navigator.h"
#include "support/test_main.h"
#include "support/test_pages.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// A form page as features build them: the view wrapped in the guard, dirty
// while its one field holds text.
class FormPage : public QWidget {
public:
    FormPage()
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        title = new QLineEdit;
        title->setObjectName(QStringLiteral("title"));
        scope = new ConfirmPopScope(title);
        layout->addWidget(scope);
        tracker = FormDirtyTracker({title});
        // Runs on each text change, so the guard's flag follows the field both ways: typing sets
        // it and emptying the field clears it again. The scope is the context object, so the
        // connection ends with it.
        QObject::connect(title, &QLineEdit::textChanged, scope, [this] { scope->setDirty(tracker.isDirty()); });
    }

    ConfirmPopScope *scope = nullptr;
    QLineEdit *title = nullptr;
    FormDirtyTracker tracker;
};

// Members are destroyed in reverse order, so the bar goes before the router and the window mode it
// was given by reference and pointer. Keep this order when adding members.
struct Fixture {
    ReaderWindowMode mode{std::make_shared<AgreeingReaderHost>()};
    std::unique_ptr<AppRouter> router;
    std::unique_ptr<DesktopPageNavigation> bar;

    Fixture()
    {
        RouterConfig config;
        ShellBranch home;
        home.initialLocation = QStringLiteral("/home");
        home.routes = {{QStringLiteral("/home"), namedPage("home"), {}, {}}};
        ShellBranch books;
        books.initialLocation = QStringLiteral("/books");
        // The form is a child route of /books. That makes /books both the page under it and its
        // parent, so back and parent have the same target.
        books.routes = {{QStringLiteral("/books"),
                         namedPage("books"),
                         {{QStringLiteral("sell"), [](const RouteState &) { return new FormPage; }, {}, {}}},
                         {}}};
        config.branches = {home, books};
        router = std::make_unique<AppRouter>(config);
        bar = std::make_unique<DesktopPageNavigation>(
            *router, [view = router->view()](QWidget *) { return view; }, [] {}, nullptr, &mode);
        bar->resize(800, 600);
        bar->show();
        router->start();
        useRouterNavigation();
        router->go(QStringLiteral("/books/sell"));
        // Lets pending events run, so that form() finds the page when a test starts.
        QCoreApplication::processEvents();
    }
    ~Fixture()
    {
        // The app navigator is global and outlives this fixture, so it is cleared while the router
        // is still alive.
        setAppNavigator(nullptr);
        bar.reset();
    }

    // Null while another page is current. Tests ask again after a navigation, because a reload
    // builds a new page and an old pointer would dangle.
    FormPage *form() const { return dynamic_cast<FormPage *>(router->currentPage()); }
    void press(const char *button) const
    {
        QTest::mouseClick(bar->findChild<QToolButton *>(QLatin1String(button)), Qt::LeftButton);
    }
};

} // namespace

class TestBackActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppTheme::install(*qApp); }

    void everyBarActionAsksADirtyForm_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("afterDiscard");
        QTest::newRow("back") << "pageNavBack"
                              << "/books";
        QTest::newRow("parent") << "pageNavParent"
                                << "/books";
        QTest::newRow("reload") << "pageNavReload"
                                << "/books/sell";
    }

    void everyBarActionAsksADirtyForm()
    {
        QFETCH(QString, button);
        QFETCH(QString, afterDiscard);
        Fixture f;
        QVERIFY(f.form());
        f.form()->title->setText("Fikir");

        // The answer is arranged before the press that raises the question. The shared flag tells
        // waitUntilAnswered when it was given.
        const std::shared_ptr<bool> stayed = pressInLeaveDialog("stayButton");
        f.press(qPrintable(button));
        // "Stay" keeps the page: the question is answered and gone, then a
        // short moment for a wrong navigation.
        waitUntilAnswered(stayed);
        // The location is already right at this point, so a polling check would pass at once and
        // miss a late navigation.
        QTest::qWait(100);
        QCOMPARE(f.router->location(), QStringLiteral("/books/sell"));
        QCOMPARE(f.form()->title->text(), QStringLiteral("Fikir"));

        // A reload ends at the same location it began with, so only the death of the old page
        // object proves that something happened.
        const QPointer<QWidget> before(f.form());
        pressInLeaveDialog("confirmButton");
        f.press(qPrintable(button));
        // The page goes: popped, replaced by its parent, or built afresh.
        QTRY_VERIFY(before.isNull());
        QTRY_COMPARE(f.router->location(), afterDiscard);
        if (button == QLatin1String("pageNavReload")) {
            QTRY_VERIFY(f.form());
            QCOMPARE(f.form()->title->text(), QString());
        }
    }

    void aCleanFormIsLeftWithoutAsking()
    {
        Fixture f;
        // Three spaces do change the text, but the tracker counts blank text as clean, so no
        // question may come up.
        f.form()->title->setText("   ");
        f.press("pageNavBack");
        QTRY_COMPARE(f.router->location(), QStringLiteral("/books"));
        QVERIFY(!openDialog("leavePageDialog"));
    }

    void aFormThatPopsItselfIsNotAsked()
    {
        Fixture f;
        f.form()->title->setText("Saved title");
        // appPop leaves at once although the field holds text, unlike appBack. This is the way out
        // for a form that has just saved.
        appPop(f.form());
        QTRY_COMPARE(f.router->location(), QStringLiteral("/books"));
        QVERIFY(!openDialog("leavePageDialog"));
    }

    void backFromInsideThePageAsksToo()
    {
        Fixture f;
        f.form()->title->setText("Fikir");
        const std::shared_ptr<bool> stayed = pressInLeaveDialog("stayButton");
        // The starting point is the line edit, deep inside the page, so the guard has to be found
        // from there.
        appBack(f.form()->title);
        // "Stay" keeps the page: a short moment for a wrong navigation.
        waitUntilAnswered(stayed);
        QTest::qWait(100);
        QCOMPARE(f.router->location(), QStringLiteral("/books/sell"));
        pressInLeaveDialog("confirmButton");
        appBack(f.form()->title);
        QTRY_COMPARE(f.router->location(), QStringLiteral("/books"));

        // A clean page goes at once; the app bar's back takes the same path.
        f.router->go(QStringLiteral("/books/sell"));
        QCoreApplication::processEvents();
        // The form is clean here because the route was built again, so the click must reach /books
        // with nothing to answer it.
        KiruAppBar bar(QStringLiteral("Sell"), f.form());
        bar.setShowsBack(true);
        QTest::mouseClick(bar.backButton(), Qt::LeftButton);
        QTRY_COMPARE(f.router->location(), QStringLiteral("/books"));
    }
};

KIRU_TEST_MAIN(TestBackActions)
#include "tst_back_actions.moc"
