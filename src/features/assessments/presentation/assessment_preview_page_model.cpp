/*
 * Finds out which assessment to preview, follows its controller and exposes the loaded label,
 * video and cues. The callback in attached() fills confirm_, which the getters read and
 * inputScore() passes on to the confirm screen. Until then the getters return empty values and
 * inputScore() does nothing.
 */
#include "features/assessments/presentation/assessment_preview_page_model.h"

#include <charconv>
#include <string>

#include "navigation/router.h"
#include "features/assessments/domain/assessment_preview_screen_controller.h"
#include "navigation/route_table.h"
#include "runtime/container.h"

namespace zolt {

namespace {

// Takes the whole text or nothing: "42" gives 42, while "42a" stops before the end and gives
// nullopt. Empty text, a leading space or plus sign, and numbers beyond 64 bits give nullopt too.
std::optional<std::int64_t> decimal(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

AssessmentPreviewPageModel::AssessmentPreviewPageModel(QObject* parent) : LoadingPageModel(parent) {}

QString AssessmentPreviewPageModel::label() const {
  return confirm_ ? QString::fromStdString(confirm_->assessment.label) : QString();
}

QString AssessmentPreviewPageModel::videoUrl() const {
  return confirm_ ? QString::fromStdString(confirm_->assessment.assessmentVideo) : QString();
}

QStringList AssessmentPreviewPageModel::cues() const {
  QStringList list;
  if (confirm_) {
    for (const auto& cue : confirm_->assessment.cues) list << QString::fromStdString(cue);
  }
  return list;
}

void AssessmentPreviewPageModel::attached() {
  // An id set beforehand wins over the route's parameter.
  if (!assessmentId_ && router()) {
    const auto& params = router()->top().params;
    if (const auto found = params.find("assessmentId"); found != params.end()) assessmentId_ = decimal(found->second);
  }
  // Reached when the parameter is absent and also when it is not a number.
  if (!assessmentId_) {
    showError(QStringLiteral("Exception: No assessment to preview"));
    return;
  }
  follow<InitialAssessmentsConfirm>(assessmentPreviewScreenController(*assessmentId_),
                                    [this](const InitialAssessmentsConfirm& confirm) { confirm_ = confirm; });
}

void AssessmentPreviewPageModel::inputScore() {
  if (confirm_) push(routes::assessmentConfirm, *confirm_);
}

}  // namespace zolt
