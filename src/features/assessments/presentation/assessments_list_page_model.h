#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "ui/loading_page_model.h"
#include "features/assessments/presentation/assessment_list_model.h"
#include "features/assessments/data/assessment.h"
#include "runtime/subscription.h"

namespace zolt {

// "/assessments": the skeleton, the error page or the list with its completed count. While the
// list refreshes after a submission the previous rows stay (the count reads 0 meanwhile); a
// change of user shows the skeleton.
class AssessmentsListPageModel : public zolt::LoadingPageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString completeText READ completeText NOTIFY changed)
  Q_PROPERTY(bool footerShadow READ footerShadow NOTIFY changed)
  Q_PROPERTY(zolt::AssessmentListModel* items READ items CONSTANT)

 public:
  explicit AssessmentsListPageModel(QObject* parent = nullptr);

  // "2/7 complete".
  QString completeText() const;
  // The brand strip casts a shadow once the list is long enough to scroll under it.
  bool footerShadow() const { return items_.rowCount() >= 6; }
  AssessmentListModel* items() { return &items_; }

  // A tap on an item: its preview, on top of the list.
  Q_INVOKABLE void openAssessment(qint64 assessmentId);

 protected:
  void attached() override;

 private:
  int completed_ = 0;
  AssessmentListModel items_;
  Subscription count_;
};

}  // namespace zolt
