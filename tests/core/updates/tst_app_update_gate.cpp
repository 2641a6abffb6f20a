/*
 * Drives the update gate inside a real window, with a fake web service, a launcher that records
 * addresses and a settings file per test. A test first prepares the service's reply, the stored
 * policy and the limits, then calls makeGate, because the gate starts checking as soon as it is
 * built. From there the result is read from the widgets on screen, the gate's own state and the
 * recorded openings. Checks finish asynchronously, so most results are awaited with the QTRY
 * macros or by running a task to its end.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "core/platform/reader_window_mode.h"
#include "core/theme/app_theme.h"
#include "core/updates/app_update_gate.h"
#include "core/updates/app_update_service.h"
#include "core/widgets/snack_bar.h"
#include "support/fake_web_service.h"
#include "support/paint_watch.h"
#include "support/recording_url_launcher.h"
#include "support/snapshot.h"
#include "support/task_runner.h"
#include "support/test_main.h"
#include "support/test_pages.h"

using namespace kiru;
using namespace kiru::test;
using namespace std::chrono_literals;

namespace {

const QString kVersionPath = QStringLiteral("/api/app-version.php");

// Builds the service's reply with only the build and the store address open to change. min_build
// stays at 1, below the installed build 5, so a latest_build of 12 is what makes the update
// required, while 5 counts as up to date.
QJsonObject versionReply(int latestBuild, const QString &storeUrl = "https://kirubooks.com/download/windows")
{
    return QJsonObject{{"success", true},
                       {"windows", QJsonObject{{"latest_version", "1.4.0"},
                                               {"latest_build", latestBuild},
                                               {"min_build", 1},
                                               {"store_url", storeUrl},
                                               {"message", "Please install the new version."}}}};
}

} // namespace

class TestAppUpdateGate : public QObject {
    Q_OBJECT

private:
    // Every test has its own settings file, so no stored policy leaks.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Shared with the service that the gate creates, so a policy written here before makeGate is
    // what that service finds.
    std::shared_ptr<QSettings> m_store;
    std::unique_ptr<FakeWebService> m_service;
    std::shared_ptr<RecordingUrlLauncher> m_launcher;
    // The gate gets only a plain pointer to this, so it has to outlive the window that holds the
    // gate.
    std::unique_ptr<ReaderWindowMode> m_readerMode;
    std::unique_ptr<QWidget> m_window;
    // Replaced by each makeGate call and not deleted here. It must not be used after cleanup,
    // before a new gate is made.
    QWidget *m_content = nullptr;
    // Counts the onUpdate calls, including those that end in an exception.
    int m_reported = 0;
    // How long the service waits for one request. makeGate copies it, so a test must change it
    // before that call. The default is below the gate's own limit of 2 s, so normally the service
    // gives up first.
    std::chrono::milliseconds m_requestLimit = 1500ms;

    // Builds the gate around a fresh content label and shows it in a new window. An empty base
    // means the fake service's address. The returned gate is owned by the window through its
    // layout, so callers must not delete it, and a second call destroys the first gate.
    AppUpdateGate *makeGate(const QUrl &base = {}, int installedBuild = 5)
    {
        const QUrl url = base.isEmpty() ? m_service->url() : base;
        AppUpdateGateOptions options;
        // Members cannot be captured by value, so the store and the limit are copied to locals
        // first. The factory then holds its own share of the store and does not depend on this
        // object.
        std::shared_ptr<QSettings> store = m_store;
        const std::chrono::milliseconds requestLimit = m_requestLimit;
        options.makeService = [url, store, installedBuild, requestLimit] {
            AppUpdateService::Options serviceOptions;
            serviceOptions.baseUrl = url;
            serviceOptions.store = store;
            serviceOptions.installed = [installedBuild] {
                return PackageInfo{"1.0.0", QString::number(installedBuild)};
            };
            serviceOptions.requestLimit = requestLimit;
            return std::make_shared<AppUpdateService>(std::move(serviceOptions));
        };
        options.onUpdate = [this](AppUpdateInfo) -> QCoro::Task<> {
            // Counted before the throw, so the tests can tell a callback that ran and failed from
            // one that was not called.
            ++m_reported;
            throw std::runtime_error("the callback's failure is ignored");
            // Not reached, but it makes the lambda a coroutine. The exception then travels through
            // the returned task instead of leaving the call directly.
            co_return;
        };
        options.launcher = m_launcher;
        options.readerMode = m_readerMode.get();
        // Fixed, so that the outcome does not hang on whether the desktop gives the test window
        // the focus.
        options.isAppActive = [] { return true; };
        options.checkLimit = 2s;
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_content = new QLabel("the pages");
        auto *gate = new AppUpdateGate(m_content, std::move(options));
        layout->addWidget(gate);
        m_window->resize(900, 700);
        m_window->show();
        return gate;
    }

    // A missing label and a hidden one both give an empty string. Comparing with QString()
    // therefore asks that nothing be readable there, not that the label exist.
    QString visibleText(const char *name) const
    {
        auto *label = m_window->findChild<QLabel *>(name);
        return label && label->isVisible() ? label->text() : QString();
    }
    QPushButton *button(const char *name) const { return m_window->findChild<QPushButton *>(name); }
    // The content is on screen: shown, and the checking page no longer over it.
    bool contentShown() const
    {
        auto *checking = m_window->findChild<QWidget *>("updateCheckingPage");
        // A checking page that cannot be found counts as content not shown, so a changed object
        // name fails the tests instead of passing them unnoticed.
        return m_content->isVisible() && checking && !checking->isVisible();
    }

    // Must run before makeGate. The version 1.3.0 differs on purpose from the 1.4.0 of
    // versionReply, so the card's text tells which of the two it came from.
    void storeRequiredPolicy(int latestBuild)
    {
        AppUpdateInfo info;
        info.latestVersion = "1.3.0";
        info.latestBuild = latestBuild;
        info.storeUrl = "https://kirubooks.com/download/windows";
        m_store->setValue("mandatory_windows_update_policy", QString::fromUtf8(info.policyJson()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
            AppTheme::install(*app);
    }
    // Runs before each test and gives it new collaborators. The counter and the request limit are
    // plain members that would otherwise carry over from the test before.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_store = std::make_shared<QSettings>(m_folder->filePath("settings.ini"), QSettings::IniFormat);
        m_service = std::make_unique<FakeWebService>();
        m_launcher = std::make_shared<RecordingUrlLauncher>();
        m_readerMode = std::make_unique<ReaderWindowMode>(std::make_shared<AgreeingReaderHost>());
        m_reported = 0;
        m_requestLimit = 1500ms;
    }
    void cleanup()
    {
        // The window goes first because its gate uses the reader mode and talks to the service.
        // The store is let go before the folder that holds its file is removed.
        m_window.reset();
        m_service.reset();
        m_store.reset();
        m_folder.reset();
    }

    void upToDateShowsTheContentAndAManualCheckSaysSo()
    {
        m_service->reply(kVersionPath, versionReply(5));
        AppUpdateGate *gate = makeGate();
        // No waiting here: the check must already be running when the gate has just been built.
        QVERIFY(gate->isChecking());
        QCOMPARE(visibleText("updateCheckingText"), QString("Checking for updates…"));
        QTRY_VERIFY(contentShown());
        QVERIFY(!gate->pending());
        // The callback is told about an up-to-date version too, and the exception it throws did
        // not keep the content from showing.
        QCOMPARE(m_reported, 1);

        // The argument marks a check asked for by the user, which answers in a snack bar even when
        // there is nothing to install.
        runTask(gate->check(true));
        QCOMPARE(currentSnackBarText(gate), QString("You are up to date (v1.0.0)."));
        QVERIFY(m_launcher->opened.isEmpty());
    }

    // While the check runs the content lies under the checking page: laid
    // out, but neither painted nor reachable by the keyboard.
    void theContentWaitsUnderTheCheckingPage()
    {
        m_service->on(kVersionPath, [](const HttpRequest &) {
            HttpReply reply = HttpReply::json(versionReply(5));
            // One second leaves room for the 100 ms wait and the checks below, yet stays within
            // the 1.5 s request limit, so the check still succeeds.
            reply.delayMs = 1000;
            return reply;
        });
        AppUpdateGate *gate = makeGate();
        auto *field = new QLineEdit(m_content);
        // Away from its spinner, the checking page is painted once: the page
        // under it being shown, laid out and fed does not paint it again.
        auto *checking = m_window->findChild<QWidget *>("updateCheckingPage");
        int topEdgePaints = 0;
        PaintWatch topEdge(checking, [&](QWidget *, const QPaintEvent &event) {
            if (event.region().intersects(QRect(0, 0, 900, 10)))
                ++topEdgePaints;
        });
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        int paintsWhileChecking = 0;
        int paints = 0;
        // This watch covers the whole application, so paints outside the content and its children
        // are filtered out.
        PaintWatch watch(qApp, [&](QWidget *widget, const QPaintEvent &) {
            if (widget != m_content && !m_content->isAncestorOf(widget))
                return;
            ++paints;
            if (gate->isChecking())
                ++paintsWhileChecking;
        });
        QTRY_VERIFY(m_content->isVisible() && m_content->width() > 0);
        field->setText("typed while covered");
        field->setGeometry(20, 20, 300, 40); // a layout moving it
        QTest::qWait(100);
        QVERIFY(gate->isChecking());
        QCOMPARE(topEdgePaints, 1);
        field->setFocus();
        QVERIFY(!field->hasFocus());
        QTRY_VERIFY(contentShown());
        // A paint has to be seen first. Otherwise the zero below would also hold if the watch
        // noticed nothing at all.
        QTRY_VERIFY(paints > 0);
        QCOMPARE(paintsWhileChecking, 0);
        field->setFocus();
        QVERIFY(field->hasFocus());
    }

    void requiredBuildShowsTheCardAndOpensTheDownloadOncePerTarget()
    {
        m_service->reply(kVersionPath, versionReply(12));
        AppUpdateGate *gate = makeGate();
        // The first opening needs no click. The count then stays at 1 for a recheck of build 12,
        // rises to 2 with the button and to 3 when build 13 is announced.
        QTRY_COMPARE(m_launcher->opened.size(), 1);
        QCOMPARE(m_launcher->opened[0], QUrl("https://kirubooks.com/download/windows"));
        QVERIFY(!m_content->isVisible());
        QCOMPARE(visibleText("updateRequiredTitle"), QString("Update required"));
        QCOMPARE(visibleText("updateRequiredMessage"), QString("Please install the new version."));
        QCOMPARE(visibleText("updateRequiredVersions"),
                 QString("Installed v1.0.0 (build 5) · Latest v1.4.0 (build 12)"));
        QCOMPARE(visibleText("updateRequiredError"), QString());
        saveSnapshot(m_window.get(), "update_required");

        runTask(gate->check());
        // The same target must not open again: a short moment for a wrong opening.
        QTest::qWait(50);
        QCOMPARE(m_launcher->opened.size(), 1); // same target: the button is needed

        QTest::mouseClick(button("updateNowButton"), Qt::LeftButton);
        QTRY_COMPARE(m_launcher->opened.size(), 2);

        m_service->reply(kVersionPath, versionReply(13));
        runTask(gate->check());
        QTRY_COMPARE(m_launcher->opened.size(), 3); // a newly announced build opens again
    }

    void storedRequiredPolicyBlocksAtOnceWithoutNetwork()
    {
        storeRequiredPolicy(20);
        // The service answers too late for the gate's limit on a check.
        m_requestLimit = 5s;
        m_service->on(kVersionPath, [](const HttpRequest &) {
            HttpReply reply = HttpReply::json(versionReply(20));
            reply.delayMs = 4000;
            return reply;
        });
        AppUpdateGate *gate = makeGate();
        QTRY_VERIFY(gate->pending().has_value());
        QVERIFY(gate->isCheckInFlight()); // shown before the network answered
        // Version 1.3.0 can only come from the stored policy, since the service would have said
        // 1.4.0.
        QCOMPARE(visibleText("updateRequiredVersions"),
                 QString("Installed v1.0.0 (build 5) · Latest v1.3.0 (build 20)"));
        QTRY_COMPARE(m_launcher->opened.size(), 1);
        // The failed recheck adds its message but does not lift the block. The longer timeout
        // covers the 2 s the gate waits.
        QTRY_COMPARE_WITH_TIMEOUT(visibleText("updateRequiredError"),
                                  QString("Could not recheck the version. Update the app, then try again."), 5000);
        QVERIFY(!m_content->isVisible());
    }

    void failedCheckWithoutPolicyShowsTheContent_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::newRow("no network") << false;
        // The service answers and build 12 is newer than 5, but the plain http address makes the
        // reply count as a failed check.
        QTest::newRow("http store address ignored") << true;
    }
    void failedCheckWithoutPolicyShowsTheContent()
    {
        QFETCH(bool, reachable);
        m_service->reply(kVersionPath, versionReply(12, "http://kirubooks.com/download/windows"));
        AppUpdateGate *gate = makeGate(reachable ? QUrl() : closedPortUrl());
        QTRY_VERIFY(contentShown());
        QVERIFY(!gate->pending());
        // A failed automatic check stays silent. Only the manual one further down tells the user.
        QCOMPARE(gate->errorText(), QString());
        QVERIFY(m_launcher->opened.isEmpty());

        runTask(gate->check(true));
        QCOMPARE(currentSnackBarText(gate), QString("Could not check for updates. Check your connection and retry."));
        QVERIFY(contentShown());
    }

    void browserThatDoesNotOpenLeavesTheButtonToRetry()
    {
        // Set before the gate exists, because the first opening follows the check without a click.
        m_launcher->accept = false;
        m_service->reply(kVersionPath, versionReply(12));
        AppUpdateGate *gate = makeGate();
        QTRY_COMPARE(visibleText("updateRequiredError"),
                     QString("Could not open the update. Check your connection and tap Update now to retry."));
        // A failed opening must also end the busy state, or the button could not be used to retry.
        QVERIFY(!gate->isOpening());
        QVERIFY(button("updateNowButton")->isEnabled());
        QCOMPARE(button("updateNowButton")->text(), QString("Update now"));
    }

    void recheckWhileACheckRunsDoesNothing()
    {
        m_service->reply(kVersionPath, versionReply(12));
        AppUpdateGate *gate = makeGate();
        QTRY_COMPARE(m_launcher->opened.size(), 1);
        // Taken after the first check has been answered, so the comparison at the end counts only
        // what follows.
        const int before = m_service->requestsTo(kVersionPath).size();
        m_service->on(kVersionPath, [](const HttpRequest &) {
            HttpReply reply = HttpReply::json(versionReply(12));
            // The delay keeps the check running while the button is clicked.
            reply.delayMs = 300;
            return reply;
        });
        // A QCoro task starts running when it is called, not when it is awaited, so this check is
        // under way before the click. One extra request in total means that the click sent none.
        QCoro::Task<> running = gate->check();
        QTest::mouseClick(button("recheckUpdateButton"), Qt::LeftButton);
        runTask(std::move(running));
        QCOMPARE(m_service->requestsTo(kVersionPath).size(), before + 1);
    }

    void requiredUpdateLeavesFullScreenReading()
    {
        // Full screen is entered before the gate is built, so that the gate finds it on when the
        // update turns out to be required.
        runTask(m_readerMode->setFullScreen(true));
        QVERIFY(m_readerMode->fullScreen());
        m_service->reply(kVersionPath, versionReply(12));
        AppUpdateGate *gate = makeGate();
        QTRY_VERIFY(gate->pending().has_value());
        // Checked without retrying: full screen must be gone by the time the pending update is
        // seen.
        QVERIFY(!m_readerMode->fullScreen());
    }

    void manualCheckWithoutAGateSaysWhereChecksLive()
    {
        QWidget window;
        window.show();
        // This window holds no gate, so the manual check has nothing to ask and falls back to a
        // message.
        runTask(runManualUpdateCheck(&window));
        QCOMPARE(currentSnackBarText(&window), QString("Update checks are available in the Android app."));
    }
};

KIRU_TEST_MAIN(TestAppUpdateGate)
#include "tst_app_update_gate.moc"
