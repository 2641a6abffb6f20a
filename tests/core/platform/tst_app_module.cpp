#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/platform/app_module.h"
#include "support/test_main.h"

using namespace kiru;

namespace {

// A module of the build with a known entry point.
constexpr const char *kModule = "kiru_pdf_module";
constexpr const char *kEntry = "kiruOpenPdfDocument";

QString builtModulePath()
{
    return QStringLiteral(KIRU_BUILT_MODULE_DIR "/") + QLatin1String(kModule) + QStringLiteral(".so");
}

} // namespace

class TestAppModule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { setAppModuleFolder(QStringLiteral(KIRU_BUILT_MODULE_DIR)); }

    void modulesComeFromOneFolderOnly_data()
    {
        // Where the module is found: the program's folder (this test's, which
        // holds none), or a folder the program is told of.
        QTest::addColumn<bool>("nameAFolder");
        QTest::addColumn<bool>("moduleInIt");
        QTest::addColumn<bool>("found");
        QTest::newRow("program's folder, the module only in the build tree") << false << false << false;
        QTest::newRow("named folder holding the module") << true << true << true;
        QTest::newRow("named folder without it, the module in the build tree") << true << false << false;
    }

    void modulesComeFromOneFolderOnly()
    {
        QFETCH(bool, nameAFolder);
        QFETCH(bool, moduleInIt);
        QFETCH(bool, found);
        // The build tree keeps its copy throughout: a program that looked
        // there besides would find it.
        QVERIFY(QFile::exists(builtModulePath()));
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        if (moduleInIt)
            QVERIFY(QFile::copy(builtModulePath(), folder.filePath(QLatin1String(kModule) + QStringLiteral(".so"))));
        setAppModuleFolder(nameAFolder ? folder.path() : QString());
        if (!found)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("kiru_pdf_module was not found")));
        QCOMPARE(appModuleEntry(QLatin1String(kModule), kEntry) != nullptr, found);
    }
};

KIRU_TEST_MAIN(TestAppModule)
#include "tst_app_module.moc"
