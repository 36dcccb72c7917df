# Helpers shared by every folder: warnings, precompiled headers, test registration.

set(BV_PCH_CORE ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)
set(BV_PCH_GUI ${CMAKE_SOURCE_DIR}/cmake/pch_gui.h)
set(BV_PCH_TEST ${CMAKE_SOURCE_DIR}/cmake/pch_test.h)

# bv_include_root(<target> <PUBLIC|INTERFACE|PRIVATE>): the target's one include root, a folder
# of the build tree that holds a link to the target's own source folder at its place in the
# tree. Headers are included by their path from the source root ("platform/db/Recordset.h"),
# and only targets that link a library reach its headers.
function(bv_include_root target scope)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    get_filename_component(parent ${root}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${rel})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${rel} SYMBOLIC)
    endif()
    target_include_directories(${target} ${scope} ${root})
endfunction()

function(bv_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# bv_library(<target> [SHARED|STATIC] [GUI] SOURCES ... [LIBS ...])
function(bv_library target)
    cmake_parse_arguments(A "SHARED;STATIC;GUI" "" "SOURCES;LIBS" ${ARGN})
    set(kind SHARED)
    if(A_STATIC)
        set(kind STATIC)
    endif()
    add_library(${target} ${kind} ${A_SOURCES})
    # No per-library export macro: nothing uses it, and it would keep the shared precompiled
    # header from every library but its host.
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
    bv_include_root(${target} PUBLIC)
    target_link_libraries(${target} PUBLIC ${A_LIBS})
    bv_warnings(${target})
    if(A_GUI)
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
        bv_shared_pch(${target} bvui ${BV_PCH_GUI})
    else()
        target_link_libraries(${target} PUBLIC Qt6::Core)
        bv_shared_pch(${target} bvruntime ${BV_PCH_CORE})
    endif()
endfunction()

# bv_shared_pch(<target> <host> <header>): the target compiles with the precompiled header
# made once for the host library: one such header is as large as a few hundred object files
# and as slow to make as several of them.
function(bv_shared_pch target host header)
    if(target STREQUAL host)
        target_precompile_headers(${target} PRIVATE ${header})
    else()
        target_precompile_headers(${target} REUSE_FROM ${host})
    endif()
endfunction()

# bv_test_code(<target>): how test code compiles. With the one precompiled test header, made
# for bvtestsupport: Qt's test library defines each target's own folders, which would make the
# header unusable by the others; the tests use neither (QFINDTESTDATA, QTEST_MAIN).
# Unoptimised (the code under test is not): optimising it took most of the build's time and
# speeds no test; the header is made once, so every user shares the level. Without Qt's code
# generators: test code declares no signals, and running them cost every test target a step.
function(bv_test_code target)
    target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR -O0)
    bv_shared_pch(${target} bvtestsupport ${BV_PCH_TEST})
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
endfunction()

# bv_test_unity(<target>): the target's test files compiled a few to one unit: each unit pays
# once for loading the test header, which costs more than most test files themselves. Helpers
# in a file's anonymous namespace must therefore have names of their own within the target.
# A fixture in an anonymous namespace is fine in a unit too; the compiler only takes the
# included file for a header.
function(bv_test_unity target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# bv_test(<target> SOURCES ... [LIBS ...]): a gtest executable with the shared test main,
# each test registered with ctest on its own so ctest can run them in parallel.
function(bv_test target)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${A_SOURCES})
    target_link_libraries(${target} PRIVATE bvtestsupport ${A_LIBS})
    bv_warnings(${target})
    bv_test_code(${target})
    bv_test_unity(${target})
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# bv_folder_library(<target> [STATIC] [GUI] [LIBS ...]): a library made of the sources of the
# current folder (and its .qrc resources). A folder with no sources yet is an interface library.
function(bv_folder_library target)
    cmake_parse_arguments(A "STATIC;GUI" "" "LIBS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(GLOB qrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    if(NOT srcs)
        add_library(${target} INTERFACE)
        bv_include_root(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${A_LIBS})
        return()
    endif()
    set(flags)
    if(A_STATIC)
        list(APPEND flags STATIC)
    endif()
    if(A_GUI)
        list(APPEND flags GUI)
    endif()
    bv_library(${target} ${flags} SOURCES ${srcs} ${hdrs} ${qrcs} LIBS ${A_LIBS})
endfunction()
