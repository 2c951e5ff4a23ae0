# SPDX-License-Identifier: MIT
# Configures, builds and runs tests/install/docking against an installed prefix.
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

set(work ${WORK}/docking-consumer)
file(REMOVE_RECURSE ${work})
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${work} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_PREFIX_PATH=${PREFIX})
run(${CMAKE_COMMAND} --build ${work})
run(${work}/dockingconsumer)
message(STATUS "${output}")
if(NOT output MATCHES "docking version: 6\\.0\\.1" OR NOT output MATCHES "root layout type: 1")
    message(FATAL_ERROR "the docking consumer did not see the installed library: ${output}")
endif()
