/*
 * Feeds the list page from two independent sources: the list controller fills the rows, and a
 * separate provider gives the completed count.
 */
#include "features/assessments/presentation/assessments_list_page_model.h"

#include "features/assessments/domain/assessments_list_controller.h"
#include "features/assessments/domain/completed_assesment_count.h"
#include "navigation/route_table.h"
#include "runtime/container.h"

namespace zolt {

AssessmentsListPageModel::AssessmentsListPageModel(QObject* parent) : LoadingPageModel(parent) {}

QString AssessmentsListPageModel::completeText() const {
  // The total is the current row count, so it reads 0 until the list has arrived, whatever the
  // count says.
  return tr("%1/%2 complete").arg(completed_).arg(items_.rowCount());
}

void AssessmentsListPageModel::attached() {
  follow<std::vector<Assessment>>(assessmentsListController,
                                  [this](const std::vector<Assessment>& list) { items_.setAssessments(list); });
  count_ = container().listen<int>(
      completedAssesmentCount,
      [this](const int*, const int& next) {
        completed_ = next;
        // completeText() is computed on demand, so QML reads it again only after this signal.
        emit changed();
      },
      true);
}

void AssessmentsListPageModel::openAssessment(qint64 assessmentId) {
  push(assessmentRouteLocation(assessmentId));
}

}  // namespace zolt
