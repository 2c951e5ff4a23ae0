# SPDX-License-Identifier: MIT
# Installs the build into an empty prefix and checks what landed there:
# the libraries with their sonames, real public headers, the CMake package,
# and no private header.
foreach(var BUILD_DIR PREFIX)
    if(NOT ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

file(GLOB_RECURSE private_headers RELATIVE ${PREFIX} ${PREFIX}/*_p.h)
if(private_headers)
    message(FATAL_ERROR "private headers were installed: ${private_headers}")
endif()

set(expected
    include/ZarvelBase/commonstyle.h
    include/ZarvelBase/windowtitlebar.h
    include/ZarvelBase/zarvelbase_global.h
    include/ZarvelBase/ixmlstream.h
    include/ZarvelGrid/gridmodelcontroller.h
    include/ZarvelFastInfoset/zarvelfastinfoset_global.h
    include/ZarvelChart/chartpainter.h
    include/ZarvelChart/zarvelchart_global.h
    lib/cmake/Zarvel/ZarvelConfig.cmake
    lib/cmake/Zarvel/ZarvelConfigVersion.cmake
    lib/cmake/Zarvel/ZarvelTargets.cmake
    lib/libruzUrivor.ZarvelBase.so.1
    lib/libruzUrivor.ZarvelGrid.so.1
    lib/libruzUrivor.ZarvelFastInfoset.so.1
    lib/libruzUrivor.ZarvelChart.so.1)
foreach(file IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The headers themselves, not the build tree's forwarders.
file(GLOB headers ${PREFIX}/include/*/*.h)
foreach(header IN LISTS headers)
    file(STRINGS ${header} forwards REGEX "^#include \"/")
    if(forwards)
        message(FATAL_ERROR "${header} forwards into the build tree: ${forwards}")
    endif()
endforeach()

find_program(READELF readelf REQUIRED)
execute_process(COMMAND ${READELF} -d ${PREFIX}/lib/libruzUrivor.ZarvelGrid.so.1 OUTPUT_VARIABLE dynamic)
if(NOT dynamic MATCHES "SONAME\\)[^\n]*\\[libruzUrivor\\.ZarvelGrid\\.so\\.1\\]")
    message(FATAL_ERROR "the grid library's soname is wrong:\n${dynamic}")
endif()
if(NOT dynamic MATCHES "RUNPATH\\)[^\n]*\\[\\$ORIGIN\\]")
    message(FATAL_ERROR "the grid library does not look for the base library beside itself:\n${dynamic}")
endif()
list(LENGTH headers count)
message(STATUS "installed into ${PREFIX}: ${count} public headers, no private one")
