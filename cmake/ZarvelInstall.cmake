# SPDX-License-Identifier: MIT
# Installing the suite: libraries with their sonames, public headers, and the
# CMake package that find_package(Zarvel 1.0 COMPONENTS Base ...) reads.

include_guard(GLOBAL)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZARVEL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Zarvel CACHE STRING
    "Where the CMake package files are installed, relative to the prefix")

# zarvel_install_libraries(<targets>)
# Called once every library is known. Libraries go to lib/ (run path $ORIGIN:
# they find each other there), their public headers, the real files and not
# the build tree's forwarders, to include/<Library>/; private headers stay.
function(zarvel_install_libraries)
    set(components)
    set(qt_components)
    set(ZARVEL_QT_BY_COMPONENT)
    foreach(target IN LISTS ARGN)
        get_target_property(export_name ${target} EXPORT_NAME)
        get_target_property(headers ${target} ZARVEL_PUBLIC_HEADERS)
        get_target_property(export_header ${target} ZARVEL_EXPORT_HEADER)
        get_target_property(qt ${target} ZARVEL_QT_COMPONENTS)
        list(APPEND components ${export_name})
        list(APPEND qt_components ${qt})
        # With the Qt modules of the suite's libraries it links (Grid: Base's).
        get_target_property(links ${target} LINK_LIBRARIES)
        foreach(link IN LISTS links)
            if(TARGET ${link})
                get_target_property(link_qt ${link} ZARVEL_QT_COMPONENTS)
                if(link_qt)
                    list(APPEND qt ${link_qt})
                endif()
            endif()
        endforeach()
        list(REMOVE_DUPLICATES qt)
        string(APPEND ZARVEL_QT_BY_COMPONENT "set(_zarvel_qt_${export_name} ${qt})\n")
        install(TARGETS ${target} EXPORT ZarvelTargets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT devel
            INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} ${CMAKE_INSTALL_INCLUDEDIR}/${target})
        install(FILES ${headers} ${ZARVEL_BINARY_DIR}/include/${target}/${export_header}
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${target} COMPONENT devel)
    endforeach()
    # The header-only XML stream classes, for libraries that do not link base.
    if(TARGET ZarvelXmlStream)
        install(TARGETS ZarvelXmlStream EXPORT ZarvelTargets)
    endif()
    list(REMOVE_DUPLICATES qt_components)
    list(JOIN components " " components)

    install(EXPORT ZarvelTargets NAMESPACE Zarvel:: FILE ZarvelTargets.cmake
        DESTINATION ${ZARVEL_INSTALL_CMAKEDIR} COMPONENT devel)

    set(ZARVEL_COMPONENTS ${components})
    set(ZARVEL_QT_VERSION ${Qt6_VERSION_MAJOR}.${Qt6_VERSION_MINOR})
    configure_package_config_file(${ZARVEL_CMAKE_DIR}/ZarvelConfig.cmake.in
        ${ZARVEL_BINARY_DIR}/package/ZarvelConfig.cmake
        INSTALL_DESTINATION ${ZARVEL_INSTALL_CMAKEDIR})
    write_basic_package_version_file(${ZARVEL_BINARY_DIR}/package/ZarvelConfigVersion.cmake
        VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
    install(FILES ${ZARVEL_BINARY_DIR}/package/ZarvelConfig.cmake
                  ${ZARVEL_BINARY_DIR}/package/ZarvelConfigVersion.cmake
        DESTINATION ${ZARVEL_INSTALL_CMAKEDIR} COMPONENT devel)

    # The licences travel with the binaries: the suite's own, and beside it
    # those of the third-party data compiled into the libraries (the icon
    # fonts), each with its note of origin.
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)
    file(GLOB third_party_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/*/third_party/* ${PROJECT_SOURCE_DIR}/*/*/third_party/*)
    foreach(dir IN LISTS third_party_dirs)
        if(NOT IS_DIRECTORY ${dir})
            continue()
        endif()
        file(GLOB notes ${dir}/LICENSE* ${dir}/COPYING* ${dir}/NOTICE* ${dir}/README*)
        if(NOT notes)
            message(FATAL_ERROR "${dir} carries no licence")
        endif()
        get_filename_component(name ${dir} NAME)
        install(FILES ${notes} DESTINATION ${CMAKE_INSTALL_DOCDIR}/third_party/${name} COMPONENT runtime)
    endforeach()
endfunction()
