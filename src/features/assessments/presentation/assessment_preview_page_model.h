#pragma once

#include <cstdint>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

#include "ui/loading_page_model.h"
#include "features/assessments/domain/initial_assessments_confirm.h"

namespace zolt {

// "/assessment/ID": what the user is about to score (for a primary assessment, its first
// sub-assessment), and "INPUT SCORE" on to the confirm screen.
class AssessmentPreviewPageModel : public zolt::LoadingPageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString label READ label NOTIFY changed)
  Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY changed)
  Q_PROPERTY(QStringList cues READ cues NOTIFY changed)

 public:
  explicit AssessmentPreviewPageModel(QObject* parent = nullptr);

  // Tests give the id; on a page it comes from the route's parameter.
  void setAssessmentId(std::int64_t id) { assessmentId_ = id; }

  QString label() const;
  QString videoUrl() const;
  QStringList cues() const;
  const std::optional<InitialAssessmentsConfirm>& confirm() const { return confirm_; }

  // "INPUT SCORE": the confirm screen with what this preview worked out.
  Q_INVOKABLE void inputScore();

 protected:
  void attached() override;

 private:
  std::optional<std::int64_t> assessmentId_;
  std::optional<InitialAssessmentsConfirm> confirm_;
};

}  // namespace zolt
