#pragma once

#include <QtQml/qqmlregistration.h>

#include "common_widgets/playback/audio_settings.h"
#include "ui/page_model.h"
#include "runtime/subscription.h"

namespace zolt {

// The audio settings panel of a guided session: the engine's three cue switches, each row turning
// its switch over at once. The workout and the walkthrough keep separate switches.
class AudioSettingsModel : public zolt::PageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Engine engine READ engine WRITE setEngine NOTIFY changed)
  Q_PROPERTY(bool audioName READ audioName NOTIFY changed)
  Q_PROPERTY(bool timingCues READ timingCues NOTIFY changed)
  Q_PROPERTY(bool formTips READ formTips NOTIFY changed)

 public:
  enum class Engine { Workout, Prescription };
  Q_ENUM(Engine)

  using PageModel::PageModel;

  Engine engine() const { return engine_; }
  void setEngine(Engine engine);
  bool audioName() const { return settings_.audioName; }
  bool timingCues() const { return settings_.timingCues; }
  bool formTips() const { return settings_.formTips; }

  Q_INVOKABLE void setAudioName();
  Q_INVOKABLE void setTimingCues();
  Q_INVOKABLE void setFormTips();

 signals:
  void changed();

 protected:
  void attached() override;

 private:
  template <typename Op>
  void onSwitches(Op op);

  Engine engine_ = Engine::Workout;
  AudioSettings settings_;
  Subscription switches_;
};

}  // namespace zolt
