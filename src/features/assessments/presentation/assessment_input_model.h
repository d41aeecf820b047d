#pragma once

#include <optional>

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "ui/page_model.h"
#include "features/assessments/presentation/assessment_confirm_page_model.h"
#include "features/assessments/data/available_assessment_value.h"
#include "features/assessments/domain/assessment_confirm_state.h"
#include "runtime/subscription.h"

namespace zolt {

// Base of the four value inputs of the confirm screen: the assessment comes from the screen's
// page model, every pick goes to the controller of that assessment, and the controller's state
// comes back to redraw the input.
class AssessmentInputModel : public zolt::PageModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(zolt::AssessmentConfirmPageModel* page READ page WRITE setPage NOTIFY pageChanged)

 public:
  explicit AssessmentInputModel(QObject* parent = nullptr) : PageModel(parent) {}

  AssessmentConfirmPageModel* page() const { return page_; }
  void setPage(AssessmentConfirmPageModel* page);

  // The sliders go back to 0 when the left side of a bilateral test has just been confirmed (the
  // moment "Switch sides" opens), and when every value is cleared (after a submission or "Go back").
  static bool resetsSliders(const AssessmentConfirmState& previous, const AssessmentConfirmState& next);

 signals:
  void pageChanged();
  void changed();

 protected:
  void attached() override;
  // Called with the state as it is when the input opens (previous null), then on every change.
  virtual void onState(const AssessmentConfirmState* previous, const AssessmentConfirmState& next) = 0;
  const Assessment& assessment() const;
  const AssessmentConfirmState& state() const { return state_; }
  void pick(std::optional<AvailableAssessmentValue> value);

 private:
  QPointer<AssessmentConfirmPageModel> page_;
  Assessment noAssessment_;
  AssessmentConfirmState state_;
  Subscription controller_;
};

}  // namespace zolt
