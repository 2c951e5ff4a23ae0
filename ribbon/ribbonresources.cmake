# SPDX-License-Identifier: MIT
# The library's two resource trees: ZvlRibbonResources (the images under res/
# that zvlribbonresources.qrc lists) and ZvlRibbonTranslations (one catalogue
# per translations/<locale>.ts, under ":/translations/ribbon").
file(GLOB_RECURSE zvl_ribbon_images CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/res/*.png)
file(GLOB zvl_ribbon_ts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/translations/*.ts)
set(zvl_ribbon_locales)
foreach(ts IN LISTS zvl_ribbon_ts)
    get_filename_component(locale ${ts} NAME_WE)
    list(APPEND zvl_ribbon_locales ${locale})
endforeach()
zarvel_add_resource_trees(ZarvelRibbon
    RESOURCES ZvlRibbonResources
    QRC ${CMAKE_CURRENT_SOURCE_DIR}/zvlribbonresources.qrc
    DEPENDS ${zvl_ribbon_images}
    TRANSLATIONS ZvlRibbonTranslations
    PREFIX /translations/ribbon
    TS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/translations
    LOCALES ${zvl_ribbon_locales}
    ZSTD_TRANSLATIONS)
