/*
 * Declares a panel model that keeps a local copy of the audio settings for its bindings, while the
 * changes themselves are made elsewhere.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/page_model.h"
#include "features/workout/domain/audio_settings.h"
#include "runtime/subscription.h"

namespace zolt {

// The walkthrough's audio settings panel: its three switches, each row turning one over.
class PrescriptionAudioSettingsModel : public zolt::PageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool audioName READ audioName NOTIFY changed)
  Q_PROPERTY(bool timingCues READ timingCues NOTIFY changed)
  Q_PROPERTY(bool formTips READ formTips NOTIFY changed)

 public:
  using PageModel::PageModel;

  bool audioName() const { return settings_.audioName; }
  bool timingCues() const { return settings_.timingCues; }
  bool formTips() const { return settings_.formTips; }

  // These take no value: a call turns the switch over, so calling twice undoes it.
  Q_INVOKABLE void setAudioName();
  Q_INVOKABLE void setTimingCues();
  Q_INVOKABLE void setFormTips();

 signals:
  void changed();

 protected:
  void attached() override;

 private:
  AudioSettings settings_;
  // Declared last and so destroyed first, while the settings its callback writes to still exist.
  Subscription switches_;
};

}  // namespace zolt
