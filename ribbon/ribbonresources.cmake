# SPDX-License-Identifier: MIT
# The library's two resource trees, ZvlRibbonResources (images under res/)
# and ZvlRibbonTranslations (catalogues compiled from translations/*.ts),
# each registered by rcc's own static initialiser when the library is loaded.
# rcc runs directly: the trees' names are not the files' names.
if(NOT TARGET Qt6::lrelease)
    find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
endif()

file(GLOB_RECURSE zvl_ribbon_images CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/res/*.png)
set(zvl_ribbon_resources ${CMAKE_CURRENT_BINARY_DIR}/qrc_zvlribbonresources.cpp)
add_custom_command(OUTPUT ${zvl_ribbon_resources}
    COMMAND Qt6::rcc --name ZvlRibbonResources --output ${zvl_ribbon_resources}
            ${CMAKE_CURRENT_SOURCE_DIR}/zvlribbonresources.qrc
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/zvlribbonresources.qrc ${zvl_ribbon_images} Qt6::rcc
    COMMENT "Generating the ZvlRibbonResources tree"
    VERBATIM)

# Locales whose catalogue translations/<locale>.ts exists.
set(zvl_ribbon_locales)
file(GLOB zvl_ribbon_ts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/translations/*.ts)
foreach(ts IN LISTS zvl_ribbon_ts)
    get_filename_component(locale ${ts} NAME_WE)
    list(APPEND zvl_ribbon_locales ${locale})
endforeach()
set(qm_dir ${CMAKE_CURRENT_BINARY_DIR}/translations)
set(zvl_ribbon_qm_files)
set(qrc_entries)
foreach(locale IN LISTS zvl_ribbon_locales)
    set(ts ${CMAKE_CURRENT_SOURCE_DIR}/translations/${locale}.ts)
    set(qm ${qm_dir}/${locale}.qm)
    add_custom_command(OUTPUT ${qm}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${qm_dir}
        COMMAND Qt6::lrelease -silent ${ts} -qm ${qm}
        DEPENDS ${ts} Qt6::lrelease
        VERBATIM)
    list(APPEND zvl_ribbon_qm_files ${qm})
    string(APPEND qrc_entries "        <file>${locale}.qm</file>\n")
endforeach()
set(translations_qrc ${qm_dir}/zvlribbontranslations.qrc)
file(WRITE ${translations_qrc}.in
    "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/translations/ribbon\">\n${qrc_entries}    </qresource>\n</RCC>\n")
configure_file(${translations_qrc}.in ${translations_qrc} COPYONLY)
set(zvl_ribbon_translations ${CMAKE_CURRENT_BINARY_DIR}/qrc_zvlribbontranslations.cpp)
add_custom_command(OUTPUT ${zvl_ribbon_translations}
    # Stored zstd-compressed whenever that saves anything at all.
    COMMAND Qt6::rcc --name ZvlRibbonTranslations --compress-algo zstd --threshold 0
            --output ${zvl_ribbon_translations} ${translations_qrc}
    DEPENDS ${translations_qrc} ${zvl_ribbon_qm_files} Qt6::rcc
    COMMENT "Generating the ZvlRibbonTranslations tree"
    VERBATIM)

# Compiled beside their rules and linked into the library as objects; the
# registration functions keep default visibility.
add_library(ZvlRibbonResourcesObjects OBJECT ${zvl_ribbon_resources} ${zvl_ribbon_translations})
target_link_libraries(ZvlRibbonResourcesObjects PRIVATE Qt6::Core)
set_target_properties(ZvlRibbonResourcesObjects PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET default
    AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_sources(ZarvelRibbon PRIVATE $<TARGET_OBJECTS:ZvlRibbonResourcesObjects>)
