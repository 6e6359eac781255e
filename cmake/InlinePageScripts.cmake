# Run as a script (cmake -P): writes PAGE to OUTPUT with every line
# "// @inline <file>" replaced by that file's text, read beside PAGE, so a page
# that shares helpers with other pages still ships as one document.
#   cmake -DPAGE=<page.html> -DOUTPUT=<built page> -P InlinePageScripts.cmake
file(READ "${PAGE}" text)
get_filename_component(folder "${PAGE}" DIRECTORY)
string(REGEX MATCHALL "// @inline [A-Za-z0-9_.-]+" includes "${text}")
list(REMOVE_DUPLICATES includes)
foreach(include IN LISTS includes)
    string(REPLACE "// @inline " "" name "${include}")
    if(NOT EXISTS "${folder}/${name}")
        message(FATAL_ERROR "${PAGE}: ${name} is missing")
    endif()
    file(READ "${folder}/${name}" helper)
    string(REPLACE "${include}\n" "${helper}" text "${text}")
endforeach()
if(text MATCHES "// @inline ")
    message(FATAL_ERROR "${PAGE}: an inline line is not followed by a line break")
endif()
file(WRITE "${OUTPUT}" "${text}")
