# `cmake --install` puts the module under a prefix as the package ZoltModule:
#
#   find_package(ZoltModule 1.0 REQUIRED)
#   target_link_libraries(app PRIVATE Zolt::Module)
#
# Zolt::Module is the composition root (zolt_app). Every library is static, so each layer below
# it, the QML module, its plugin and the object libraries that carry the compiled-in QML, assets
# and plugin registration are installed and exported too; hosts name only Zolt::Module.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZOLT_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZoltModule)
set(ZOLT_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/zolt)

# The embedding API and nothing else: the module itself, the channel types, the ports a host may
# implement and the two standard adapters whose limits a host may set. Each compiles on its own
# against the installed prefix (scripts/check-package checks it), so none may include a header
# missing from this list.
set(ZOLT_PUBLIC_HEADERS
  app/zolt_module.h
  platform/channel_value.h
  platform/host_channel.h
  platform/platform_exception.h
  platform/qt/in_process_host_channel.h
  platform/qt/local_socket_host_channel.h
  platform/http_transport.h
  platform/media_cache.h
  platform/video_player.h
  platform/audio_player.h
  platform/audio_session.h
  platform/screen_wake_lock.h
  runtime/scheduler.h
  common_widgets/playback/playback_observer.h
  platform/qt/qt_http_transport.h
  platform/qt/disk_media_cache.h
)
foreach(header IN LISTS ZOLT_PUBLIC_HEADERS)
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/src/${header} DESTINATION ${ZOLT_INCLUDE_DIR}/${dir})
endforeach()

set_target_properties(zolt_app PROPERTIES EXPORT_NAME Module)
target_include_directories(zolt_app PUBLIC $<INSTALL_INTERFACE:${ZOLT_INCLUDE_DIR}>)
# The public headers use coroutines.
target_compile_features(zolt_app PUBLIC cxx_std_20)

# qt_add_qml_module and qt_add_resources make object libraries (the QML files, the assets, the
# fonts when present, the plugin's registration); how many depends on the build, so collect them.
get_property(ZOLT_SRC_TARGETS DIRECTORY ${PROJECT_SOURCE_DIR}/src PROPERTY BUILDSYSTEM_TARGETS)
set(ZOLT_OBJECT_LIBRARIES)
foreach(target IN LISTS ZOLT_SRC_TARGETS)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "OBJECT_LIBRARY")
    list(APPEND ZOLT_OBJECT_LIBRARIES ${target})
  endif()
endforeach()

set(ZOLT_FEATURE_LIBRARIES zolt_feature_shared)
get_property(ZOLT_FEATURE_NAMES GLOBAL PROPERTY ZOLT_FEATURES)
foreach(name IN LISTS ZOLT_FEATURE_NAMES)
  list(APPEND ZOLT_FEATURE_LIBRARIES zolt_feature_${name})
endforeach()

install(TARGETS
    zolt_runtime zolt_platform zolt_services ${ZOLT_FEATURE_LIBRARIES} zolt_features zolt_app_core
    zolt_module zolt_moduleplugin zolt_app ${ZOLT_OBJECT_LIBRARIES}
  EXPORT ZoltModuleTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/zolt-objects
)
# The players' library, loaded at run time from here (the run path Zolt::Module gives its hosts).
install(TARGETS zolt_multimedia LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/zolt)
install(EXPORT ZoltModuleTargets NAMESPACE Zolt:: DESTINATION ${ZOLT_PACKAGE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZoltModuleConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/ZoltModuleConfig.cmake INSTALL_DESTINATION ${ZOLT_PACKAGE_DIR})
# 1.x hosts keep working with any later 1.x.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ZoltModuleConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ZoltModuleConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/ZoltModuleConfigVersion.cmake DESTINATION ${ZOLT_PACKAGE_DIR})
