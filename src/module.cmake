# The QML module "Zolt" (the ui layer): page models, views and assets; and the composition root
# (zolt_app) that hosts link.
file(GLOB_RECURSE ZOLT_QML_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
  ${CMAKE_CURRENT_SOURCE_DIR}/*.qml)
file(GLOB ZOLT_ASSET_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/*.svg ${PROJECT_SOURCE_DIR}/assets/*.png ${PROJECT_SOURCE_DIR}/audio/*.mp3)

qt_add_library(zolt_module STATIC)
set_source_files_properties(common_widgets/FocusChain.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
qt_add_qml_module(zolt_module
  URI Zolt
  VERSION 1.0
  # Where qmllint and other tooling look for the module.
  OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/Zolt
  DEPENDENCIES QtQuick
  SOURCES ${ZOLT_ui_SOURCES}
  QML_FILES ${ZOLT_QML_FILES}
)
# qt_add_qml_module lets the whole target see src/ (for its generated sources, see below), which
# would open every layer and feature to the page models by full path: only the folders of links.
get_target_property(ZOLT_MODULE_INCLUDE_DIRS zolt_module INCLUDE_DIRECTORIES)
list(REMOVE_ITEM ZOLT_MODULE_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
set_target_properties(zolt_module PROPERTIES INCLUDE_DIRECTORIES "${ZOLT_MODULE_INCLUDE_DIRS}")

# One QML module, yet each feature's page models see only their feature, the features it uses and
# the shared pieces (ui/, common widgets): the target itself sees only the shared pieces and each
# feature's sources get their feature's folders. The feature libraries are in the module's link
# interface only, for what links it: a static library links nothing itself, and one in its own
# link list would open its folders to every source of the target ($<LINK_ONLY:> does not stop
# that there).
target_include_directories(zolt_module PUBLIC $<BUILD_INTERFACE:${ZOLT_LINKS}/ui/shared>)
target_link_libraries(zolt_module PUBLIC zolt_feature_shared Qt6::Gui Qt6::Qml Qt6::Quick Qt6::QuickControls2 Qt6::Svg)
set(ZOLT_ALL_FEATURE_FOLDERS)
foreach(name IN LISTS ZOLT_FEATURES)
  set(folders)
  foreach(seen IN LISTS ZOLT_FEATURE_${name}_SEES)
    list(APPEND folders ${ZOLT_LINKS}/ui/${seen} ${ZOLT_LINKS}/features/${seen})
  endforeach()
  set_source_files_properties(${ZOLT_ui_${name}_SOURCES} PROPERTIES INCLUDE_DIRECTORIES "${folders}")
  list(APPEND ZOLT_ALL_FEATURE_FOLDERS ${ZOLT_LINKS}/ui/${name} ${ZOLT_LINKS}/features/${name})
  # What links the module (the composition root, UI tests) sees all of it.
  target_include_directories(zolt_module INTERFACE $<BUILD_INTERFACE:${ZOLT_LINKS}/ui/${name}>)
endforeach()
target_link_libraries(zolt_module INTERFACE zolt_features)

# Qt's generated sources see every page model: moc's file includes each header (which includes its
# feature's), and the type registration includes them by bare file name.
set(ZOLT_PAGE_MODEL_DIRS)
foreach(f IN LISTS ZOLT_ui_SOURCES)
  get_filename_component(dir ${f} DIRECTORY)
  list(APPEND ZOLT_PAGE_MODEL_DIRS ${dir})
endforeach()
list(REMOVE_DUPLICATES ZOLT_PAGE_MODEL_DIRS)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/zolt_module_qmltyperegistrations.cpp
  PROPERTIES INCLUDE_DIRECTORIES "${ZOLT_PAGE_MODEL_DIRS};${ZOLT_ALL_FEATURE_FOLDERS}")
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/zolt_module_autogen/mocs_compilation.cpp
  PROPERTIES INCLUDE_DIRECTORIES "${ZOLT_ALL_FEATURE_FOLDERS}")
# The accessibility tree (ui/accessible_tree.*) builds on Qt Quick's own item interface, which
# Qt 6.4 offers only among its private headers.
target_link_libraries(zolt_module PRIVATE Qt6::QuickPrivate)
zolt_precompile(zolt_module ${ZOLT_PCH_UI})
zolt_batch_qml_cache(zolt_module 6)

# Pictures and cue sounds live under :/assets and :/audio ("asset:///audio/x.mp3" maps there).
if(ZOLT_ASSET_FILES)
  qt_add_resources(zolt_module zolt_assets PREFIX "/" BASE ${PROJECT_SOURCE_DIR} FILES ${ZOLT_ASSET_FILES})
endif()
# The Montserrat font is optional: setup fetches it into build/fonts when it can.
file(GLOB ZOLT_FONT_FILES ${PROJECT_SOURCE_DIR}/build/fonts/*.ttf)
if(ZOLT_FONT_FILES)
  qt_add_resources(zolt_module zolt_fonts PREFIX "/fonts" BASE ${PROJECT_SOURCE_DIR}/build/fonts FILES ${ZOLT_FONT_FILES})
endif()

# The Qt Multimedia players, in a library of their own that the module loads when it first makes a
# player (platform/qt/multimedia_library.h): linked into the host, Qt Multimedia and the audio
# codecs it brings would load before the first frame. It carries its own copy of the few core
# pieces it uses and exports one symbol.
add_library(zolt_multimedia MODULE ${ZOLT_multimedia_SOURCES})
set_target_properties(zolt_multimedia PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${ZOLT_MULTIMEDIA_BUILD_DIR}
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(zolt_multimedia PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/layers/multimedia)
target_link_libraries(zolt_multimedia PRIVATE zolt_platform Qt6::Multimedia)
target_link_options(zolt_multimedia PRIVATE LINKER:--exclude-libs,ALL LINKER:--no-undefined)

# The composition root: the only code that knows both the Qt adapters and the pages.
add_library(zolt_app STATIC ${ZOLT_app_SOURCES})
set_target_properties(zolt_app PROPERTIES AUTOMOC ON)
target_include_directories(zolt_app PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}/layers/app>)
target_link_libraries(zolt_app PUBLIC zolt_module zolt_moduleplugin zolt_app_core)
# Whatever runs the module gets the players' library built with it.
add_dependencies(zolt_app zolt_multimedia)
