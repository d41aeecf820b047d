/*
 * The phases a countdown goes through, and their text form.
 */
#pragma once

#include <string>

namespace zolt {

enum class TimerState { initial, started, paused, finished };

std::string toText(TimerState state);

}  // namespace zolt
