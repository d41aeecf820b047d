#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/page_model.h"
#include "features/workout/data/workout.h"
#include "runtime/load_state.h"
#include "runtime/subscription.h"

namespace zolt {

// The page that generates the workout ("/buildr-session-loading"): "building your session" while
// the generation runs, "Workout not found with attributes selected" when it fails, and, once the
// workout is there, the overview in its place on the page stack.
class BuildrSessionLoadingPageModel : public zolt::PageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Face face READ face NOTIFY changed)

 public:
  enum class Face { Loading, Error, Ready };
  Q_ENUM(Face)

  explicit BuildrSessionLoadingPageModel(QObject* parent = nullptr);

  Face face() const { return face_; }

  // "GO BACK" on the failure face.
  Q_INVOKABLE void goBack();

 signals:
  void changed();

 protected:
  void attached() override;

 private:
  void show(const LoadState<Workout>& state);

  Face face_ = Face::Loading;
  bool replaced_ = false;
  Subscription controller_;
};

}  // namespace zolt
