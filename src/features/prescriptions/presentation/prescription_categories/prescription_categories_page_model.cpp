#include "features/prescriptions/presentation/prescription_categories/prescription_categories_page_model.h"

#include "features/prescriptions/domain/prescription_categories_controller.h"
#include "features/prescriptions/domain/selected_prescribed_exercise_index.h"
#include "navigation/route_table.h"
#include "persistence/usage_data_manager.h"
#include "runtime/cells.h"
#include "ui/module_context.h"

namespace zolt {

PrescriptionCategoriesPageModel::PrescriptionCategoriesPageModel(QObject* parent) : PageModel(parent) {}

void PrescriptionCategoriesPageModel::attached() {
  controller_ = container().listen<LoadState<std::vector<BodySegmentExercise>>>(
      prescriptionCategoriesController, [this](const auto*, const auto& next) { show(next); }, true);
}

void PrescriptionCategoriesPageModel::show(const LoadState<std::vector<BodySegmentExercise>>& state) {
  switch (state.face()) {
    case LoadFace::loading: face_ = Face::Loading; break;
    case LoadFace::error:
      face_ = Face::Error;
      errorText_ = QString::fromStdString(state.errorText());
      break;
    case LoadFace::value:
      face_ = Face::Content;
      sections_.setSegments(container(), *state.value());
      break;
  }
  emit changed();
}

void PrescriptionCategoriesPageModel::chooseExercise(int section, int exercise) {
  if (!isAttached() || face_ != Face::Content) return;
  const ExerciseItemModel* card = sections_.card(section, exercise);
  if (!card) return;
  const auto segmentId = sections_.segments()[static_cast<std::size_t>(section)].bodySegmentId;
  container().notifier(selectedPrescribedExerciseIndex).pick(segmentId, card->exercise().id);
  context().navigator()->push(std::string(routes::prescription), std::any{});
  container().notifier(usageDataManager).incrementExercisesViewed();
}

}  // namespace zolt
