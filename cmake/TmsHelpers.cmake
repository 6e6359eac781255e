# Shared CMake helpers of the project.

# Precompiled Qt headers for the big targets.
function(tms_precompile_qt target)
    target_precompile_headers(${target} PRIVATE
        <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtCore/QList>
        <QtCore/QHash> <QtCore/QMap> <QtCore/QJsonObject> <QtCore/QJsonArray>
        <QtCore/QJsonDocument> <QtCore/QDateTime> <QtCore/QPointer>)
endfunction()

# tms_clang_tests(): the targets the calling folder makes from here on compile their
# C++ with clang where the machine has it, through a launcher handed the project's
# compiler and its arguments, which runs clang++ (through ccache when the build uses
# it) with the arguments. The test programs use it: at -O0 clang compiles their
# sources in two thirds to four fifths of gcc's time, and they are the larger part
# of a fresh build (at -O2, as the benchmarks are built, the two take about as
# long). The libraries and programs under test keep the project's compiler; both
# compilers follow the same C++ ABI and libstdc++. TMS_CLANG_TEST_LAUNCHER names the
# launcher in the calling folder (empty when the project's compiler is kept).
# -DTMS_CLANG_TESTS=OFF keeps it everywhere, as does a sanitizer build.
option(TMS_CLANG_TESTS "Compile the test programs' own code with clang++ when it is there" ON)
find_program(TMS_CLANGXX clang++)
set(TMS_CLANG_LAUNCHER "")
if(TMS_CLANG_TESTS AND TMS_CLANGXX AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT TMS_ASAN)
    set(TMS_CLANG_LAUNCHER "${CMAKE_BINARY_DIR}/tms-clang-launcher")
    # clang takes up a precompiled header it finds beside a header named by -include,
    # also while it makes that header's own (from gcc's flags): the old one goes first.
    string(CONFIGURE [=[#!/bin/sh
# Written by tms_clang_tests (cmake/TmsHelpers.cmake): compiles a source with
# clang++ instead of the compiler it is handed first.
shift
header=0
out=
prev=
for arg do
    [ "$prev" = -o ] && out=$arg
    [ "$prev" = -x ] && [ "$arg" = c++-header ] && header=1
    prev=$arg
done
[ $header = 1 ] && [ -n "$out" ] && rm -f "$out"
exec @CCACHE_PROGRAM@ "@TMS_CLANGXX@" "$@"
]=] script @ONLY)
    file(GENERATE OUTPUT "${TMS_CLANG_LAUNCHER}" CONTENT "${script}"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
function(tms_clang_tests)
    set(TMS_CLANG_TEST_LAUNCHER "${TMS_CLANG_LAUNCHER}" PARENT_SCOPE)
    if(TMS_CLANG_LAUNCHER)
        set(CMAKE_CXX_COMPILER_LAUNCHER "${TMS_CLANG_LAUNCHER}" PARENT_SCOPE)
    endif()
endfunction()

# tms_unity_build(<target> ALONE <sources...>)
# Compiles <target>'s sources in batches (CMake's unity build), each batch one
# translation unit, which halves the compile time of a library of many small
# sources. Within a batch the names a source keeps to itself (its anonymous
# namespace, its static functions) meet the other sources' names, and its macros
# stay defined for the sources after it: ALONE lists, relative to the calling
# folder, the sources compiled by themselves because a file-local name of theirs
# repeats one of a batched source, or because they define a macro their includes
# read. A new source that repeats such a name joins the list (or renames it).
# -DTMS_UNITY_BUILD=OFF compiles every source by itself.
function(tms_unity_build target)
    cmake_parse_arguments(U "" "" "ALONE" ${ARGN})
    if(NOT TMS_UNITY_BUILD)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    list(TRANSFORM U_ALONE PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    set_source_files_properties(${U_ALONE} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# tms_links_target(<target> <library> <result>): whether <target> links <library>,
# itself or through the libraries it links.
function(tms_links_target target library result)
    set(queue ${target})
    set(seen)
    set(found FALSE)
    while(queue)
        list(POP_FRONT queue current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        if(current STREQUAL library)
            set(found TRUE)
            break()
        endif()
        get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
        get_target_property(imported ${current} IMPORTED)
        if(NOT imported)
            get_target_property(direct ${current} LINK_LIBRARIES)
            list(APPEND links ${direct})
        endif()
        foreach(link IN LISTS links)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" link "${link}")
            if(link AND NOT link MATCHES "^\\$<|-NOTFOUND$")
                list(APPEND queue ${link})
            endif()
        endforeach()
    endwhile()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# tms_add_pch_carrier(<carrier> LIBS <Qt targets> HEADERS_OF <targets> HEADERS <headers...>)
# A set of precompiled headers built once, for other targets to reuse
# (target_precompile_headers(... REUSE_FROM <carrier>)). GCC takes a precompiled
# header only where every macro it was made with is defined the same, and no
# macro defined beyond them appears in its headers: the carrier links LIBS (their
# module macros are its only ones) and takes only the include folders of
# HEADERS_OF, so a target linking at least LIBS can reuse it.
function(tms_add_pch_carrier carrier)
    cmake_parse_arguments(P "" "" "LIBS;HEADERS_OF;HEADERS" ${ARGN})
    set(source "${CMAKE_CURRENT_BINARY_DIR}/${carrier}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// Carries precompiled headers other targets reuse.\n")
    add_library(${carrier} OBJECT "${source}")
    target_link_libraries(${carrier} PRIVATE ${P_LIBS})
    foreach(module IN LISTS P_HEADERS_OF)
        target_include_directories(${carrier} SYSTEM PRIVATE $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    set_target_properties(${carrier} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_precompile_headers(${carrier} PRIVATE ${P_HEADERS})
endfunction()

# tms_skip_empty_moc_pch(<target> <sources...>): a test's or benchmark's moc unit holds
# only the classes of the headers it lists (a class with its own .cpp includes
# its moc file there); when none declares one, the unit is empty and skips the
# precompiled headers, which would take longer to load than it takes to compile.
function(tms_skip_empty_moc_pch target)
    foreach(source IN LISTS ARGN)
        if(NOT source MATCHES "\\.h$")
            continue()
        endif()
        get_filename_component(header "${source}" ABSOLUTE)
        file(STRINGS "${header}" declared REGEX "^[ \t]*Q_(OBJECT|GADGET|NAMESPACE)")
        if(NOT declared)
            continue()
        endif()
        get_filename_component(base "${header}" NAME_WE)
        string(REGEX REPLACE "\\.h$" ".cpp" paired "${header}")
        set(included)
        if(EXISTS "${paired}")
            file(STRINGS "${paired}" included REGEX "#include \"moc_${base}\\.cpp\"")
        endif()
        if(NOT included)
            return()
        endif()
    endforeach()
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# tms_reuse_test_pch(<target>): <target> (a test program or fixture) takes the
# precompiled Qt and QtTest headers of its flavour of Qt modules (tests/common makes
# them). QtTest's headers test QT_GUI_LIB, QT_NETWORK_LIB and QT_WIDGETS_LIB, so
# there is one set for programs with Widgets, Gui and Network (the client's tests
# and page tests) and one for Gui and Network without Widgets (core's and the
# stand-in's tests); a program that matches neither compiles without.
function(tms_reuse_test_pch target)
    tms_links_target(${target} Qt6::Gui gui)
    tms_links_target(${target} Qt6::Network network)
    tms_links_target(${target} Qt6::Widgets widgets)
    if(gui AND network AND widgets)
        target_precompile_headers(${target} REUSE_FROM tms_testpch_widgets)
    elseif(gui AND network)
        target_precompile_headers(${target} REUSE_FROM tms_testpch_gui)
    endif()
endfunction()

# tms_moc_own_headers(<target>): AUTOMOC runs moc on <target>'s sources with the
# project's include folders only. moc reads every header a source includes, and
# reading Qt's takes about a second per source, while a test program's classes (test
# slots, signals and helpers of its own) come out the same without them. A class
# that offers methods or QObject properties to QML does not: moc registers their
# argument and property types from what Qt's headers declare, so the client's
# libraries, the test fixtures and the page test programs keep the whole moc.
set(TMS_OWN_HEADERS_MOC "${CMAKE_BINARY_DIR}/tms-moc-own-headers")
file(GENERATE OUTPUT "${TMS_OWN_HEADERS_MOC}" CONTENT "#!/bin/sh
# Written by tms_moc_own_headers: moc without the include folders outside the project.
for arg do
    shift
    case \"$arg\" in
        \"-I${CMAKE_SOURCE_DIR}\"|\"-I${CMAKE_SOURCE_DIR}\"/*|\"-I${CMAKE_BINARY_DIR}\"|\"-I${CMAKE_BINARY_DIR}\"/*) ;;
        -I*) continue ;;
    esac
    set -- \"$@\" \"$arg\"
done
exec \"$<TARGET_FILE:Qt6::moc>\" \"$@\"
" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
function(tms_moc_own_headers target)
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${TMS_OWN_HEADERS_MOC}")
endfunction()

# tms_add_test_fixture(<name> SOURCES <files...> LIBS <targets...>)
# Test code several test programs share, compiled once: an object library the
# programs list in their LIBS (its objects, with their start-up registrations,
# go into each program that links it).
function(tms_add_test_fixture name)
    cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} OBJECT ${F_SOURCES})
    target_link_libraries(${name} PUBLIC Qt6::Test ${F_LIBS})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/tests/common)
    tms_reuse_test_pch(${name})
    tms_skip_empty_moc_pch(${name} ${F_SOURCES})
endfunction()

# tms_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI] [XVFB] [PROJECT_COMPILER] [AS_RUN_SANDBOX]
#              [QUICK <folder>] [ENV <k=v...>])
# One test program; a test program groups the cases of one subsystem.
#   GUI   : the program needs a QApplication (offscreen platform)
#   XVFB  : the program needs a real window (run under xvfb-run)
#   PROJECT_COMPILER : the program's sources are compiled by the project's compiler
#           where the other test programs' are compiled by clang (tms_clang_tests),
#           and then without the precompiled headers those share
#   AS_RUN_SANDBOX : the program's web views start as ./run starts the client's,
#           without the test environment's QTWEBENGINE_DISABLE_SANDBOX: the program
#           itself decides what the web engine needs (as root: no sandbox)
#   QUICK : a Qt Quick Test program running the tst_*.qml documents of <folder>
#           (relative to the calling folder) with the client's application set-up;
#           SOURCES and LIBS (fixtures) may add C++ the documents need. Screenshots (PageScreenshot)
#           land in <build>/screenshots/<name>/. A program named in TMS_SOFTWARE_QUICK_TESTS
#           (tests/CMakeLists.txt) renders with Qt Quick's software backend.
function(tms_add_test name)
    cmake_parse_arguments(T "GUI;XVFB;PROJECT_COMPILER;AS_RUN_SANDBOX" "QUICK" "SOURCES;LIBS;ENV" ${ARGN})
    if(T_QUICK)
        # The shared main() reads the program's name and documents' folder from here.
        get_filename_component(quick_dir "${T_QUICK}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        set(identity "${CMAKE_CURRENT_BINARY_DIR}/${name}_quicktest.cpp")
        file(CONFIGURE OUTPUT "${identity}" CONTENT
"// Written by tms_add_test: this page test program's name and the folder of its documents.
extern const char tmsQuickTestName[] = \"${name}\";
extern const char tmsQuickTestSourceDir[] = \"${quick_dir}\";
" @ONLY)
        set_source_files_properties("${identity}" PROPERTIES SKIP_AUTOGEN ON SKIP_PRECOMPILE_HEADERS ON)
        list(APPEND T_SOURCES "${identity}")
        list(APPEND T_LIBS tms_quicktestmain)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    if(NOT T_QUICK)
        tms_moc_own_headers(${name})
    endif()
    if(T_PROJECT_COMPILER AND TMS_CLANG_TEST_LAUNCHER)
        set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
    else()
        tms_reuse_test_pch(${name})
        tms_skip_empty_moc_pch(${name} ${T_SOURCES})
    endif()
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
    # Every program has a home of its own (TemporaryHome), so llvmpipe's shader cache
    # would start empty in each: one folder of the build serves them all, and a window
    # draws its first frames without compiling its shaders again.
    set(env
        "QT_QPA_PLATFORM=offscreen"
        "QML_DISABLE_DISK_CACHE=1"
        "QTWEBENGINE_DISABLE_SANDBOX=1"
        "QT_QUICK_CONTROLS_STYLE=Imagine"
        "MESA_SHADER_CACHE_DIR=${CMAKE_BINARY_DIR}/test-shader-cache"
        ${T_ENV})
    if(T_QUICK)
        # Frames rendered on the GUI thread: under llvmpipe a render thread costs
        # CPU time of its own, and the pixels stay the same.
        list(APPEND env "QSG_RENDER_LOOP=basic")
        if(name IN_LIST TMS_SOFTWARE_QUICK_TESTS)
            list(APPEND env "QT_QUICK_BACKEND=software")
        endif()
    endif()
    if(TARGET velquor-server)
        list(APPEND env "TMS_SERVER_BIN=$<TARGET_FILE:velquor-server>")
    endif()
    if(T_XVFB)
        # Named, not only left out: a shell that sourced the headless set-up exports offscreen.
        list(FILTER env EXCLUDE REGEX "^QT_QPA_PLATFORM=")
        list(APPEND env "QT_QPA_PLATFORM=xcb")
        # xvfb-run -a takes the first display number without a lock file, so programs
        # that start at the same moment can take the same one and reach each other's
        # server (then refused for its cookie): each program looks from a number of its
        # own, ten apart, from a base the build tree's path picks, so that two trees
        # tested at once on one machine look in different places too.
        get_property(xvfb_programs GLOBAL PROPERTY TMS_XVFB_PROGRAMS)
        if(NOT xvfb_programs)
            set(xvfb_programs 0)
        endif()
        string(MD5 tree_hash "${CMAKE_BINARY_DIR}")
        string(SUBSTRING "${tree_hash}" 0 4 tree_hex)
        math(EXPR display "1000 + (0x${tree_hex} % 58) * 1000 + 10 * ${xvfb_programs}")
        math(EXPR xvfb_programs "${xvfb_programs} + 1")
        set_property(GLOBAL PROPERTY TMS_XVFB_PROGRAMS ${xvfb_programs})
        add_test(NAME ${name} COMMAND xvfb-run -n ${display} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    if(T_AS_RUN_SANDBOX)
        # Named, not only left out: ./test's shell exports it for root.
        list(FILTER env EXCLUDE REGEX "^QTWEBENGINE_DISABLE_SANDBOX=")
        set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "QTWEBENGINE_DISABLE_SANDBOX=unset:")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
    if(T_QUICK)
        # The largest page programs run for minutes on a loaded two-core machine.
        set_tests_properties(${name} PROPERTIES LABELS page TIMEOUT 900)
    endif()
    # Longest first (TMS_TEST_COSTS in tests/CMakeLists.txt).
    set(cost 0)
    if(T_QUICK)
        set(cost 20)
    endif()
    foreach(entry IN LISTS TMS_TEST_COSTS)
        if(entry MATCHES "^${name}=([0-9]+)$")
            set(cost ${CMAKE_MATCH_1})
        endif()
    endforeach()
    set_tests_properties(${name} PROPERTIES COST ${cost})
endfunction()
