# The test programs compile their sources in batches. Most of a test source's time goes to
# generating code for the templates every test source instantiates alike (GoogleTest's, QCoro's,
# the module's containers and JSON readers); a batch generates each once. ZOLT_UNITY_TESTS=OFF
# compiles them one by one (a change to one test then recompiles only that source).
option(ZOLT_UNITY_TESTS "Compile the test programs' sources in batches" ON)

# Only the target's sources under tests/ go into batches: the module's own sources it also builds
# (the host's, generated ones) keep the file-local names they were written with.
function(zolt_batch target size)
  if(ZOLT_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
    # A batch includes each test source, so GCC sees a test's file-local types used by a shared
    # template as if they came from a header, and warns of what only a header could get wrong.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/|^[^/]")
    set_source_files_properties(${sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# The module's compiled QML (one generated source per QML file, each in a namespace of its own)
# compiles in `groups` batches: a source is a few functions, and most of its compile goes to the
# Qt headers every one of them includes.
function(zolt_batch_qml_cache target groups)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "/\\.rcc/qmlcache/.*\\.cpp$")
  list(LENGTH sources count)
  if(count EQUAL 0)
    return()
  endif()
  # In group mode only the sources given a group are batched; the target's own keep theirs.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  set(index 0)
  foreach(source IN LISTS sources)
    math(EXPR group "${index} * ${groups} / ${count}")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP qmlcache_${group})
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()
