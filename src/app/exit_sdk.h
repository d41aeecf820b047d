#pragma once

namespace zolt {

class Container;

// Leaves the module: sends the usage report to the host (without waiting), unwinds the page stack
// to the starting route and, when nothing is left to pop, asks the host to close the view.
void exitSDK(Container& container);

}  // namespace zolt
