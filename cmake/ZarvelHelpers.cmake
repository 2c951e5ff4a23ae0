# SPDX-License-Identifier: MIT
# Functions shared by every library, test, module and example of the suite.

include_guard(GLOBAL)

# Everything the suite writes lands below its own binary folder, which is the
# top build folder only when the suite is the top project: added to another
# project, it keeps out of the host's bin/, lib/ and include/.
set(ZARVEL_BINARY_DIR ${PROJECT_BINARY_DIR})
# All libraries and Python modules land in one folder, the importable package
# Holbrine/, so that modules and libraries find each other beside themselves.
set(ZARVEL_OUTPUT_DIR ${ZARVEL_BINARY_DIR}/Holbrine)
set(ZARVEL_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(ZARVEL_GLOBAL_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/zarvel_global.h.in)
set(ZARVEL_WITH_XVFB ${CMAKE_CURRENT_LIST_DIR}/../tools/with-xvfb)

# zarvel_read_libraries(<file>)
# The table of the suite's libraries (cmake/libraries.json), also read by the
# layer check: sets ZARVEL_LIBRARIES to the folders in build order,
# ZARVEL_LIBRARY_TARGET_<folder> to each one's target and
# ZARVEL_LIBRARY_AREAS_<folder> to its areas from the lowest rank up.
function(zarvel_read_libraries file)
    file(READ ${file} table)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    string(JSON count LENGTH "${table}" libraries)
    math(EXPR last "${count} - 1")
    set(folders)
    foreach(i RANGE ${last})
        string(JSON folder GET "${table}" libraries ${i} folder)
        string(JSON target GET "${table}" libraries ${i} target)
        list(APPEND folders ${folder})
        set(ZARVEL_LIBRARY_TARGET_${folder} ${target} PARENT_SCOPE)
        set(areas)
        string(JSON ranks LENGTH "${table}" libraries ${i} layers)
        math(EXPR last_rank "${ranks} - 1")
        foreach(rank RANGE ${last_rank})
            string(JSON count_in_rank LENGTH "${table}" libraries ${i} layers ${rank})
            math(EXPR last_in_rank "${count_in_rank} - 1")
            foreach(j RANGE ${last_in_rank})
                string(JSON area GET "${table}" libraries ${i} layers ${rank} ${j})
                list(APPEND areas ${area})
            endforeach()
        endforeach()
        set(ZARVEL_LIBRARY_AREAS_${folder} ${areas} PARENT_SCOPE)
    endforeach()
    set(ZARVEL_LIBRARIES ${folders} PARENT_SCOPE)
endfunction()

# zarvel_add_areas()
# Adds the area folders of the library whose folder is being read, as its row
# of cmake/libraries.json names them (the one list of a library's areas). A
# named area may have no folder yet; a folder with a CMakeLists.txt that the
# row does not name (tests/ aside) fails the configure.
function(zarvel_add_areas)
    get_filename_component(library ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    if(NOT DEFINED ZARVEL_LIBRARY_AREAS_${library})
        message(FATAL_ERROR "${library}/ has no row in cmake/libraries.json")
    endif()
    set(areas ${ZARVEL_LIBRARY_AREAS_${library}})
    file(GLOB lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        get_filename_component(area ${list} DIRECTORY)
        if(NOT area STREQUAL "tests" AND NOT area IN_LIST areas)
            message(FATAL_ERROR "${library}/${area}/ is not an area of ${library} in cmake/libraries.json")
        endif()
    endforeach()
    foreach(area IN LISTS areas)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/CMakeLists.txt)
            add_subdirectory(${area})
        endif()
    endforeach()
endfunction()

macro(zarvel_setup_toolchain)
    set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${ZARVEL_OUTPUT_DIR})
    set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${ZARVEL_BINARY_DIR}/bin)
    set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${ZARVEL_BINARY_DIR}/lib)
    set(CMAKE_BUILD_RPATH ${ZARVEL_OUTPUT_DIR})

    if(ZARVEL_STEP_LOG)
        set(launcher "${ZARVEL_CMAKE_DIR}/../tools/ci_profile.py step ${ZARVEL_STEP_LOG}")
        # For a target's POST_BUILD steps, which the launcher of custom
        # commands runs with no output to log them by.
        set(ZARVEL_STEP_LAUNCHER ${ZARVEL_CMAKE_DIR}/../tools/ci_profile.py step ${ZARVEL_STEP_LOG})
        set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE "${launcher} -o --")
        set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${launcher} -o --")
        set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${launcher} <OUTPUT> --")
    endif()
    find_program(ZARVEL_CCACHE ccache)
    if(ZARVEL_CCACHE)
        set(CMAKE_CXX_COMPILER_LAUNCHER ${ZARVEL_CCACHE})
    endif()

    add_compile_options(-Wall -Wextra)
    # After the build type's -g, so the later option wins.
    if(ZARVEL_DEBUG_INFO STREQUAL "lines")
        add_compile_options(-g1)
    elseif(ZARVEL_DEBUG_INFO STREQUAL "none")
        add_compile_options(-g0)
    endif()
    # Precompiled headers differ in timestamps between ccache hits otherwise.
    if(ZARVEL_CCACHE)
        add_compile_options(-fpch-preprocess)
    endif()
    if(ZARVEL_SANITIZE)
        add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
        add_link_options(-fsanitize=address,undefined)
    endif()

    # Precompiled Qt widget headers that examples and benchmarks reuse
    # instead of compiling their own. QtTest stays out: its macros carry each
    # test's own folders, which would make a shared header invalid.
    add_executable(zarvel_pch ${ZARVEL_CMAKE_DIR}/pch_stub.cpp)
    target_link_libraries(zarvel_pch PUBLIC Qt6::Widgets)
    target_precompile_headers(zarvel_pch PUBLIC ${ZARVEL_CMAKE_DIR}/zarvel_pch_widgets.h)
    set_target_properties(zarvel_pch PROPERTIES AUTOMOC OFF EXCLUDE_FROM_ALL ON)

    # The same headers once for every library and internal part of one, as
    # they compile (position independent, hidden symbols, no Qt keywords):
    # a precompiled header costs 13 to 17 s of processor time to make, and
    # the libraries differ only in definitions Qt's headers never read (their
    # export macros, which Qt modules they link). The compiler refuses a
    # precompiled header made with a definition the source lacks (with an
    # invalid-pch warning, and parses the headers itself), so it is made with
    # the definitions all of them share: Qt's widget headers, but only Qt Gui's
    # definitions, as the internal parts do not link Qt Widgets.
    add_library(zarvel_library_pch SHARED ${ZARVEL_CMAKE_DIR}/pch_stub.cpp)
    target_link_libraries(zarvel_library_pch PRIVATE Qt6::Gui)
    target_include_directories(zarvel_library_pch SYSTEM PRIVATE
        $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(zarvel_library_pch PRIVATE QT_NO_KEYWORDS)
    target_precompile_headers(zarvel_library_pch PRIVATE ${ZARVEL_CMAKE_DIR}/zarvel_pch_widgets.h)
    # Its stub library, which ninja links for the libraries' sake, stays out
    # of the Python package's folder, where the libraries go.
    set_target_properties(zarvel_library_pch PROPERTIES AUTOMOC OFF EXCLUDE_FROM_ALL ON
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON DEFINE_SYMBOL ""
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/zarvel_library_pch.dir)

    if(TARGET Qt6::Test)
        # Qt Test's usage requirements, but for the folders its macros carry:
        # Qt Test gives each test its own build and source folder, which
        # would make a precompiled header of one test invalid for the next.
        # The build folder is the one the compiler runs in (QFINDTESTDATA
        # resolves a source path relative to it); files beside a test's
        # source are found by the source's own path.
        add_library(zarvel_qttest INTERFACE)
        get_target_property(qttest_include_dirs Qt6::Test INTERFACE_INCLUDE_DIRECTORIES)
        target_include_directories(zarvel_qttest SYSTEM INTERFACE ${qttest_include_dirs})
        target_link_libraries(zarvel_qttest INTERFACE $<LINK_ONLY:Qt6::Test> Qt6::Core)
        # The tests' own support headers (the seed of seeded tests).
        target_include_directories(zarvel_qttest INTERFACE ${PROJECT_SOURCE_DIR}/tests/support)
        target_compile_definitions(zarvel_qttest INTERFACE QT_TESTLIB_LIB
            QT_TESTCASE_BUILDDIR="${CMAKE_BINARY_DIR}" QT_TESTCASE_SOURCEDIR="${PROJECT_SOURCE_DIR}")

        # Qt Test and Qt's widget headers precompiled once for all tests: a
        # test source spends most of its time parsing them.
        add_executable(zarvel_test_pch ${ZARVEL_CMAKE_DIR}/pch_stub.cpp)
        target_link_libraries(zarvel_test_pch PRIVATE zarvel_qttest Qt6::Widgets)
        target_precompile_headers(zarvel_test_pch PRIVATE ${ZARVEL_CMAKE_DIR}/zarvel_pch_test.h)
        set_target_properties(zarvel_test_pch PROPERTIES AUTOMOC OFF EXCLUDE_FROM_ALL ON)
    endif()

    # moc without the include folders its output does not depend on
    # (cmake/zarvel_moc.sh.in): a test's own source is read without Qt's
    # headers too, every other file with them.
    get_target_property(ZARVEL_REAL_MOC Qt6::moc LOCATION)
    set(ZARVEL_MOC_OWN "-I${PROJECT_SOURCE_DIR}*|-I${ZARVEL_BINARY_DIR}*")
    set(ZARVEL_MOC_QT)
    get_target_property(qt_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS qt_dirs)
        if(NOT dir MATCHES "^\\$<")
            list(APPEND ZARVEL_MOC_QT "-I${dir}*")
        endif()
    endforeach()
    list(JOIN ZARVEL_MOC_QT "|" ZARVEL_MOC_QT)
    # A pattern that matches no file: "".
    set(ZARVEL_MOC_WITHOUT_QT [[""]])
    set(ZARVEL_MOC ${ZARVEL_BINARY_DIR}/zarvel_moc.sh)
    zarvel_write_moc(${ZARVEL_MOC})
    set(ZARVEL_MOC_WITHOUT_QT "*/tst_*.cpp")
    set(ZARVEL_TEST_MOC ${ZARVEL_BINARY_DIR}/zarvel_moc_tests.sh)
    zarvel_write_moc(${ZARVEL_TEST_MOC})
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL zarvel_use_moc ${PROJECT_SOURCE_DIR})
    if(ZARVEL_TEST_GROUPS)
        cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL zarvel_finish_test_groups)
    else()
        file(REMOVE ${ZARVEL_BINARY_DIR}/test-programs.txt)
    endif()
