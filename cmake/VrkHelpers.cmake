# One library per source folder, one Qt Test executable per folder's tests.
#
#   vrk_add_library(<folder> [DEPENDS targets...])
#       Builds vrk_<folder> from every .cpp/.h below the current source folder
#       except tests/.  Sub-folders (ado/, dialogs/ ...) need no CMake file.
#   vrk_add_tests(LIBS targets... [OWN tst_<name>...])
#       The tests/tst_<name>.cpp of the current folder become one test
#       executable tst_<folder>; each is registered with CTest as tst_<name>.
#   vrk_test_executable(tst_<name> <var>)
#       The executable that holds test tst_<name>.
#
# What keeps a clean build affordable on a small machine:
# - the folder libraries are shared: the test executables, the benchmarks
#   and the program then link in a moment and stay small, where each used to
#   carry its own copy of every library below it;
# - one precompiled header for every target of the project.  GCC takes a
#   precompiled header only where each macro it was made with is defined the
#   same way, so it is made with QtCore's macro alone (every target has it)
#   and holds no header that reads a per-target macro (QtTest reads the test's
#   folders), so libraries and tests of every folder can use it;
# - one test executable per folder: a test class costs its own compile only,
#   not a moc pass, a link and a version stamp of its own;
# - test sources include <QtTest/QTest> and the classes they use, never a
#   module header such as <QtTest/QtTest>, which drags in every QtCore header
#   (more than half of a test file's compile), and compile at -O1.

option(VRK_SHARED_LIBS "Build the folder libraries as shared libraries" ON)
if(VRK_SHARED_LIBS)
    set(VRK_LIBRARY_TYPE SHARED)
else()
    set(VRK_LIBRARY_TYPE STATIC)
endif()

set(VRK_PCH_HEADERS
    <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDate>
    <QtCore/QDateTime> <QtCore/QList> <QtCore/QHash> <QtCore/QObject>
    <memory> <vector> <optional> <functional>)

# The target that makes the shared precompiled header; nothing links it.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/vrk_pch.cpp
     CONTENT "// the shared precompiled header is made with this file\n")
add_library(vrk_pch OBJECT ${CMAKE_BINARY_DIR}/vrk_pch.cpp)
target_link_libraries(vrk_pch PRIVATE Qt6::Core)
target_precompile_headers(vrk_pch PRIVATE ${VRK_PCH_HEADERS})

# The test executables share a precompiled header of their own, with Qt
# Test and the widgets the tests drive.  Qt Test names each test target's
# folders in macros (QT_TESTCASE_BUILDDIR, QT_TESTCASE_SOURCEDIR) that only
# QFINDTESTDATA reads, and no test uses it; without them, and with the same
# Qt modules linked to each, every test executable compiles with the same
# macros, as a shared precompiled header needs.
get_target_property(vrk_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER vrk_test_definitions EXCLUDE REGEX "QT_TESTCASE_")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${vrk_test_definitions}")
set(VRK_TEST_QT Qt6::Test Qt6::Widgets Qt6::Gui Qt6::Sql Qt6::Network Qt6::Xml Qt6::PrintSupport)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/vrk_testpch.cpp
     CONTENT "// the test executables' precompiled header is made with this file\n")
add_library(vrk_testpch OBJECT ${CMAKE_BINARY_DIR}/vrk_testpch.cpp)
target_link_libraries(vrk_testpch PRIVATE ${VRK_TEST_QT})
target_precompile_headers(vrk_testpch PRIVATE ${VRK_PCH_HEADERS}
    <QtTest/QTest> <QtTest/QSignalSpy> <QtWidgets/QApplication> <QtWidgets/QWidget> <QtWidgets/QLineEdit>
    <QtWidgets/QPushButton> <QtWidgets/QLabel> <QtWidgets/QComboBox> <QtWidgets/QCheckBox>
    <QtWidgets/QTableView> <QtSql/QSqlQuery> <QtCore/QTemporaryDir> <QtCore/QTimer> <QtCore/QFile>)

