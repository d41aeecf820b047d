/*
 * Drives the confirm screen from two sources: the argument, which fixes what is scored and what
 * follows, and the controller's state, mirrored in state_ for the getters. Attaching takes the
 * argument first, because the controller is looked up by its assessment. Confirming and going back
 * call the controller, whose changes return through onState and open the dialogs. The bindings
 * share the one changed signal, so code that alters a shown member has to see that it is emitted.
 */
#include "features/assessments/presentation/assessment_confirm_page_model.h"

#include <algorithm>
#include <any>

#include "navigation/router.h"
#include "features/assessments/domain/assessment_confirm_controller.h"
#include "navigation/route_table.h"
#include "persistence/module_keys_manager.h"
#include "runtime/container.h"
#include "utils/helpers.h"

namespace zolt {

AssessmentConfirmPageModel::AssessmentConfirmPageModel(QObject* parent) : PageModel(parent) {}

void AssessmentConfirmPageModel::setArgument(InitialAssessmentsConfirm argument) {
  argument_ = std::move(argument);
  hasArgument_ = true;
  subAssessments_.clear();
  index_ = 0;
  if (argument_.primaryAssessment) {
    subAssessments_ = argument_.primaryAssessment->subAssessments;
    // The same stable order by which the preview chooses the first sub-assessment, so positions
    // agree. Orders 2, 1, 3 become 1, 2, 3, and scoring the one with order 1 gives index 0.
    std::stable_sort(subAssessments_.begin(), subAssessments_.end(),
                     [](const Assessment& a, const Assessment& b) { return a.subAssessmentOrder < b.subAssessmentOrder; });
    const auto found = std::find_if(subAssessments_.begin(), subAssessments_.end(),
                                    [this](const Assessment& a) { return a.id == argument_.assessment.id; });
    // Not among them: -1, so "Next assessment" leads to the first one, as the position rule gives.
    index_ = found == subAssessments_.end() ? -1 : static_cast<int>(found - subAssessments_.begin());
  }
  // A blank state for the new assessment, so that no pick or side of an earlier argument shows
  // before the controller reports.
  state_ = AssessmentConfirmState{LoadState<bool>::data(false), argument_.assessment, std::nullopt, std::nullopt,
                                  std::nullopt};
  // The page may already show its bindings (the argument comes once it is complete).
  emit changed();
}

// The match is exact, case included: "Discrete slider" is known, while "Discrete Slider" would
// fall through to Undefined.
AssessmentConfirmPageModel::Input AssessmentConfirmPageModel::inputFor(const std::string& assessmentType) {
  if (assessmentType == "Drop-down") return Input::DropDown;
  if (assessmentType == "Video-Slider") return Input::Slider;
  if (assessmentType == "Multiple Choice") return Input::MultipleChoice;
  if (assessmentType == "Discrete slider") return Input::DiscreteSlider;
  return Input::Undefined;
}

QString AssessmentConfirmPageModel::question() const {
  QString text;
  for (const TextRun& run : generateListText(sideWord().toStdString(), assessment().isBilateral,
                                             assessment().assessmentQuestion.empty() ? assessment().label
                                                                                     : assessment().assessmentQuestion)) {
    text += QString::fromStdString(run.text);
  }
  return text;
}

QString AssessmentConfirmPageModel::questionRichText() const {
  QString html;
  for (const TextRun& run : generateListText(sideWord().toStdString(), assessment().isBilateral,
                                             assessment().assessmentQuestion.empty() ? assessment().label
                                                                                     : assessment().assessmentQuestion)) {
    // Escaped before the font tag is added, so an ampersand or angle bracket in the question shows
    // as itself. The two-argument arg fills both places in one pass, leaving a %1 inside the text
    // alone.
    const QString text = QString::fromStdString(run.text).toHtmlEscaped();
    html += run.highlighted ? QStringLiteral("<font color=\"%1\">%2</font>").arg(highlightColor_.name(), text)
                            : text;
  }
  return html;
}

QString AssessmentConfirmPageModel::directions() const {
  return QString::fromStdString(assessment().answeringDirections.empty() ? assessment().description
                                                                         : assessment().answeringDirections);
}

// Goes back to "Left" once a submission ends, because the controller then clears both sides.
QString AssessmentConfirmPageModel::sideWord() const {
  return state_.leftAvailableAssessmentValue ? tr("Right") : tr("Left");
}

bool AssessmentConfirmPageModel::hasNext() const {
  // With three entries, index -1 gives 0 < 3, so the first one follows; index 2 gives 3 < 3, so
  // none does.
  return argument_.primaryAssessment && index_ + 1 < static_cast<int>(subAssessments_.size());
}

// Tests in the same order as primaryAction, so the text names what the button does: remaining
// sub-assessments come before the next list entry.
QString AssessmentConfirmPageModel::primaryButtonText() const {
  if (hasNext()) return tr("Next assessment");
  if (argument_.nextAssessment) return tr("Do another assessment");
  return {};
}

QString AssessmentConfirmPageModel::secondaryButtonText() const {
  return startingPage_ == "assessment" ? tr("GO BACK") : tr("SEE ALL");
}

void AssessmentConfirmPageModel::attached() {
  // An argument set beforehand wins over the route's. An extra of another type is ignored, and the
  // page then listens to no controller.
  if (!hasArgument_ && router()) {
    const std::any& extra = router()->top().extra;
    if (const auto* given = std::any_cast<InitialAssessmentsConfirm>(&extra)) setArgument(*given);
  }
  startingPageSubscription_ = container().listen<ModuleKeys, std::string>(
      moduleKeysManager.select(&ModuleKeys::startingPage),
      [this](const std::string*, const std::string& next) {
        startingPage_ = next;
        emit changed();
      },
      true);
  if (!hasArgument_) return;
  controller_ = container().listen<AssessmentConfirmState>(
      assessmentConfirmController(argument_.assessment),
      [this](const AssessmentConfirmState* previous, const AssessmentConfirmState& next) { onState(previous, next); },
      true);
}

void AssessmentConfirmPageModel::onState(const AssessmentConfirmState* previous, const AssessmentConfirmState& next) {
  state_ = next;
  // Both listeners react to changes only, never to the state found when the screen opens.
  if (previous && !(*previous == next)) {
    if (leftSideJustConfirmed(*previous, next)) openDialog(Dialog::SwitchSides);
    // Only a changed outcome opens a result dialog: picking again after a success leaves value at
    // true, so "Complete" does not reopen. An answer of false opens none.
    if (!(previous->value == next.value) && !next.value.isRefreshing()) {
      if (next.value.hasError()) {
        errorText_ = QString::fromStdString(next.value.errorText());
        openDialog(Dialog::Error);
      } else if (!next.value.isLoading() && next.value.value() == true) {
        openDialog(Dialog::Complete);
      }
    }
  }
  emit changed();
}

// Emits nothing itself; onState does so once state and dialog are both set.
void AssessmentConfirmPageModel::openDialog(Dialog dialog) { dialog_ = dialog; }

void AssessmentConfirmPageModel::confirm() {
  if (!isAttached() || !hasArgument_ || !confirmEnabled()) return;
  container().notifier(assessmentConfirmController(argument_.assessment)).confirm();
}

// The left value stays confirmed in the controller, so the next confirmed pick goes to the right
// side.
void AssessmentConfirmPageModel::goAhead() {
  if (dialog_ != Dialog::SwitchSides) return;
  dialog_ = Dialog::None;
  emit changed();
}

void AssessmentConfirmPageModel::goBack() {
  if (dialog_ != Dialog::SwitchSides) return;
  // Clears the left value but keeps the submission's outcome, so onState opens no result dialog
  // for it.
  container().notifier(assessmentConfirmController(argument_.assessment)).resetValues();
  dialog_ = Dialog::None;
  emit changed();
}

void AssessmentConfirmPageModel::primaryAction() {
  if (dialog_ != Dialog::Complete || !isAttached()) return;
  // The primary and the next list entry travel along, so the last sub-assessment can still offer
  // that entry.
  if (hasNext()) {
    // A fresh confirm screen, with a fresh controller, for the next sub-assessment.
    replace(
        routes::assessmentConfirm,
        InitialAssessmentsConfirm{subAssessments_[static_cast<std::size_t>(index_ + 1)], argument_.primaryAssessment,
                                  argument_.nextAssessment});
  } else if (argument_.nextAssessment) {
    dialog_ = Dialog::None;
    emit changed();
    replace(assessmentRouteLocation(argument_.nextAssessment->id));
  }
}

// Uses the same test as secondaryButtonText, so "GO BACK" leaves the module and "SEE ALL" returns
// to the list.
void AssessmentConfirmPageModel::secondaryAction() {
  if (dialog_ != Dialog::Complete || !router()) return;
  dialog_ = Dialog::None;
  emit changed();
  if (startingPage_ == "assessment") {
    leaveModule();
  } else {
    popUntilRoute(*router(), routes::assessments);
  }
}

// The controller has cleared the values by now, so the user picks afresh after closing.
void AssessmentConfirmPageModel::closeError() {
  if (dialog_ != Dialog::Error) return;
  dialog_ = Dialog::None;
  emit changed();
}

}  // namespace zolt
