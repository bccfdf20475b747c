#pragma once
// Declares a Qt Test class as one test of its folder's test executable.
//
// The test classes of a folder are built into one executable; each class is
// still a test of its own: the executable runs the class named by its first
// argument (the source file's name, "tst_kartica"), and Qt Test reads the
// arguments after it (-functions, a function's name ...).  A test file ends
// with VRK_TEST_MAIN(Class) where it used to end with QTEST_MAIN(Class), or
// VRK_TEST_GUILESS_MAIN(Class) for QTEST_GUILESS_MAIN.
#include <QtTest/QTest>

namespace vrk::testsupport {

using TestRunner = int (*)(int argc, char** argv);

// Registers the class of `sourceFile` (its name without folder and
// extension is the test's name); answers a value only to be stored.
int registerTestClass(const char* sourceFile, TestRunner run);

} // namespace vrk::testsupport

#define VRK_TEST_RUNNER_(TestObject, AppSetup)                                        \
    namespace {                                                                       \
    int vrkRunTest_##TestObject(int argc, char** argv)                                \
    {                                                                                 \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();            \
        AppSetup                                                                      \
        TestObject tc;                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                    \
        return QTest::qExec(&tc, argc, argv);                                         \
    }                                                                                 \
    [[maybe_unused]] const int vrkTestRegistered_##TestObject =                      \
        ::vrk::testsupport::registerTestClass(__FILE__, &vrkRunTest_##TestObject);    \
    }

// The application QTEST_MAIN would make: QApplication where the target has
// Qt Widgets, else QGuiApplication or QCoreApplication.
#define VRK_TEST_MAIN(TestObject) VRK_TEST_RUNNER_(TestObject, QTEST_MAIN_SETUP())
#define VRK_TEST_GUILESS_MAIN(TestObject) \
    VRK_TEST_RUNNER_(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
