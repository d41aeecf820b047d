#pragma once

namespace zolt {

// CTest stops each test at its label's time limit and reports only "Timeout". Test mains call
// this with their arguments: "--time-limit=<seconds>" and "--time-limit-label=<label>" (added by
// tests/CMakeLists.txt, removed from argv here) make the test say, just before the limit, which
// test is still running and what its limit is, so a hang reads plainly in the failure output.
void watchTimeLimit(int& argc, char** argv);

}  // namespace zolt
