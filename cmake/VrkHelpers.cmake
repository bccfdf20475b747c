# One static library per source folder, one Qt Test executable per tst_*.cpp.
#
#   vrk_add_library(<folder> [DEPENDS targets...])
#       Builds vrk_<folder> from every .cpp/.h below the current source folder
#       except tests/.  Sub-folders (ado/, dialogs/ ...) need no CMake file.
#   vrk_add_tests(LIBS targets...)
#       Every tests/tst_<name>.cpp of the current folder becomes the test
#       executable tst_<name>, registered with CTest under that name.

set(VRK_PCH_HEADERS
    <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDate>
    <QtCore/QDateTime> <QtCore/QList> <QtCore/QHash> <QtCore/QObject>
    <memory> <vector> <optional> <functional>)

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
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    target_precompile_headers(${target} PRIVATE ${VRK_PCH_HEADERS})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    # moc must rerun when a file is added to the folder, but its generated
    # dependency list names only the files it has already seen: a changed
    # file list drops its stamp.
    string(SHA1 file_list_hash "${srcs}")
    if(NOT file_list_hash STREQUAL "${VRK_FILE_LIST_${target}}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
        set(VRK_FILE_LIST_${target} "${file_list_hash}" CACHE INTERNAL "")
    endif()
endfunction()

function(vrk_add_tests)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/tst_*.cpp")
    # Qt Test defines the test's source and build folder, so a precompiled
    # header can be shared only among the tests of one folder: the first
    # builds it, the others reuse it.
    set(first "")
    foreach(src ${tests})
        get_filename_component(name ${src} NAME_WE)
        add_executable(${name} ${src})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} vrk_testsupport Qt6::Test)
        if(first STREQUAL "")
            set(first ${name})
            target_precompile_headers(${name} PRIVATE ${VRK_PCH_HEADERS} <QtTest/QtTest>)
        else()
            target_precompile_headers(${name} REUSE_FROM ${first})
        endif()
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false")
    endforeach()
endfunction()
