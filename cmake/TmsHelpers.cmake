# Shared CMake helpers of the project.

# Precompiled Qt headers for the big targets.
function(tms_precompile_qt target)
    target_precompile_headers(${target} PRIVATE
        <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtCore/QList>
        <QtCore/QHash> <QtCore/QMap> <QtCore/QJsonObject> <QtCore/QJsonArray>
        <QtCore/QJsonDocument> <QtCore/QDateTime> <QtCore/QPointer>)
endfunction()

# tms_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI] [XVFB] [QUICK <folder>] [ENV <k=v...>])
# One test program; a test program groups the cases of one subsystem.
#   GUI   : the program needs a QApplication (offscreen platform)
#   XVFB  : the program needs a real window (run under xvfb-run)
#   QUICK : a Qt Quick Test program running the tst_*.qml documents of <folder>
#           (relative to the calling folder) with the client's application set-up;
#           SOURCES may add C++ the documents need. Screenshots (PageScreenshot)
#           land in <build>/screenshots/<name>/.
function(tms_add_test name)
    cmake_parse_arguments(T "GUI;XVFB" "QUICK" "SOURCES;LIBS;ENV" ${ARGN})
    if(T_QUICK)
        list(APPEND T_SOURCES ${CMAKE_SOURCE_DIR}/tests/common/quicktestmain.cpp)
        list(APPEND T_LIBS tms_gui tms_quicktestsupport Qt6::QuickTest Qt6::WebEngineQuick)
        get_filename_component(quick_dir "${T_QUICK}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    if(T_QUICK)
        target_compile_definitions(${name} PRIVATE
            TMS_QUICK_TEST_NAME="${name}" QUICK_TEST_SOURCE_DIR="${quick_dir}")
    endif()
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
    if(T_QUICK)
        set_tests_properties(${name} PROPERTIES LABELS page)
    endif()
endfunction()
