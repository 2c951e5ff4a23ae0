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
    lib/libruzUrivor.ZarvelRibbon.so.1
    lib/libruzUrivor.ZarvelStyle.so.1
    lib/libruzUrivor.ZarvelChart.so.1
    include/ZarvelStyle/styleglobal.h
    include/ZarvelStyle/kxstyle.h
    include/ZarvelStyle/kxresourcestring.h
    include/ZarvelStyle/kxstyleicons.h
    share/doc/Zarvel/LICENSE
    share/doc/Zarvel/third_party/fluent-mdl2/LICENSE
    share/doc/Zarvel/third_party/fluent-system-icons/LICENSE)
foreach(file IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The design model is linked into the style library with hidden symbols:
# none of its headers may be installed; the design-driven style, its
# component names and the icons drawn from design files are the only public
# faces of it.
file(GLOB design_headers RELATIVE ${PREFIX} ${PREFIX}/include/ZarvelStyle/style*.h ${PREFIX}/include/ZarvelStyle/kx*.h)
list(REMOVE_ITEM design_headers include/ZarvelStyle/styleglobal.h include/ZarvelStyle/kxstyle.h
    include/ZarvelStyle/kxresourcestring.h include/ZarvelStyle/kxstyleicons.h)
if(design_headers)
    message(FATAL_ERROR "headers of the internal design model were installed: ${design_headers}")
endif()
file(READ ${PREFIX}/share/doc/Zarvel/LICENSE licence)
if(NOT licence MATCHES "MIT License|Permission is hereby granted")
    message(FATAL_ERROR "share/doc/Zarvel/LICENSE is not the suite's MIT licence")
endif()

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
