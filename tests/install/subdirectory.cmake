# SPDX-License-Identifier: MIT
# The source tree added to another project with add_subdirectory: only the
# libraries are built, and the project's own build type is left alone.
foreach(var SOURCE WORK GENERATOR)
    if(NOT ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

set(project ${WORK}/subdirectory)
file(REMOVE_RECURSE ${project})
file(WRITE ${project}/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.25)
project(Host LANGUAGES CXX)
add_subdirectory(${ZARVEL_SOURCE} zarvel)
foreach(target IN ITEMS gallery tst_commonstyle PyZarvelBase bench_gridcontroller)
    if(TARGET ${target})
        message(FATAL_ERROR "the suite added ${target} to a project that did not ask for it")
    endif()
endforeach()
if(NOT TARGET Zarvel::Base OR NOT TARGET Zarvel::ZarvelBase)
    message(FATAL_ERROR "no Zarvel::Base")
endif()
message(STATUS "host build type: '${CMAKE_BUILD_TYPE}'")
]=])
execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${project}/build -G ${GENERATOR}
    -DZARVEL_SOURCE=${SOURCE} -DCMAKE_BUILD_TYPE=RelWithDebInfo
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring a project that adds the suite failed:\n${out}\n${err}")
endif()
if(NOT out MATCHES "host build type: 'RelWithDebInfo'")
    message(FATAL_ERROR "the host's build type changed:\n${out}")
endif()

# Without a build type of its own, the host keeps none.
file(REMOVE_RECURSE ${project}/build)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${project}/build -G ${GENERATOR}
    -DZARVEL_SOURCE=${SOURCE} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "host build type: ''")
    message(FATAL_ERROR "the suite set a build type for its host (${status}):\n${out}\n${err}")
endif()
