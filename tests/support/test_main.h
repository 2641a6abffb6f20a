#pragma once

// Many test classes share one program. Each test file ends with
// KIRU_TEST_MAIN(Class) (a QApplication) or KIRU_TEST_GUILESS_MAIN(Class) (a
// QCoreApplication) in place of Qt Test's own main macros; the program's main
// runs the class named on its command line, so each class still runs alone in
// a process of its own:
//
//     tests_features_community tst_review_blocs [Qt Test options...]
//
// The name is the test file's base name. Without one, the program lists them.
// A program's test files compile in batches (see kiru_test), so the names the
// macro defines carry the class's name.

#include <QtTest>

namespace kiru::test {

using TestClassRunner = int (*)(int argc, char *argv[]);

// Adds a test class under the base name of `sourceFile`; returns true.
bool registerTestClass(const char *sourceFile, TestClassRunner run);

// Runs a test class as QTest::qExec does, and fails it where Qt warns that a
// network reply was failed a second time: that reply may finish twice, and
// whatever waits for it hears its end twice.
int runTestClass(QObject *testObject, int argc, char *argv[]);

} // namespace kiru::test

#define KIRU_TEST_CLASS_RUNNER(TestObject, ...)                                                                        \
    namespace {                                                                                                        \
    int kiruRunTestClass_##TestObject(int argc, char *argv[])                                                          \
    {                                                                                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return ::kiru::test::runTestClass(&tc, argc, argv);                                                            \
    }                                                                                                                  \
    [[maybe_unused]] const bool kiruTestClassRegistered_##TestObject =                                                 \
        ::kiru::test::registerTestClass(__FILE__, &kiruRunTestClass_##TestObject);                                     \
    }

#define KIRU_TEST_MAIN(TestObject) KIRU_TEST_CLASS_RUNNER(TestObject, QTEST_MAIN_SETUP())
#define KIRU_TEST_GUILESS_MAIN(TestObject) KIRU_TEST_CLASS_RUNNER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
