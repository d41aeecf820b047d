#pragma once

#include <QtQml/qqmlregistration.h>

#include "features/assessments/presentation/assessment_input_model.h"
#include "features/assessments/presentation/assessment_value_list_model.h"

namespace zolt {

// The inputs that pick one of the available values itself: the drop-down (a tap on the open
// option clears the pick) and the multiple choice (a tap always picks).
class AssessmentValueChoiceModel : public zolt::AssessmentInputModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(zolt::AssessmentValueListModel* options READ options CONSTANT)

 public:
  explicit AssessmentValueChoiceModel(QObject* parent = nullptr) : AssessmentInputModel(parent) {}

  AssessmentValueListModel* options() { return &options_; }

  // Multiple choice: picks the value, again when it is already picked.
  Q_INVOKABLE void choose(int row);
  // Drop-down: a closed option's header picks it, the open one's clears the pick.
  Q_INVOKABLE void toggle(int row, bool wasOpen);

 protected:
  void attached() override;
  void onState(const AssessmentConfirmState* previous, const AssessmentConfirmState& next) override;

 private:
  AssessmentValueListModel options_;
};

}  // namespace zolt
