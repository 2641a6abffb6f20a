/*
 * Tests the cover picture picker against a fake system picker whose answer each test sets in
 * advance. A pick goes through addPictures(), which asks the fake, adds the chosen paths up to the
 * limit and reports the new list through onChanged into m_changes. The tests compare that record
 * with the paths and tiles of the widget. The window, the fake and the record are shared members,
 * renewed or cleared around each test.
 */
#include <QLabel>
#include <QtTest>

#include "core/theme/app_theme.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/form_test_window.h"
#include "support/fake_pickers.h"
#include "support/snapshot.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

class TestCoverImagePicker : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    // Shared with the widget under test, so the fake and its recorded requests outlive a picker
    // that is destroyed in the middle of a pick.
    std::shared_ptr<FakeImagePicker> m_picker;
    Fixtures m_fixtures;
    QList<QStringList> m_changes;

    // Names are the prefix and the index, so pictures(2, "new") gives new0.png and new1.png. Tests
    // call it again with the same arguments to name the paths they expect.
    QStringList pictures(int count, const QString &prefix = "p")
    {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths.append(m_fixtures.image(QStringLiteral("%1%2.png").arg(prefix).arg(i)));
        return paths;
    }

    CoverImagePicker *build(QStringList initial, int maxImages, QString catalogCover = {})
    {
        CoverImagePickerOptions options;
        options.initialPaths = initial;
        options.onChanged = [this](const QStringList &paths) { m_changes.append(paths); };
        options.maxImages = maxImages;
        options.label = "Cover photos";
        options.help = "Add at least one cover photo for your listing.";
        options.catalogCoverUrl = catalogCover;
        options.picker = m_picker;
        return showInWindow(m_window, new CoverImagePicker(options), {480, 300});
    }

    // A tile may hold several corner tags; one with the exact text is enough.
    static bool hasTag(QWidget *tile, const QString &text)
    {
        const QList<QLabel *> labels = tile->findChildren<QLabel *>("cornerTag");
        return std::any_of(labels.cbegin(), labels.cend(), [&](QLabel *l) { return l->text() == text; });
    }

private Q_SLOTS:
    void initTestCase() { AppTheme::install(*qApp); }
    // A new fake starts with no requests and no delay, so counts such as requests.size() refer to
    // the current test alone.
    void init()
    {
        m_picker = std::make_shared<FakeImagePicker>();
        m_changes.clear();
    }
    void cleanup() { m_window.reset(); }

    void severalPicksFillOnlyTheRoomLeft()
    {
        CoverImagePicker *picker = build(pictures(3), 5);
        m_picker->answer(pictures(4, "new"));
        QVERIFY(runTask(picker->addPictures()).finished);
        QCOMPARE(m_picker->requests.size(), 1);
        QVERIFY(m_picker->requests[0].multiple);
        QCOMPARE(m_picker->requests[0].options.quality, 85);
        // Three of five places are taken, so of the four pictures chosen only new0 and new1 are
        // kept, in the order given. The list is reported once, not once per picture.
        QCOMPARE(picker->paths(), pictures(3) + pictures(2, "new"));
        QCOMPARE(m_changes, QList<QStringList>{picker->paths()});
        QVERIFY(!picker->showsAddTile());
        QCOMPARE(picker->pictureTiles().size(), 5);
        saveSnapshot(m_window.get(), "cover_image_picker_full");
    }

    void oneFreeSlotAsksForOnePicture()
    {
        CoverImagePicker *picker = build(pictures(4), 5);
        m_picker->answer(pictures(1, "one"));
        runTask(picker->addPictures());
        // With four of five places taken only one is free, so the system picker is opened for a
        // single picture.
        QVERIFY(!m_picker->requests[0].multiple);
        QCOMPARE(picker->paths().size(), 5);
    }

    void cancellingChangesNothing()
    {
        CoverImagePicker *picker = build(pictures(1), 5);
        // An empty answer stands for a cancelled pick. It must not be reported as a change.
        m_picker->answer({});
        runTask(picker->addPictures());
        QCOMPARE(picker->paths().size(), 1);
        QVERIFY(m_changes.isEmpty());
    }

    void removingTheCoverPromotesTheNext()
    {
        CoverImagePicker *picker = build(pictures(3), 5);
        QVERIFY(hasTag(picker->pictureTiles().at(0), "Cover"));
        auto *remove = picker->pictureTiles().at(0)->findChild<QWidget *>("removePicture");
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(picker->paths(), pictures(3).mid(1));
        QCOMPARE(m_changes.size(), 1);
        // The list of paths is right at once, but the tile may disappear a little later, so its
        // count is polled. The "Cover" tag belongs to whichever tile is first.
        QTRY_COMPARE(picker->pictureTiles().size(), 2);
        QVERIFY(hasTag(picker->pictureTiles().at(0), "Cover"));
        QVERIFY(!hasTag(picker->pictureTiles().at(1), "Cover"));
    }

    void catalogCoverStandsInUntilAPictureIsPicked()
    {
        // An address of blanks counts as no catalog cover.
        CoverImagePicker *blank = build({}, 1, "   ");
        QVERIFY(!blank->showsCatalogCover());

        CoverImagePicker *picker = build({}, 1, "uploads/covers/f.jpg");
        QVERIFY(picker->showsCatalogCover());
        // The catalog cover does not use up the one place: the add tile stays until a picture is
        // picked, and then both disappear.
        QVERIFY(picker->showsAddTile());
        saveSnapshot(m_window.get(), "cover_image_picker_catalog");
        m_picker->answer(pictures(1));
        runTask(picker->addPictures());
        QVERIFY(!picker->showsCatalogCover());
        QVERIFY(!picker->showsAddTile());
        QCOMPARE(picker->pictureTiles().size(), 1);
    }

    void theSameListKeepsTheUsersChanges()
    {
        const QStringList initial = pictures(2);
        CoverImagePicker *picker = build(initial, 5);
        m_picker->answer(pictures(1, "x"));
        runTask(picker->addPictures());
        QCOMPARE(picker->paths().size(), 3);

        // Setting the list that was already set is ignored, so the picture added by the user stays
        // and the count remains 3. A different list replaces everything, the user's additions
        // included.
        picker->setInitialPaths(initial);
        QCOMPARE(picker->paths().size(), 3);
        const QStringList replaced = pictures(1, "r");
        picker->setInitialPaths(replaced);
        QCOMPARE(picker->paths(), replaced);
    }

    void unreadablePicturesStayUntilRemoved()
    {
        // The file exists but its content is no image. It keeps its tile and its path, so the user
        // can see it and take it out.
        const QString broken = m_fixtures.file("broken.jpg", "nope");
        CoverImagePicker *picker = build({broken}, 3);
        QCOMPARE(picker->pictureTiles().size(), 1);
        QCOMPARE(picker->paths(), QStringList{broken});
    }

    void aChoiceAfterThePickerWentAwayIsDropped()
    {
        CoverImagePicker *picker = build({}, 3);
        m_picker->delayMs = 100;
        m_picker->answer(pictures(2));
        // Not waited for, so that the choice is still pending when the window is destroyed on the
        // next line.
        picker->addPictures();
        m_window.reset();
        // The picker answers after 100 ms; the pause outlasts it, so a choice
        // that wrongly landed would be seen.
        QTest::qWait(200);
        QVERIFY(m_changes.isEmpty());
    }
};

KIRU_TEST_MAIN(TestCoverImagePicker)
#include "tst_cover_image_picker.moc"
