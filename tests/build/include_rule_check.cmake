# What one feature's code can include, asked of the compiler with the include folders its sources
# build with: the headers of the layers below, of the feature itself, of the features it uses and
# of the shared pieces are found; any other header of src/ is not, nor any header by its bare name.
#
#   cmake -DCOMPILER=c++ -DSOURCE_DIR=<checkout> -DFEATURE=workout -DSEES="workout;shared"
#         -DPART=library|page_models -DFOLDERS_FILE=<one include folder a line> -DWORK_DIR=<dir>
#         -P include_rule_check.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/layers.cmake)

set(visible_layers runtime platform services features)
if(PART STREQUAL "page_models")
  list(APPEND visible_layers ui)
endif()

file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h)
set(probe "")
set(found 0)
set(hidden 0)
foreach(header IN LISTS headers)
  zolt_layer_of(${header} layer)
  zolt_room_of(${header} room)
  set(expected FALSE)
  if(layer IN_LIST visible_layers)
    if(NOT (layer STREQUAL "features" OR layer STREQUAL "ui") OR room STREQUAL "shared" OR room IN_LIST SEES)
      set(expected TRUE)
    endif()
  endif()
  if(expected)
    math(EXPR found "${found} + 1")
    string(APPEND probe "#if !__has_include(\"${header}\")\n#error ${header}: not found\n#endif\n")
  else()
    math(EXPR hidden "${hidden} + 1")
    string(APPEND probe "#if __has_include(\"${header}\")\n#error ${header}: found, though out of reach of ${FEATURE} (${PART})\n#endif\n")
  endif()
  get_filename_component(name ${header} NAME)
  string(APPEND probe "#if __has_include(\"${name}\")\n#error ${name}: found by its bare name\n#endif\n")
endforeach()
# Both kinds must occur, or the check proves nothing.
if(found EQUAL 0 OR hidden EQUAL 0)
  message(FATAL_ERROR "${FEATURE} ${PART}: ${found} headers to find, ${hidden} to miss")
endif()

set(probe_file ${WORK_DIR}/${FEATURE}_${PART}_probe.cpp)
file(WRITE ${probe_file} "${probe}")
file(STRINGS ${FOLDERS_FILE} folders)
set(flags)
foreach(folder IN LISTS folders)
  list(APPEND flags -I${folder})
endforeach()
execute_process(COMMAND ${COMPILER} -std=c++20 -E ${flags} ${probe_file} -o /dev/null
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FEATURE} ${PART}:\n${errors}")
endif()
message(STATUS "${FEATURE} ${PART}: ${found} headers found, ${hidden} hidden")
