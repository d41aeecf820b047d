#pragma once

#include <string>

#include "runtime/record.h"

namespace zolt {

// Which kinds of cue a person wants to hear during an exercise.
struct AudioSettings {
  bool audioName = true;   // the exercise's spoken name
  bool timingCues = true;  // welcome, half-way, countdown and completion sounds
  bool formTips = true;    // the exercise's form tips

  bool operator==(const AudioSettings&) const = default;
  std::size_t hash() const { return hashFields(audioName, timingCues, formTips); }
  std::string toString() const {
    return recordText("AudioSettings", "audioName", audioName, "timingCues", timingCues, "formTips", formTips);
  }
};

}  // namespace zolt
