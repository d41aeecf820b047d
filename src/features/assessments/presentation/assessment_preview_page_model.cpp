#include "features/assessments/presentation/assessment_preview_page_model.h"

#include <charconv>
#include <string>

#include "ui/module_context.h"
#include "features/assessments/domain/assessment_preview_screen_controller.h"
#include "navigation/route_table.h"
#include "runtime/container.h"

namespace zolt {

namespace {

std::optional<std::int64_t> decimal(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

AssessmentPreviewPageModel::AssessmentPreviewPageModel(QObject* parent) : PageModel(parent) {}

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
  if (!assessmentId_ && context().navigator()) {
    const auto& params = context().navigator()->router().top().params;
    if (const auto found = params.find("assessmentId"); found != params.end()) assessmentId_ = decimal(found->second);
  }
  if (!assessmentId_) {
    face_ = Face::Error;
    errorText_ = QStringLiteral("Exception: No assessment to preview");
    emit changed();
    return;
  }
  preview_ = container().listen<LoadState<InitialAssessmentsConfirm>>(
      assessmentPreviewScreenController(*assessmentId_), [this](const auto*, const auto& next) { show(next); }, true);
}

void AssessmentPreviewPageModel::show(const LoadState<InitialAssessmentsConfirm>& state) {
  switch (state.face()) {
    case LoadFace::loading: face_ = Face::Loading; break;
    case LoadFace::error:
      face_ = Face::Error;
      errorText_ = QString::fromStdString(state.errorText());
      break;
    case LoadFace::value:
      face_ = Face::Content;
      confirm_ = *state.value();
      break;
  }
  emit changed();
}

void AssessmentPreviewPageModel::inputScore() {
  if (!isAttached() || !confirm_ || !context().navigator()) return;
  context().navigator()->push(routes::assessmentConfirm, *confirm_);
}

}  // namespace zolt
