# Shared CMake helpers of the project.

# Precompiled Qt headers for the big targets.
function(tms_precompile_qt target)
    target_precompile_headers(${target} PRIVATE
        <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtCore/QList>
        <QtCore/QHash> <QtCore/QMap> <QtCore/QJsonObject> <QtCore/QJsonArray>
        <QtCore/QJsonDocument> <QtCore/QDateTime> <QtCore/QPointer>)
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
endfunction()

# tms_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI] [XVFB] [QUICK <folder>] [ENV <k=v...>])
# One test program; a test program groups the cases of one subsystem.
#   GUI   : the program needs a QApplication (offscreen platform)
#   XVFB  : the program needs a real window (run under xvfb-run)
#   QUICK : a Qt Quick Test program running the tst_*.qml documents of <folder>
#           (relative to the calling folder) with the client's application set-up;
#           SOURCES and LIBS (fixtures) may add C++ the documents need. Screenshots (PageScreenshot)
#           land in <build>/screenshots/<name>/.
function(tms_add_test name)
    cmake_parse_arguments(T "GUI;XVFB" "QUICK" "SOURCES;LIBS;ENV" ${ARGN})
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
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
    set(env
        "QT_QPA_PLATFORM=offscreen"
        "QML_DISABLE_DISK_CACHE=1"
        "QTWEBENGINE_DISABLE_SANDBOX=1"
        "QT_QUICK_CONTROLS_STYLE=Imagine"
        ${T_ENV})
    if(TARGET velquor-server)
        list(APPEND env "TMS_SERVER_BIN=$<TARGET_FILE:velquor-server>")
    endif()
    if(T_XVFB)
        # Named, not only left out: a shell that sourced the headless set-up exports offscreen.
        list(FILTER env EXCLUDE REGEX "^QT_QPA_PLATFORM=")
        list(APPEND env "QT_QPA_PLATFORM=xcb")
        add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