endmacro()

function(zarvel_write_moc file)
    configure_file(${ZARVEL_CMAKE_DIR}/zarvel_moc.sh.in ${file} @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

# Every target of <dir> and its subfolders that runs moc and names no moc of
# its own uses the suite's (ZARVEL_MOC); called when the project is read.
function(zarvel_use_moc dir)
    get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        get_target_property(moc ${target} AUTOMOC_EXECUTABLE)
        if(automoc AND NOT moc)
            set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${ZARVEL_MOC})
        endif()
    endforeach()
    get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        zarvel_use_moc(${subdir})
    endforeach()
endfunction()

# zarvel_add_library(<target> OUTPUT_NAME <name> EXPORT_MACRO <macro>
#                    EXPORT_HEADER <file> [QT <components>] [LINKS <targets>])
# A shared library of the suite: versioned soname, generated export macro
# header, hidden symbols but for what the macro exports, precompiled Qt headers.
#
# Headers: every header of the library's folder not named *_p.h is public.
# Consumers include it with the library's prefix (<ZarvelBase/commonstyle.h>)
# or, as the suite's own sources do, by its name alone; both resolve to a
# forwarding header that the configure step writes into
# <build>/include/<target>/ (and the install step replaces with the real one).
# The library's source folders, and with them its private headers, stay off
# the consumers' path: tests and in-tree libraries that need private classes
# link <target>Private.
function(zarvel_add_library target)
    cmake_parse_arguments(arg "" "OUTPUT_NAME;EXPORT_MACRO;EXPORT_HEADER" "QT;LINKS" ${ARGN})
    add_library(${target} SHARED)
    add_library(Zarvel::${target} ALIAS ${target})
    # Zarvel::Base, Zarvel::Grid, ... as find_package names them.
    string(REGEX REPLACE "^Zarvel" "" export_name ${target})
    add_library(Zarvel::${export_name} ALIAS ${target})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${arg_OUTPUT_NAME}
        EXPORT_NAME ${export_name}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "$ORIGIN"
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        AUTORCC_OPTIONS "--compress-algo;zstd"
        ZARVEL_EXPORT_HEADER ${arg_EXPORT_HEADER})

    set(ZARVEL_TARGET ${target})
    set(ZARVEL_MACRO ${arg_EXPORT_MACRO})
    # ZARVEL_BASE_EXPORT -> ZARVEL_BASE_AUTOTEST_EXPORT
    string(REGEX REPLACE "_EXPORT$" "_AUTOTEST_EXPORT" ZARVEL_AUTOTEST_MACRO ${arg_EXPORT_MACRO})
    string(TOUPPER ${arg_EXPORT_HEADER} ZARVEL_GUARD)
    string(REGEX REPLACE "[^A-Z0-9]" "_" ZARVEL_GUARD ${ZARVEL_GUARD})
    # Symbols marked with the test-only macro are exported only from builds
    # that also build the tests or the benchmarks (which time internal steps,
    # as the ribbon search's index and look-up).
    if(ZARVEL_BUILD_TESTS OR ZARVEL_BUILD_BENCHMARKS)
        set(ZARVEL_AUTOTEST_EXPORTS 1)
    else()
        set(ZARVEL_AUTOTEST_EXPORTS 0)
    endif()
    set(include_dir ${ZARVEL_BINARY_DIR}/include/${target})
    configure_file(${ZARVEL_GLOBAL_TEMPLATE} ${include_dir}/${arg_EXPORT_HEADER} @ONLY)
    target_include_directories(${target} PUBLIC
        $<BUILD_INTERFACE:${ZARVEL_BINARY_DIR}/include>
        $<BUILD_INTERFACE:${include_dir}>
        $<INSTALL_INTERFACE:include>
        $<INSTALL_INTERFACE:include/${target}>)
    # Q_EMIT, Q_SIGNALS and Q_SLOTS only: a host's own "emit" or "slots" never
    # meets the library's code.
    target_compile_definitions(${target} PRIVATE ${arg_EXPORT_MACRO}_BUILDING QT_NO_KEYWORDS)
    # A name that hides another (a member, a parameter, a base's d_ptr) is a
    # warning in the libraries' own code.
    target_compile_options(${target} PRIVATE -Wshadow)

    # One logging category per library: "zarvel.base", "zarvel.grid", ...,
    # lcZarvelBase, lcZarvelGrid, ... in <zarvelbaselogging_p.h>, ...
    string(TOLOWER ${target} lower)
    string(TOLOWER ${export_name} ZARVEL_CATEGORY)
    set(ZARVEL_CATEGORY zarvel.${ZARVEL_CATEGORY})
    set(ZARVEL_CATEGORY_VARIABLE lc${target})
    set(ZARVEL_LOGGING_HEADER ${lower}logging_p.h)
    string(TOUPPER ${lower}LOGGING_P_H ZARVEL_LOGGING_GUARD)
    set(private_include_dir ${ZARVEL_BINARY_DIR}/private/${target})
    configure_file(${ZARVEL_CMAKE_DIR}/zarvel_logging.h.in ${private_include_dir}/${ZARVEL_LOGGING_HEADER} @ONLY)
    configure_file(${ZARVEL_CMAKE_DIR}/zarvel_logging.cpp.in ${private_include_dir}/${lower}logging.cpp @ONLY)
    target_sources(${target} PRIVATE ${private_include_dir}/${lower}logging.cpp)
    target_include_directories(${target} PRIVATE ${private_include_dir})

    # The private include path, for tests and the suite's own libraries.
    add_library(${target}Private INTERFACE)
    target_link_libraries(${target}Private INTERFACE ${target})
    target_include_directories(${target}Private INTERFACE ${private_include_dir})
    foreach(link IN LISTS arg_LINKS)
        if(TARGET ${link}Private)
            target_link_libraries(${target}Private INTERFACE ${link}Private)
        endif()
    endforeach()

    set(qt_targets)
    foreach(component IN LISTS arg_QT)
        list(APPEND qt_targets Qt6::${component})
    endforeach()
    set_target_properties(${target} PROPERTIES ZARVEL_QT_COMPONENTS "${arg_QT}")
    target_link_libraries(${target} PUBLIC ${qt_targets} ${arg_LINKS})
    target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,--as-needed)
    if(Qt6::Widgets IN_LIST qt_targets)
        target_precompile_headers(${target} REUSE_FROM zarvel_library_pch)
    else()
        target_precompile_headers(${target} PRIVATE ${ZARVEL_CMAKE_DIR}/zarvel_pch_core.h)
    endif()

    if(ZARVEL_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZARVEL_UNITY_BATCH_SIZE})
    endif()

    # Once the library's folder is read, with all its areas (a deferred call
    # evaluates its arguments when it runs, hence the name spelt out now).
    cmake_language(EVAL CODE "cmake_language(DEFER CALL zarvel_finish_library [[${target}]])")
