#include "features/assessments/presentation/assessments_list_page_model.h"

#include "ui/module_context.h"
#include "features/assessments/domain/assessments_list_controller.h"
#include "features/assessments/domain/completed_assesment_count.h"
#include "navigation/route_table.h"
#include "runtime/container.h"

namespace zolt {

AssessmentsListPageModel::AssessmentsListPageModel(QObject* parent) : PageModel(parent) {}

QString AssessmentsListPageModel::completeText() const {
  return tr("%1/%2 complete").arg(completed_).arg(items_.rowCount());
}

void AssessmentsListPageModel::attached() {
  list_ = container().listen<LoadState<std::vector<Assessment>>>(
      assessmentsListController, [this](const auto*, const auto& next) { show(next); }, true);
  count_ = container().listen<int>(
      completedAssesmentCount,
      [this](const int*, const int& next) {
        completed_ = next;
        emit changed();
      },
      true);
}

void AssessmentsListPageModel::show(const LoadState<std::vector<Assessment>>& list) {
  switch (list.face()) {
    case LoadFace::loading: face_ = Face::Loading; break;
    case LoadFace::error:
      face_ = Face::Error;
      errorText_ = QString::fromStdString(list.errorText());
      break;
    case LoadFace::value:
      face_ = Face::Content;
      items_.setAssessments(*list.value());
      break;
  }
  emit changed();
}

void AssessmentsListPageModel::openAssessment(qint64 assessmentId) {
  if (!isAttached() || !context().navigator()) return;
  context().navigator()->push(QString::fromStdString(assessmentRouteLocation(assessmentId)));
}

}  // namespace zolt
