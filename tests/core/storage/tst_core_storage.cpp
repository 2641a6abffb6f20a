/*
 * Exercises the settings storage against a real file in a temporary folder. Values must outlive
 * the object that wrote them, a tab index must be clamped before it is stored, and a location that
 * cannot be written must raise an error. Setters return tasks, so runTask drives each one to its
 * end before the store is read.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "core/storage/app_local_storage.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

class TestCoreStorage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valuesSurviveARestart()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath("settings.ini");
        {
            // The inner block destroys the first storage before the file is opened again, as a
            // restart would.
            AppLocalStorage storage(openKeyValueStore(file));
            QCOMPARE(storage.homeFeedCache(), std::optional<QString>());
            QVERIFY(*runTask(storage.setHomeFeedCache("{\"feed\":[1,2]}")).value);
            QVERIFY(*runTask(storage.setBooksLastSearch("")).value);
        }
        AppLocalStorage restarted(openKeyValueStore(file));
        QCOMPARE(restarted.homeFeedCache(), std::optional<QString>("{\"feed\":[1,2]}"));
        // A missing key would also read as an empty string, so contains() is what proves the empty
        // search was kept.
        QVERIFY(restarted.store().contains(AppLocalStorage::kBooksLastSearchKey));
        QCOMPARE(restarted.store().value(AppLocalStorage::kBooksLastSearchKey).toString(), QString());
    }

    void lastTabIndexStaysABranch_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("stored");
        QTest::newRow("0") << 0 << 0;
        // Indexes are held to 0 through 4: -2 is stored as 0.
        QTest::newRow("negative") << -2 << 0;
        QTest::newRow("last branch") << 4 << 4;
        QTest::newRow("past the last branch") << 9 << 4;
    }
    void lastTabIndexStaysABranch()
    {
        QFETCH(int, index);
        QTemporaryDir folder;
        AppLocalStorage storage(openKeyValueStore(folder.filePath("settings.ini")));
        QVERIFY(*runTask(storage.setLastTabIndex(index)).value);
        QTEST(storage.store().value(AppLocalStorage::kLastTabIndexKey).toInt(), "stored");
    }

    void storeThatCannotBeWrittenIsRefused()
    {
        QTemporaryDir folder;
        // A plain file takes the parent folder's name, so settings.ini cannot be created beneath
        // it.
        QFile blocker(folder.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(KeyValueStoreError, openKeyValueStore(folder.filePath("not-a-folder/settings.ini")));
    }
};

KIRU_TEST_GUILESS_MAIN(TestCoreStorage)
#include "tst_core_storage.moc"
