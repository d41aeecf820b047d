#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "features/assessments/presentation/assessment_input_model.h"

namespace zolt {

// "Discrete slider": a slider over the available values, showing the picture of the value under
// the handle. The picture follows when a drag ends, which is also when the value is picked.
class AssessmentTypeDiscreteSliderModel : public zolt::AssessmentInputModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool empty READ empty NOTIFY changed)
  Q_PROPERTY(double maximum READ maximum NOTIFY changed)
  Q_PROPERTY(double position READ position NOTIFY changed)
  Q_PROPERTY(QString picture READ picture NOTIFY changed)
  Q_PROPERTY(QString answer READ answer NOTIFY changed)

 public:
  explicit AssessmentTypeDiscreteSliderModel(QObject* parent = nullptr) : AssessmentInputModel(parent) {}

  // No available values: "Empty Values", and nothing to pick.
  bool empty() const { return assessment().availableAssessmentValues.empty(); }
  double maximum() const;
  double position() const { return position_; }
  // The picture of the value at the rounded position; "" when it has none.
  QString picture() const;
  // The answer at the rounded position, as a screen reader says it: its description, else its
  // value; "" when there is none.
  QString answer() const;

  Q_INVOKABLE void dragEnded(double value);

 protected:
  void onState(const AssessmentConfirmState* previous, const AssessmentConfirmState& next) override;

 private:
  int rounded() const;

  double position_ = 0;
};

}  // namespace zolt
