// The main of every grouped test executable: runs the one test class its
// first argument names.
#include "testsupport/TestMain.h"

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>

#include <cstdio>
#include <cstring>
#include <vector>

namespace vrk::testsupport {
namespace {

struct TestClass
{
    QByteArray name;
    TestRunner run;
};

std::vector<TestClass>& testClasses()
{
    static std::vector<TestClass> all;
    return all;
}

const TestClass* find(const QByteArray& name)
{
    for (const auto& c : testClasses())
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace

int registerTestClass(const char* sourceFile, TestRunner run)
{
    testClasses().push_back({QFileInfo(QString::fromUtf8(sourceFile)).completeBaseName().toUtf8(), run});
    return int(testClasses().size());
}

} // namespace vrk::testsupport

// The class is the first argument; a test that starts its own executable
// again as a second process (with arguments of its own) finds its class in
// VRK_TEST_CLASS, which is set for every process the chosen class starts.
int main(int argc, char** argv)
{
    using namespace vrk::testsupport;
    const TestClass* chosen = nullptr;
    if (argc > 1 && (chosen = find(QByteArray(argv[1]))) != nullptr) {
        for (int i = 1; i + 1 < argc; ++i)
            argv[i] = argv[i + 1];
        argv[--argc] = nullptr;
    }
    if (!chosen && qEnvironmentVariableIsSet("VRK_TEST_CLASS"))
        chosen = find(qgetenv("VRK_TEST_CLASS"));
    if (!chosen && testClasses().size() == 1)
        chosen = &testClasses().front();
    if (!chosen) {
        std::fprintf(stderr, "usage: %s <test class> [Qt Test arguments]\ntest classes:\n", argv[0]);
        for (const auto& c : testClasses())
            std::fprintf(stderr, "  %s\n", c.name.constData());
        return 2;
    }
    qputenv("VRK_TEST_CLASS", chosen->name);
    // Qt stops a test function after 300 s, all its data rows together: a
    // table of window walks whose rows take seconds each crossed it on a
    // loaded machine although no row hung.  A function may take as long as
    // the suite lets the whole test take (600 s); a hang still ends with
    // Qt's stack of the stuck function, before the suite kills the test.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "570000");
    return chosen->run(argc, argv);
}