# Makes <target> use the shared precompiled header.
function(vrk_use_pch target)
    target_precompile_headers(${target} REUSE_FROM vrk_pch)
endfunction()

# The program's own file carries its version stamp, read by VerzijaFajla from
# the copy in the shared data folder; it must be in each executable's file,
# not in a shared library beside it.  The project's version is the program's
# (a test compares the stamp with db::programVersion()).
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/vrk_file_version.cpp @ONLY CONTENT
     "extern \"C\" [[gnu::used]] const char vrkFileVersionStamp[] = \"VRK-FILE-VERSION:@PROJECT_VERSION@\";\n")

# An executable of the project, with the stamp and the precompiled header.
function(vrk_add_executable target)
    add_executable(${target} ${ARGN} ${CMAKE_BINARY_DIR}/vrk_file_version.cpp)
    vrk_use_pch(${target})
endfunction()

# The libraries compile as unity builds: a batch of a folder's files is one
# translation unit, so the Qt and project headers they share are read once a
# batch instead of once a file (about half the processor time of a library).
# A file whose file-local names collide with a neighbour's is compiled alone:
# cmake/unity-alone.txt lists it.  -DVRK_UNITY_BUILD=OFF compiles every file
# on its own, for quick rebuilds while a few files change.
option(VRK_UNITY_BUILD "Compile the libraries in batches of files" ON)
set(VRK_UNITY_BATCH 16 CACHE STRING "Files of a library compiled as one translation unit")
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity-alone.txt VRK_UNITY_ALONE REGEX "^[^#]")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/cmake/unity-alone.txt)

function(vrk_unity_build target)
    if(NOT VRK_UNITY_BUILD)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VRK_UNITY_BATCH})
    get_target_property(srcs ${target} SOURCES)
    foreach(src ${srcs})
        if(NOT IS_ABSOLUTE "${src}")
            set(src "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
        endif()
        file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${src}")
        if(rel IN_LIST VRK_UNITY_ALONE)
            set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()

# A library of the project: the folder libraries, the program's own and the
# test helpers, all of one type.
function(vrk_add_project_library target)
    add_library(${target} ${VRK_LIBRARY_TYPE} ${ARGN})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    # No per-library macro: every target compiles with the same macros.
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "" AUTOMOC ON)
    vrk_use_pch(${target})
    vrk_unity_build(${target})
endfunction()

