#pragma once
// Declares a Qt Test class as one test of its folder's test executable.
//
// The test classes of a folder are built into one executable; each class is
// still a test of its own: the executable runs the class named by its first
// argument (the source file's name, "tst_kartica"), and Qt Test reads the
// arguments after it (-functions, a function's name ...).  A test file ends
// with VRK_TEST_MAIN(Class) where it used to end with QTEST_MAIN(Class), or
// VRK_TEST_GUILESS_MAIN(Class) for QTEST_GUILESS_MAIN.
#include "testsupport/KontrolaPosleTesta.h"

#include <QtCore/QMetaObject>
#include <QtTest/QTest>

namespace vrk::testsupport {

using TestRunner = int (*)(int argc, char** argv);

// Registers the class of `sourceFile` (its name without folder and
// extension is the test's name); answers a value only to be stored.
int registerTestClass(const char* sourceFile, TestRunner run);

// The test class as Qt Test runs it, with the books check after each of its
// functions (KontrolaPosleTesta.h).  Qt Test finds and calls the class's
// methods through the object's meta-object: this one is the class's own,
// but every call goes through the harness first, so that the check runs
// after the function and its cleanup() while the function is still the
// current one and can still fail.
template <class Test, const char* Izvor>
class SaKontrolomKnjiga : public Test
{
public:
    const QMetaObject* metaObject() const override { return &meta(); }

private:
    static const QMetaObject& meta()
    {
        static const QMetaObject m = [] {
            QMetaObject kopija = Test::staticMetaObject;
            kopija.d.static_metacall = &poziv;
            return kopija;
        }();
        return m;
    }
    static void poziv(QObject* o, QMetaObject::Call c, int id, void** a)
    {
        const QMetaObject& t = Test::staticMetaObject;
        if (c != QMetaObject::InvokeMetaMethod) {
            t.d.static_metacall(o, c, id, a);
            return;
        }
        const QMetaMethod metoda = t.method(t.methodOffset() + id);
        predMetodom(Izvor, metoda);
        t.d.static_metacall(o, c, id, a);
        static const bool imaCleanup = t.indexOfMethod("cleanup()") >= 0;
        posleMetode(Izvor, metoda, imaCleanup);
    }
};

} // namespace vrk::testsupport

#define VRK_TEST_RUNNER_(TestObject, AppSetup)                                        \
    namespace {                                                                       \
    constexpr char vrkTestSource_##TestObject[] = __FILE__;                           \
    int vrkRunTest_##TestObject(int argc, char** argv)                                \
    {                                                                                 \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();            \
        AppSetup                                                                      \
        ::vrk::testsupport::SaKontrolomKnjiga<TestObject, vrkTestSource_##TestObject> tc; \
        QTEST_SET_MAIN_SOURCE_PATH                                                    \
        const int vrkRezultat = QTest::qExec(&tc, argc, argv);                        \
        ::vrk::testsupport::prijaviNeiskorisceneIzuzetke();                           \
        return vrkRezultat;                                                           \
    }                                                                                 \
    [[maybe_unused]] const int vrkTestRegistered_##TestObject =                      \
        ::vrk::testsupport::registerTestClass(__FILE__, &vrkRunTest_##TestObject);    \
    }

// The application QTEST_MAIN would make: QApplication where the target has
// Qt Widgets, else QGuiApplication or QCoreApplication.
#define VRK_TEST_MAIN(TestObject) VRK_TEST_RUNNER_(TestObject, QTEST_MAIN_SETUP())
#define VRK_TEST_GUILESS_MAIN(TestObject) \
    VRK_TEST_RUNNER_(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
