# Shared CMake helpers of the project.

# Precompiled Qt headers for the big targets.
function(tms_precompile_qt target)
    target_precompile_headers(${target} PRIVATE
        <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtCore/QList>
        <QtCore/QHash> <QtCore/QMap> <QtCore/QJsonObject> <QtCore/QJsonArray>
        <QtCore/QJsonDocument> <QtCore/QDateTime> <QtCore/QPointer>)
endfunction()

# tms_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI] [XVFB] [ENV <k=v...>])
# One test program; a test program groups the cases of one subsystem.
#   GUI  : the program needs a QApplication (offscreen platform)
#   XVFB : the program needs a real window (run under xvfb-run)
function(tms_add_test name)
    cmake_parse_arguments(T "GUI;XVFB" "" "SOURCES;LIBS;ENV" ${ARGN})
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
        list(FILTER env EXCLUDE REGEX "^QT_QPA_PLATFORM=")
        add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