function(vrk_add_library folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    list(FILTER srcs EXCLUDE REGEX "/tests/")
    list(FILTER srcs EXCLUDE REGEX "/tools/")
    # A sub-folder with a CMake file of its own is a library of its own
    # (the forms of a domain above its engine).
    file(GLOB_RECURSE own RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
    foreach(cm ${own})
        get_filename_component(sub ${cm} DIRECTORY)
        list(FILTER srcs EXCLUDE REGEX "/${sub}/")
    endforeach()
    set(target vrk_${folder})
    vrk_add_project_library(${target} ${srcs})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    # moc must rerun when a file is added to the folder, but its generated
    # dependency list names only the files it has already seen: a changed
    # file list drops its stamp.
    string(SHA1 file_list_hash "${srcs}")
    if(NOT file_list_hash STREQUAL "${VRK_FILE_LIST_${target}}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
        set(VRK_FILE_LIST_${target} "${file_list_hash}" CACHE INTERNAL "")
    endif()
endfunction()

# The test classes of a folder make one executable, tst_<folder> (the folder
# below src/ with "_" for "/": tst_goods, tst_goods_documents): one link and
# one moc pass for the folder instead of one per class.  Each class is still a
# CTest test of its own under its file's name, running that executable with
# the class's name as its first argument (testsupport/TestMain.h).  A test
# that must be a program of its own (it has its own main: it starts itself
# again as a worker, or runs more than one class) is named under OWN, with
# its reason beside it in the folder's CMake file.
option(VRK_KONTROLA_POSLE_TESTA "Run the books check after every test function of the domain folders" ON)
function(vrk_add_tests)
    cmake_parse_arguments(ARG "" "" "LIBS;OWN" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/tst_*.cpp")
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" folder "${folder}")
    set(group tst_${folder})
    set(grouped)
    # The tests of the folders with books to post end every function with
    # the books check (testsupport/KontrolaPosleTesta.h); the layers below
    # the domain have none.
    # Switched off (-DVRK_KONTROLA_POSLE_TESTA=OFF) only to see whether a
    # failure is the check's; the books check's own folder always has it,
    # since its tests prove the harness.
    string(REGEX REPLACE "_.*" "" top "${folder}")
    if(top STREQUAL "checks"
       OR (VRK_KONTROLA_POSLE_TESTA AND NOT top MATCHES "^(platform|db|core|ui|reports|testsupport)$"))
        list(APPEND ARG_LIBS vrk_testbooks)
    endif()
    foreach(src ${tests})
        get_filename_component(name ${src} NAME_WE)
        if(name IN_LIST ARG_OWN)
            vrk_add_executable(${name} ${src})
            target_link_libraries(${name} PRIVATE ${ARG_LIBS} vrk_testsupport Qt6::Test)
            vrk_test_target_settings(${name})
            set(exe ${name})
            set(command ${name})
        else()
            file(STRINGS ${src} declared REGEX "^VRK_TEST_(GUILESS_)?MAIN\\(")
            if(NOT declared)
                message(FATAL_ERROR "${src} does not end with VRK_TEST_MAIN(Class); "
                        "a test with a main of its own is named under OWN with its reason")
            endif()
            file(STRINGS ${src} module_header REGEX "^#include <Qt[A-Za-z]+/Qt(Core|Gui|Widgets|Sql|Test|Network|Xml|PrintSupport)>")
            if(module_header)
                message(FATAL_ERROR "${src} includes ${module_header}: include <QtTest/QTest> and the "
                        "classes it uses, a module header costs every test file seconds to compile")
            endif()
            list(APPEND grouped ${src})
            set(exe ${group})
            set(command ${group} ${name})
        endif()
        add_test(NAME ${name} COMMAND ${command})
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false")
        set_property(GLOBAL PROPERTY VRK_TEST_EXECUTABLE_${name} ${exe})
    endforeach()
    if(grouped)
        vrk_add_executable(${group} ${grouped})
        target_link_libraries(${group} PRIVATE ${ARG_LIBS} vrk_testsupport vrk_testmain Qt6::Test)
        vrk_test_target_settings(${group})
        vrk_unity_build(${group})
        # As for the libraries: a test file added to the folder must get its
        # moc output before the batch that includes it compiles.
        string(SHA1 file_list_hash "${grouped}")
        if(NOT file_list_hash STREQUAL "${VRK_FILE_LIST_${group}}")
            file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${group}_autogen/timestamp")
            set(VRK_FILE_LIST_${group} "${file_list_hash}" CACHE INTERNAL "")
        endif()
    endif()
endfunction()

# What every test executable is compiled with: tests are built far more
# often than they run long, so they are optimised less than the libraries
# they drive (those keep -O2).
set(VRK_TEST_OPTIMISATION "-O1" CACHE STRING "Optimisation of the test sources in optimised builds")
function(vrk_test_target_settings target)
    target_compile_options(${target} PRIVATE
        $<$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>>:${VRK_TEST_OPTIMISATION}>)
    target_link_libraries(${target} PRIVATE ${VRK_TEST_QT})
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM vrk_testpch)
endfunction()
target_compile_options(vrk_testpch PRIVATE
    $<$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>>:${VRK_TEST_OPTIMISATION}>)

# Sets <var> to the executable that holds the test class <test>, for the
# settings one class needs (a compile definition, a library, a dependency).
function(vrk_test_executable test var)
    get_property(exe GLOBAL PROPERTY VRK_TEST_EXECUTABLE_${test})
    if(NOT exe)
        message(FATAL_ERROR "vrk_test_executable: no test ${test} is declared before this line")
    endif()
    set(${var} ${exe} PARENT_SCOPE)
endfunction()
