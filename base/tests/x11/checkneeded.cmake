# SPDX-License-Identifier: MIT
# Fails when the library's dynamic section lists libX11 among the libraries
# it needs.
if(NOT LIBRARY OR NOT EXISTS "${LIBRARY}")
    message(FATAL_ERROR "no library to check: '${LIBRARY}'")
endif()
find_program(READELF readelf REQUIRED)
execute_process(COMMAND ${READELF} -d "${LIBRARY}"
    OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
list(LENGTH needed count)
if(count EQUAL 0)
    message(FATAL_ERROR "no NEEDED entries found in ${LIBRARY}")
endif()
foreach(entry IN LISTS needed)
    if(entry MATCHES "\\[libX11")
        message(FATAL_ERROR "${LIBRARY} needs libX11: ${entry}")
    endif()
endforeach()
message(STATUS "${count} needed libraries, none of them libX11")
