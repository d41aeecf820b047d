#pragma once

#include <cstdint>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

#include "ui/page_model.h"
#include "features/assessments/domain/initial_assessments_confirm.h"
#include "runtime/load_state.h"
#include "runtime/subscription.h"

namespace zolt {

// "/assessment/ID": what the user is about to score (for a primary assessment, its first
// sub-assessment), and "INPUT SCORE" on to the confirm screen.
class AssessmentPreviewPageModel : public zolt::PageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Face face READ face NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(QString label READ label NOTIFY changed)
  Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY changed)
  Q_PROPERTY(QStringList cues READ cues NOTIFY changed)

 public:
  enum class Face { Loading, Content, Error };
  Q_ENUM(Face)

  explicit AssessmentPreviewPageModel(QObject* parent = nullptr);

  // Tests give the id; on a page it comes from the route's parameter.
  void setAssessmentId(std::int64_t id) { assessmentId_ = id; }

  Face face() const { return face_; }
  QString errorText() const { return errorText_; }
  QString label() const;
  QString videoUrl() const;
  QStringList cues() const;
  const std::optional<InitialAssessmentsConfirm>& confirm() const { return confirm_; }

  // "INPUT SCORE": the confirm screen with what this preview worked out.
  Q_INVOKABLE void inputScore();

 signals:
  void changed();

 protected:
  void attached() override;

 private:
  void show(const LoadState<InitialAssessmentsConfirm>& state);

  std::optional<std::int64_t> assessmentId_;
  Face face_ = Face::Loading;
  QString errorText_;
  std::optional<InitialAssessmentsConfirm> confirm_;
  Subscription preview_;
};

}  // namespace zolt
