/*
 * Passes the loaded prescription list on to the section model and turns a tap on a card into a
 * stored pick, a route push and a usage count.
 */
#include "features/prescriptions/presentation/prescription_categories/prescription_categories_page_model.h"

#include "features/prescriptions/domain/prescription_categories_controller.h"
#include "features/prescriptions/domain/selected_prescribed_exercise_index.h"
#include "navigation/route_table.h"
#include "persistence/usage_data_manager.h"
#include "runtime/cells.h"
#include "ui/module_context.h"

namespace zolt {

PrescriptionCategoriesPageModel::PrescriptionCategoriesPageModel(QObject* parent) : LoadingPageModel(parent) {}

void PrescriptionCategoriesPageModel::attached() {
  follow<std::vector<BodySegmentExercise>>(
      prescriptionCategoriesController,
      [this](const std::vector<BodySegmentExercise>& segments) { sections_.setSegments(container(), segments); });
}

void PrescriptionCategoriesPageModel::chooseExercise(int section, int exercise) {
  if (!isAttached() || !hasContent()) return;
  const ExerciseItemModel* card = sections_.card(section, exercise);
  // Null means the indexes name no card; past this check the section also fits segments(), which
  // is filled together with the cards.
  if (!card) return;
  const auto segmentId = sections_.segments()[static_cast<std::size_t>(section)].bodySegmentId;
  // The pick is stored before the push, because the walkthrough finds its starting exercise
  // through it.
  container().notifier(selectedPrescribedExerciseIndex).pick(segmentId, card->exercise().id);
  push(routes::prescription);
  container().notifier(usageDataManager).incrementExercisesViewed();
}

}  // namespace zolt
