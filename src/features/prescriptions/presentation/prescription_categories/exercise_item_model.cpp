/*
 * Gives a card its exercise by overriding the current-exercise cell in a child scope of the list's
 * container and reading it back once; the getters then answer from that stored value.
 */
#include "features/prescriptions/presentation/prescription_categories/exercise_item_model.h"

#include "features/prescriptions/domain/current_prescribed_execise.h"
#include "runtime/container.h"

namespace zolt {

ExerciseItemModel::ExerciseItemModel(Container& parent, PrescribedExercise exercise, QObject* parentObject)
    : QObject(parentObject),
      scope_(std::make_unique<Container>(parent.scheduler(),
                                         std::vector<Override>{currentPrescribedExecise.overrideWithValue(exercise)},
                                         &parent)),
      shown_(scope_->read(currentPrescribedExecise)) {}

// Defined here because the header only declares Container, and unique_ptr needs the complete type
// to delete it.
ExerciseItemModel::~ExerciseItemModel() = default;

QString ExerciseItemModel::name() const { return QString::fromStdString(shown_.name); }
QString ExerciseItemModel::image() const { return QString::fromStdString(shown_.exerciseImage); }
const PrescribedExercise& ExerciseItemModel::exercise() const { return shown_; }

}  // namespace zolt