endfunction()

# Public headers and include paths of a library whose folder has been read.
function(zarvel_finish_library target)
    set(source_dir ${CMAKE_CURRENT_SOURCE_DIR})
    set(include_dir ${ZARVEL_BINARY_DIR}/include/${target})
    get_target_property(export_header ${target} ZARVEL_EXPORT_HEADER)

    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${source_dir}/*.h)
    # Folders of internal libraries linked in with hidden symbols
    # (ZARVEL_INTERNAL_FOLDERS): their headers would promise code a consumer
    # cannot link.
    get_target_property(internal_folders ${target} ZARVEL_INTERNAL_FOLDERS)
    set(skipped "tests")
    if(internal_folders)
        list(APPEND skipped ${internal_folders})
    endif()
    list(JOIN skipped "|" skipped)
    set(public_headers)
    set(names ${export_header})
    foreach(header IN LISTS headers)
        file(RELATIVE_PATH relative ${source_dir} ${header})
        get_filename_component(name ${header} NAME)
        if(relative MATCHES "^(${skipped})/" OR name MATCHES "_p\\.h$")
            continue()
        endif()
        if(name IN_LIST names)
            message(FATAL_ERROR "${target}: two public headers are named ${name}")
        endif()
        list(APPEND names ${name})
        list(APPEND public_headers ${header})
        # Written only when it changes, so that nothing rebuilds for nothing.
        file(CONFIGURE OUTPUT ${include_dir}/${name} CONTENT "#include \"${header}\"\n" @ONLY)
    endforeach()
    # Forwarders of headers that were removed or made private.
    file(GLOB existing ${include_dir}/*)
    foreach(file IN LISTS existing)
        get_filename_component(name ${file} NAME)
        if(NOT name IN_LIST names)
            file(REMOVE ${file})
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES ZARVEL_PUBLIC_HEADERS "${public_headers}")

    # The areas add their folders to the library's include path; consumers
    # see only the forwarding folder, the private target the areas too.
    get_target_property(interface_dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
    set(kept)
    set(private_dirs)
    foreach(dir IN LISTS interface_dirs)
        if(dir MATCHES "^\\$<" OR NOT IS_ABSOLUTE "${dir}")
            list(APPEND kept "${dir}")
            continue()
        endif()
        file(RELATIVE_PATH relative ${source_dir} ${dir})
        if(NOT relative MATCHES "^\\.\\.")
            list(APPEND private_dirs "${dir}")
        elseif(dir STREQUAL "${PROJECT_SOURCE_DIR}/base/xml")
            # The header-only XML stream classes, as an installed consumer
            # finds them too.
            target_link_libraries(${target} PUBLIC ZarvelXmlStream)
        else()
            # Another folder of the tree: for the build only.
            list(APPEND kept "$<BUILD_INTERFACE:${dir}>")
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${kept}")
    target_include_directories(${target}Private INTERFACE ${private_dirs})
endfunction()

# zarvel_add_test(<name> SOURCES <files> [LIBS <targets>] [XVFB] [ALONE] [LABELS ...])
# A Qt Test executable run by ctest: offscreen by default, or under a private
# Xvfb server (label "xvfb") for behaviour that only X11 shows.
#
# With ZARVEL_TEST_GROUPS (CI's builds) the test's class is linked with the
# other tests of its library folder into one program a stage,
# zarvel_tests_<folder> (or zarvel_tests_<folder>_sanitize for tests labelled
# sanitize), and ctest runs `<program> <TestClass>`: a process a class, as
# before, under the same test name and labels. The target <name> still
# exists (left out of "all"), so that its folder's commands reach it and a
# developer can build the test alone. A test stays a program of its own
# (ALONE, or found so here) when its program is more than its class: its own
# main(), a program that starts itself again, generated sources.
function(zarvel_add_test name)
    cmake_parse_arguments(arg "XVFB;ALONE" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE zarvel_qttest Qt6::Widgets ${arg_LIBS})
    # Tests reach the private classes of the libraries they test.
    foreach(lib IN LISTS arg_LIBS)
        if(TARGET ${lib}Private)
            target_link_libraries(${name} PRIVATE ${lib}Private)
        endif()
    endforeach()
    # The tests' shared precompiled headers (zarvel_test_pch): loading them
    # costs a source about 3 s of processor time and saves it 7. The test's
    # moc source, most often empty, would pay the loading alone.
    target_precompile_headers(${name} REUSE_FROM zarvel_test_pch)
    set_target_properties(${name} PROPERTIES AUTOMOC_EXECUTABLE ${ZARVEL_TEST_MOC})
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZARVEL_BINARY_DIR}/tests)
    if(ZARVEL_ALL_SKIPS_LABEL AND ZARVEL_ALL_SKIPS_LABEL IN_LIST arg_LABELS)
        set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()

    # The program's path, not the target's name: ctest resolves a target
    # name only as the command itself, not as an argument of the Xvfb wrapper.
    set(command $<TARGET_FILE:${name}>)
    if(ZARVEL_TEST_GROUPS)
        zarvel_test_class(class ${name} "${arg_ALONE}" ${arg_SOURCES})
        if(class)
            # The suite's static parts (the design style's model, engine,
            # reader, painter) live in a shared library too: a program linking
            # both holds two copies of each class, which the sanitizers refuse
            # (odr-violation). Tests of the static parts get programs of their
            # own kind, which link no shared library holding them.
            set(static_parts OFF)
            foreach(lib IN LISTS arg_LIBS)
                if(TARGET ${lib})
                    get_target_property(type ${lib} TYPE)
                    if(type STREQUAL "STATIC_LIBRARY")
                        set(static_parts ON)
                    endif()
                endif()
            endforeach()
            zarvel_test_group_program(program "${arg_LABELS}" ${static_parts})
            set_property(GLOBAL APPEND PROPERTY ZARVEL_GROUPED_TESTS ${name})
            set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON
                ZARVEL_TEST_CLASS ${class} ZARVEL_TEST_PROGRAM ${program} ZARVEL_TEST_LABELS "${arg_LABELS}")
            # The program's file: which part of the folder's program the
            # class joins is known once every test has been read.
            set(command $<TARGET_PROPERTY:${name},ZARVEL_TEST_PROGRAM_FILE> ${class})
        endif()
    endif()
    if(arg_XVFB)
        add_test(NAME ${name} COMMAND ${ZARVEL_WITH_XVFB} ${command})
        set_tests_properties(${name} PROPERTIES LABELS "xvfb;${arg_LABELS}"
            ENVIRONMENT "QT_QPA_PLATFORM=xcb")
    else()
        add_test(NAME ${name} COMMAND ${command})
        set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}"
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

# zarvel_test_command(<out> <test> <variant>)
# The command that runs <test>'s class, for a test <variant> that runs it
# under other settings (another scale factor, other arguments): the test's own
# program, or its grouped program (of the variant's stage) and class.
function(zarvel_test_command out test variant)
    get_target_property(program ${test} ZARVEL_TEST_PROGRAM)
    if(program)
        get_target_property(class ${test} ZARVEL_TEST_CLASS)
        set_property(GLOBAL APPEND PROPERTY ZARVEL_TEST_VARIANTS "${variant}|${test}|${CMAKE_CURRENT_SOURCE_DIR}")
        set(${out} $<TARGET_PROPERTY:${test},ZARVEL_VARIANT_FILE_${variant}> ${class} PARENT_SCOPE)
    else()
        set(${out} $<TARGET_FILE:${test}> PARENT_SCOPE)
    endif()
endfunction()

# The class a test registers with QTEST_MAIN (or its GUILESS and APPLESS
# kin), empty when the test must stay a program of its own.
function(zarvel_test_class out name alone)
    set(${out} "" PARENT_SCOPE)
    if(alone)
        return()
    endif()
    set(found)
    foreach(source IN LISTS ARGN)
        get_filename_component(path ${source} ABSOLUTE)
        if(NOT path MATCHES "\\.cpp$")
            continue()
        endif()
        if(NOT EXISTS ${path})
            message(STATUS "${name}: its source ${source} is generated: a program of its own")
            return()
        endif()
        file(READ ${path} text)
        if(text MATCHES "applicationFilePath")
            message(STATUS "${name}: starts its own program again: a program of its own")
            return()
        endif()
        if(text MATCHES "int main\\(")
            message(STATUS "${name}: has its own main(): a program of its own")
            return()
        endif()
        string(REGEX MATCHALL "QTEST_(GUILESS_|APPLESS_)?MAIN\\(([A-Za-z_0-9]+)\\)" mains "${text}")
        foreach(main IN LISTS mains)
            string(REGEX REPLACE ".*\\(([A-Za-z_0-9]+)\\)" "\\1" class "${main}")
            list(APPEND found ${class})
        endforeach()
    endforeach()
    list(LENGTH found count)
    if(count EQUAL 1)
        set(${out} ${found} PARENT_SCOPE)
    endif()
endfunction()

# The grouped program of the tests of the current folder's library (the
# folder above its tests/ folder: base, grid, examples/gallery, ...) with
# <labels>: one for the sanitizer stage's tests, one for the others; tests
# of the static parts (<static_parts>) apart from those of the shared library.
function(zarvel_test_group_program out labels static_parts)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/tests(/.*)?$" "" folder "${relative}")
    string(REGEX REPLACE "[^A-Za-z0-9]" "_" folder "${folder}")
    set(program zarvel_tests_${folder})
    if(static_parts)
        string(APPEND program _static)
    endif()
    if("sanitize" IN_LIST labels)
        string(APPEND program _sanitize)
    endif()
    set(${out} ${program} PARENT_SCOPE)
endfunction()

# Normalised absolute paths of <paths> (relative ones from <dir>), generator
# expressions kept as they are.
function(zarvel_normal_paths out dir)
    set(result)
    foreach(path IN LISTS ARGN)
        if(NOT path MATCHES "^\\$<")
            cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY ${dir} NORMALIZE)
        endif()
        list(APPEND result "${path}")
    endforeach()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Builds the grouped test programs once every folder has been read: each
# test's sources, with the flags its folder gave its own target, go into
# batches compiled as one unit (tools/test_groups.py plans them, and refuses
# two tests of one program defining the same linker-visible name).
function(zarvel_finish_test_groups)
    get_property(tests GLOBAL PROPERTY ZARVEL_GROUPED_TESTS)
    if(NOT tests)
        return()
    endif()
    # A variant that runs in the other stage (labelled sanitize where its
    # test is not, or the other way) needs the class in that stage's program
    # too.
    get_property(variants GLOBAL PROPERTY ZARVEL_TEST_VARIANTS)
    set(variant_programs)
    foreach(entry IN LISTS variants)
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 variant)
        list(GET entry 1 test)
        list(GET entry 2 dir)
        get_property(variant_labels TEST ${variant} DIRECTORY ${dir} PROPERTY LABELS)
        get_target_property(program ${test} ZARVEL_TEST_PROGRAM)
        string(REGEX REPLACE "_sanitize$" "" program ${program})
        if("sanitize" IN_LIST variant_labels)
            string(APPEND program _sanitize)
        endif()
        set_property(TARGET ${test} APPEND PROPERTY ZARVEL_TEST_PROGRAMS ${program})
        list(APPEND variant_programs "${variant}|${test}|${program}")
    endforeach()

    set(manifest ${ZARVEL_BINARY_DIR}/test-groups.txt)
    set(lines)
    foreach(test IN LISTS tests)
        get_target_property(dir ${test} SOURCE_DIR)
        get_target_property(program ${test} ZARVEL_TEST_PROGRAM)
        get_target_property(programs ${test} ZARVEL_TEST_PROGRAMS)
        if(NOT programs)
            set(programs)
        endif()
        list(APPEND programs ${program})
        list(REMOVE_DUPLICATES programs)
        get_target_property(sources ${test} SOURCES)
        zarvel_normal_paths(sources ${dir} ${sources})
        foreach(source IN LISTS sources)
            get_property(generated SOURCE ${source} DIRECTORY ${dir} PROPERTY GENERATED)
            if(generated OR NOT EXISTS ${source})
                message(FATAL_ERROR "${test}: its source ${source} is generated, which its folder's "
                    "program can build only for itself: zarvel_add_test(${test} ... ALONE)")
            endif()
        endforeach()
        # A batch's tests may differ in include folders, definitions (not
        # the same macro two ways) and libraries, which the batch joins; the
        # rest of their flags (the key) must be the same.
        set(flags)
        foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_LIBRARIES)
            get_target_property(value ${test} ${property})
            if(NOT value)
                set(value)
            endif()
            if(property STREQUAL "INCLUDE_DIRECTORIES")
                zarvel_normal_paths(value ${dir} ${value})
                set(includes ${value})
                # Folders a generator expression names are not compared.
                list(FILTER includes EXCLUDE REGEX "^\\$<")
                list(FILTER value INCLUDE REGEX "^\\$<")
            elseif(property STREQUAL "COMPILE_DEFINITIONS")
                set(definitions ${value})
                set(value)
            elseif(property STREQUAL "LINK_LIBRARIES")
                set(value)
            endif()
            string(APPEND flags "${property}=${value}\n")
        endforeach()
        string(MD5 key "${flags}")
        list(JOIN sources ";" sources_text)
        list(JOIN includes ";" includes_text)
        string(REPLACE "\t" " " definitions "${definitions}")
        foreach(program IN LISTS programs)
            string(APPEND lines "${test}\t${program}\t${key}\t${sources_text}\t${includes_text}\t${definitions}\n")
        endforeach()
    endforeach()
    file(WRITE ${manifest} "${lines}")
    set(plan ${ZARVEL_BINARY_DIR}/test-groups.cmake)
    execute_process(COMMAND ${Python3_EXECUTABLE} ${ZARVEL_CMAKE_DIR}/../tools/test_groups.py plan
                            ${manifest} ${plan} --root ${PROJECT_SOURCE_DIR}
                    RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Grouped test programs (ZARVEL_TEST_GROUPS):\n${error}")
    endif()
    include(${plan})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${ZARVEL_CMAKE_DIR}/../tools/test_groups.py)

    # Which program runs which test, for .ci/run (a test's own program has
    # the test's name).
    set(map)
    foreach(test IN LISTS tests)
        get_target_property(program ${test} ZARVEL_TEST_PROGRAM)
        set(program ${ZARVEL_GROUP_TEST_${test}_IN_${program}})
        set_target_properties(${test} PROPERTIES ZARVEL_TEST_PROGRAM_FILE ${ZARVEL_BINARY_DIR}/tests/${program})
        string(APPEND map "${test} ${program}\n")
        list(APPEND runs_${test} ${program})
    endforeach()
    foreach(entry IN LISTS variant_programs)
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 variant)
        list(GET entry 1 test)
        list(GET entry 2 program)
        set(program ${ZARVEL_GROUP_TEST_${test}_IN_${program}})
        set_target_properties(${test} PROPERTIES ZARVEL_VARIANT_FILE_${variant} ${ZARVEL_BINARY_DIR}/tests/${program})
        string(APPEND map "${variant} ${program}\n")
        list(APPEND runs_${test} ${program})
    endforeach()
    file(WRITE ${ZARVEL_BINARY_DIR}/test-programs.txt "${map}")

    foreach(program IN LISTS ZARVEL_GROUP_PROGRAMS)
        add_executable(${program} ${ZARVEL_CMAKE_DIR}/zarvel_test_group_main.cpp)
        target_link_libraries(${program} PRIVATE zarvel_qttest)
        set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZARVEL_BINARY_DIR}/tests
            AUTOMOC OFF)
        if(ZARVEL_ALL_SKIPS_LABEL AND program MATCHES "_${ZARVEL_ALL_SKIPS_LABEL}(_part[0-9]+)?$")
            set_target_properties(${program} PROPERTIES EXCLUDE_FROM_ALL ON)
        endif()
        set(object_libraries)
        math(EXPR last "${ZARVEL_GROUP_${program}_BATCHES} - 1")
        foreach(i RANGE ${last})
            set(batch ${program}_${i})
            set(batch_tests ${ZARVEL_GROUP_${program}_BATCH_${i}_TESTS})
            add_library(${batch} OBJECT ${ZARVEL_GROUP_${program}_BATCH_${i}_SOURCES})
            # A program the build leaves out leaves out its batches: "all"
            # would compile them for no program (the first stage compiled
            # the sanitizer stage's, 7.4 processor minutes).
            get_target_property(excluded ${program} EXCLUDE_FROM_ALL)
            if(excluded)
                set_target_properties(${batch} PROPERTIES EXCLUDE_FROM_ALL ON)
            endif()
            # The flags of the batch's tests joined (the plan checked that
            # they do not disagree).
            foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_LIBRARIES)
                set(joined)
                foreach(test IN LISTS batch_tests)
                    get_target_property(dir ${test} SOURCE_DIR)
                    get_target_property(value ${test} ${property})
                    if(NOT value)
                        continue()
                    endif()
                    if(property STREQUAL "INCLUDE_DIRECTORIES")
                        zarvel_normal_paths(value ${dir} ${value})
                    endif()
                    list(APPEND joined ${value})
                endforeach()
                list(REMOVE_DUPLICATES joined)
                if(property STREQUAL "LINK_LIBRARIES")
                    target_link_libraries(${batch} PRIVATE ${joined})
                    # An object library's objects go only into what links it
                    # directly, which a batch (itself objects) is not: the
                    # program links them (an example's sources a test
                    # compiles, griddemocore, gallerypages).
                    foreach(library IN LISTS joined)
                        if(TARGET ${library})
                            get_target_property(type ${library} TYPE)
                            if(type STREQUAL "OBJECT_LIBRARY")
                                list(APPEND object_libraries ${library})
                            endif()
                        endif()
                    endforeach()
                else()
                    set_target_properties(${batch} PROPERTIES ${property} "${joined}")
                endif()
            endforeach()
            foreach(test IN LISTS batch_tests)
                get_target_property(dependencies ${test} MANUALLY_ADDED_DEPENDENCIES)
                if(dependencies)
                    add_dependencies(${batch} ${dependencies})
                endif()
            endforeach()
            target_include_directories(${batch} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
            # A test class holding a file-local type warns once its source is
            # included into the unit, as if it were a header's class.
            target_compile_options(${batch} PRIVATE -Wno-subobject-linkage)
            target_precompile_headers(${batch} REUSE_FROM zarvel_test_pch)
            set_target_properties(${batch} PROPERTIES AUTOMOC ON AUTOMOC_EXECUTABLE ${ZARVEL_TEST_MOC}
                UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0
                UNITY_BUILD_CODE_BEFORE_INCLUDE "#include <zarveltestgroup.h>")
            set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${batch}_autogen/mocs_compilation.cpp
                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
            target_link_libraries(${program} PRIVATE ${batch})
        endforeach()
        list(REMOVE_DUPLICATES object_libraries)
        target_link_libraries(${program} PRIVATE ${object_libraries})
    endforeach()

    # `ninja tst_x && ctest -R tst_x` tests the edited source: ctest runs the
    # programs that hold the class, which building the test's own target
    # brings up to date (after the batches took the test's dependencies, or
    # a batch would wait for its own program).
    foreach(test IN LISTS tests)
        list(REMOVE_DUPLICATES runs_${test})
        add_dependencies(${test} ${runs_${test}})
    endforeach()
endfunction()

# zarvel_add_pytest(<name> <dir> [DEPENDS <targets>])
# A pytest suite run by ctest against the built Holbrine package, offscreen.
function(zarvel_add_pytest name dir)
    add_test(NAME ${name}
        COMMAND ${Python_EXECUTABLE} -m pytest -q -p no:cacheprovider ${dir})
    set(env "QT_QPA_PLATFORM=offscreen;PYTHONPATH=${ZARVEL_BINARY_DIR};PYTHONDONTWRITEBYTECODE=1")
    if(ZARVEL_SANITIZE)
        # The interpreter is not instrumented: the sanitizer runtime must be
        # loaded first, and the interpreter's own allocations are not ours.
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
            OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so
            OUTPUT_VARIABLE ubsan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
        list(APPEND env "LD_PRELOAD=${asan_runtime}:${ubsan_runtime}" "ASAN_OPTIONS=detect_leaks=0")
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "python" TIMEOUT 300 ENVIRONMENT "${env}")
endfunction()

# Adds to <out> the source rcc generates from <QRC> for the resource tree
# <NAME> (qrc_<name>.cpp in the current binary folder). rcc runs directly,
# since the trees' names are not the files' names; OPTIONS go to rcc as they
# are, DEPENDS are the files the .qrc lists.
function(zarvel_rcc_source out)
    cmake_parse_arguments(arg "" "NAME;QRC" "OPTIONS;DEPENDS" ${ARGN})
    string(TOLOWER ${arg_NAME} lower_name)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/qrc_${lower_name}.cpp)
    add_custom_command(OUTPUT ${source}
        COMMAND Qt6::rcc --name ${arg_NAME} ${arg_OPTIONS} --output ${source} ${arg_QRC}
        DEPENDS ${arg_QRC} ${arg_DEPENDS} Qt6::rcc
        COMMENT "Generating the ${arg_NAME} tree"
        VERBATIM)
    set(${out} ${${out}} ${source} PARENT_SCOPE)
endfunction()

# The object library <name> of generated resource sources, compiled beside
# their rules. rcc's own static initialisers register the trees when the
# library is loaded; the registration functions are part of the library's
# interface (hosts and the library itself call them), so they keep default
# visibility.
function(zarvel_add_resource_object_library name)
    add_library(${name} OBJECT ${ARGN})
    target_link_libraries(${name} PRIVATE Qt6::Core)
    set_target_properties(${name} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET default
        AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# Compiles generated resource sources as the object library <name>Objects and
# links them into <target>.
function(zarvel_add_resource_objects target name)
    zarvel_add_resource_object_library(${name}Objects ${ARGN})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${name}Objects>)
endfunction()

# zarvel_add_resource_tree(<target> NAME <tree> QRC <file> [ZSTD] [BIG]
#                          [DEPENDS <files>...])
# One resource tree compiled into <target>; ZSTD stores its files compressed.
# BIG, for trees of megabytes: the compiler sees a placeholder array, which
# rcc then fills in the object file (rcc's big-resource passes), instead of
# parsing the data written out as source text.
function(zarvel_add_resource_tree target)
    cmake_parse_arguments(arg "ZSTD;BIG" "NAME;QRC" "DEPENDS" ${ARGN})
    set(options)
    if(arg_ZSTD)
        set(options --compress-algo zstd)
    endif()
    if(arg_BIG)
        string(TOLOWER ${arg_NAME} lower_name)
        set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/qrc_${lower_name}_placeholder.cpp)
        set(object ${CMAKE_CURRENT_BINARY_DIR}/qrc_${lower_name}${CMAKE_CXX_OUTPUT_EXTENSION})
        add_custom_command(OUTPUT ${placeholder}
            COMMAND Qt6::rcc --name ${arg_NAME} ${options} --pass 1 --output ${placeholder} ${arg_QRC}
            DEPENDS ${arg_QRC} ${arg_DEPENDS} Qt6::rcc
            COMMENT "Generating the ${arg_NAME} tree, pass 1"
            VERBATIM)
        zarvel_add_resource_object_library(${arg_NAME}Placeholder ${placeholder})
        add_custom_command(OUTPUT ${object}
            COMMAND Qt6::rcc --name ${arg_NAME} ${options} --pass 2
                    --temp $<TARGET_OBJECTS:${arg_NAME}Placeholder> --output ${object} ${arg_QRC}
            DEPENDS ${arg_NAME}Placeholder $<TARGET_OBJECTS:${arg_NAME}Placeholder> ${arg_QRC} ${arg_DEPENDS} Qt6::rcc
            COMMENT "Generating the ${arg_NAME} tree, pass 2"
            VERBATIM)
        add_custom_target(${arg_NAME}Objects DEPENDS ${object})
        add_dependencies(${target} ${arg_NAME}Objects)
        set_source_files_properties(${object} PROPERTIES EXTERNAL_OBJECT ON GENERATED ON)
        target_sources(${target} PRIVATE ${object})
        return()
    endif()
    set(sources)
    zarvel_rcc_source(sources NAME ${arg_NAME} QRC ${arg_QRC} OPTIONS ${options} DEPENDS ${arg_DEPENDS})
    zarvel_add_resource_objects(${target} ${arg_NAME} ${sources})
endfunction()

# zarvel_add_resource_trees(<target> RESOURCES <tree> QRC <file> [DEPENDS <files>]
#                           [RESOURCE_OPTIONS <rcc options>]
#                           TRANSLATIONS <tree> PREFIX <prefix> TS_DIR <dir> LOCALES <locales>
#                           [ZSTD_TRANSLATIONS])
# A library's two resource trees: images listed in a .qrc file (rcc given
# RESOURCE_OPTIONS), and the catalogues compiled from <TS_DIR>/<locale>.ts at
# build time under PREFIX.
# Each is registered by rcc's own static initialiser when the library is
# loaded; rcc runs directly, since the trees' names are not the files' names.
function(zarvel_add_resource_trees target)
    cmake_parse_arguments(arg "ZSTD_TRANSLATIONS" "RESOURCES;QRC;TRANSLATIONS;PREFIX;TS_DIR" "DEPENDS;LOCALES;RESOURCE_OPTIONS" ${ARGN})
    if(NOT TARGET Qt6::lrelease)
        find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
    endif()

    set(sources)
    zarvel_rcc_source(sources NAME ${arg_RESOURCES} QRC ${arg_QRC} OPTIONS ${arg_RESOURCE_OPTIONS}
                      DEPENDS ${arg_DEPENDS})

    set(qm_dir ${CMAKE_CURRENT_BINARY_DIR}/translations)
    set(qm_files)
    set(qrc_entries)
    foreach(locale IN LISTS arg_LOCALES)
        set(ts ${arg_TS_DIR}/${locale}.ts)
        set(qm ${qm_dir}/${locale}.qm)
        add_custom_command(OUTPUT ${qm}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${qm_dir}
            COMMAND Qt6::lrelease -silent ${ts} -qm ${qm}
            DEPENDS ${ts} Qt6::lrelease
            VERBATIM)
        list(APPEND qm_files ${qm})
        string(APPEND qrc_entries "        <file>${locale}.qm</file>\n")
    endforeach()
    string(TOLOWER ${arg_TRANSLATIONS} translations_name)
    set(translations_qrc ${qm_dir}/${translations_name}.qrc)
    file(WRITE ${translations_qrc}.in
        "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"${arg_PREFIX}\">\n${qrc_entries}    </qresource>\n</RCC>\n")
    configure_file(${translations_qrc}.in ${translations_qrc} COPYONLY)
    # ZSTD_TRANSLATIONS: every catalogue that zstd makes smaller at all is
    # stored compressed.
    set(compression)
    if(arg_ZSTD_TRANSLATIONS)
        set(compression --compress-algo zstd --threshold 0)
    endif()
    zarvel_rcc_source(sources NAME ${arg_TRANSLATIONS} QRC ${translations_qrc} OPTIONS ${compression}
                      DEPENDS ${qm_files})
    zarvel_add_resource_objects(${target} ${arg_RESOURCES} ${sources})
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt: one test
# or benchmark a folder, picked up without listing it anywhere.
function(zarvel_add_subfolders)
    file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(dir IN LISTS dirs)
        if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()
