# SPDX-License-Identifier: MIT
# Configures, builds and runs examples/consumer against an installed prefix,
# and checks that asking for a component the prefix lacks fails.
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

set(build ${WORK}/consumer)
file(REMOVE_RECURSE ${build})
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${build} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_PREFIX_PATH=${PREFIX})
run(${CMAKE_COMMAND} --build ${build})
run(${build}/consumer --check)
message(STATUS "${output}")
if(NOT output MATCHES "style: CommonStyle" OR NOT output MATCHES "title bar visible: yes")
    message(FATAL_ERROR "the consumer did not get the suite's window: ${output}")
endif()

# A program that asks for the chart alone: the package finds the chart's Qt
# modules, and the chart needs no other library of the suite.
set(chart ${WORK}/chart-consumer)
file(REMOVE_RECURSE ${chart})
file(WRITE ${chart}/CMakeLists.txt
    "cmake_minimum_required(VERSION 3.25)\nproject(ChartConsumer LANGUAGES CXX)\n"
    "set(CMAKE_CXX_STANDARD 17)\n"
    "find_package(Zarvel 1.0 REQUIRED COMPONENTS Chart)\n"
    "add_executable(chartconsumer main.cpp)\n"
    "target_link_libraries(chartconsumer PRIVATE Zarvel::Chart)\n")
file(WRITE ${chart}/main.cpp [=[
#include <ZarvelChart/chartmath.h>
#include <ZarvelChart/chartpainter.h>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <cstdio>
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ChartPainter::painter()->drawFillRect(&painter, QRectF(0, 0, 8, 8), QColor(255, 0, 0));
    painter.end();
    std::printf("chart pixel %08x, round %d\n", image.pixel(4, 4), ChartMath::round(2.5));
    return 0;
}
]=])
run(${CMAKE_COMMAND} -S ${chart} -B ${chart}/build -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_PREFIX_PATH=${PREFIX})
run(${CMAKE_COMMAND} --build ${chart}/build)
run(${chart}/build/chartconsumer)
if(NOT output MATCHES "chart pixel ffff0000, round 3")
    message(FATAL_ERROR "the chart consumer did not draw: ${output}")
endif()
execute_process(COMMAND readelf -d ${chart}/build/chartconsumer OUTPUT_VARIABLE dynamic)
if(dynamic MATCHES "ZarvelBase")
    message(FATAL_ERROR "a chart program links the base library:\n${dynamic}")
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
