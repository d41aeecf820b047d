#pragma once

// Where the tests find the source tree and the built programs. The paths are compiled into one
// generated source of the build (test_paths.cpp), not into every test's compile line, so that a
// checkout elsewhere compiles the tests to the same objects and the compiler cache serves them.

namespace zolt {

const char* testSourceDir();
const char* devBackendExe();
const char* hostExe();
const char* multimediaLibraryPath();

}  // namespace zolt
