#pragma once

#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "features/prescriptions/data/prescribed_exercise.h"

namespace zolt {

class Container;

// One card of the prescription list. It reads its exercise from `currentPrescribedExecise` in a
// scope of its own, which gives that cell the card's exercise.
class ExerciseItemModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the prescription list")
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QString image READ image CONSTANT)

 public:
  ExerciseItemModel(Container& parent, PrescribedExercise exercise, QObject* parentObject = nullptr);
  ~ExerciseItemModel() override;

  QString name() const;
  // The picture's address; empty when the exercise has none (the card shows the empty picture).
  QString image() const;
  const PrescribedExercise& exercise() const;

 private:
  std::unique_ptr<Container> scope_;
  PrescribedExercise shown_;
};

}  // namespace zolt
