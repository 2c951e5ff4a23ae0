# SPDX-License-Identifier: MIT
# Configures, builds and runs a consumer project (SOURCE) against an installed
# prefix. NAME is its program and build folder under WORK (consumer), ARGS
# what the program runs with, EXPECT the comma-separated patterns its output
# must match. COMPONENTS_SOURCE adds one program per installed component;
# CHECK_MISSING checks that asking for a component or version the prefix
# lacks fails.
if(NOT NAME)
    set(NAME consumer)
    set(ARGS --check)
    set(EXPECT "style: CommonStyle,title bar visible: yes")
endif()
foreach(var PREFIX WORK SOURCE GENERATOR)
    if(NOT ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
    endif()
    set(output "${out}" PARENT_SCOPE)
endfunction()

set(build ${WORK}/${NAME})
file(REMOVE_RECURSE ${build})
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${build} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_PREFIX_PATH=${PREFIX})
run(${CMAKE_COMMAND} --build ${build})
run(${build}/${NAME} ${ARGS})
message(STATUS "${output}")
string(REPLACE "," ";" patterns "${EXPECT}")
foreach(pattern IN LISTS patterns)
    if(NOT output MATCHES "${pattern}")
        message(FATAL_ERROR "${NAME} did not see the installed suite (no \"${pattern}\"): ${output}")
    endif()
endforeach()

# One program per installed component, each linked to its component alone.
if(COMPONENTS_SOURCE)
    string(REPLACE "," ";" components "${COMPONENTS}")
    set(build ${WORK}/components)
    file(REMOVE_RECURSE ${build})
    run(${CMAKE_COMMAND} -S ${COMPONENTS_SOURCE} -B ${build} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_PREFIX_PATH=${PREFIX} -DZARVEL_COMPONENTS=${COMPONENTS})
    run(${CMAKE_COMMAND} --build ${build})
    foreach(component IN LISTS components)
        string(TOLOWER ${component} name)
        run(${build}/use_${name})
        message(STATUS "${output}")
    endforeach()
endif()

if(NOT CHECK_MISSING)
    return()
endif()

# A component this installation does not have.
set(missing ${WORK}/missing-component)
file(REMOVE_RECURSE ${missing})
file(WRITE ${missing}/CMakeLists.txt
    "cmake_minimum_required(VERSION 3.25)\nproject(Missing LANGUAGES CXX)\n"
    "find_package(Zarvel 1.0 REQUIRED COMPONENTS Base NoSuchComponent)\n")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${missing} -B ${missing}/build -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${PREFIX} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "NoSuchComponent")
    message(FATAL_ERROR "a missing component was not reported (${status}):\n${err}")
endif()

# A version the installation does not satisfy.
file(WRITE ${missing}/CMakeLists.txt
    "cmake_minimum_required(VERSION 3.25)\nproject(Missing LANGUAGES CXX)\n"
    "find_package(Zarvel 2.0 REQUIRED COMPONENTS Base)\n")
file(REMOVE_RECURSE ${missing}/build)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${missing} -B ${missing}/build -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${PREFIX} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(status EQUAL 0)
    message(FATAL_ERROR "Zarvel 2.0 was found in a 1.0 installation")
endif()
