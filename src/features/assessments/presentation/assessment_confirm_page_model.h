#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QString>

#include "ui/page_model.h"
#include "features/assessments/domain/assessment_confirm_state.h"
#include "features/assessments/domain/initial_assessments_confirm.h"
#include "runtime/subscription.h"

namespace zolt {

// "/assessment-confirm-screen": the question for the side being scored, the input of the
// assessment's type, "CONFIRM", and the dialogs the controller's changes open: "Switch sides"
// after the left side, "Complete" after a submission, "Error" after a failed one.
class AssessmentConfirmPageModel : public zolt::PageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString label READ label NOTIFY changed)
  Q_PROPERTY(QString question READ question NOTIFY changed)
  // The question as rich text, its side words in highlightColor.
  Q_PROPERTY(QString questionRichText READ questionRichText NOTIFY changed)
  Q_PROPERTY(QColor highlightColor MEMBER highlightColor_ NOTIFY changed)
  Q_PROPERTY(QString directions READ directions NOTIFY changed)
  Q_PROPERTY(QString sideWord READ sideWord NOTIFY changed)
  Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY changed)
  Q_PROPERTY(Input input READ input NOTIFY changed)
  Q_PROPERTY(bool confirmEnabled READ confirmEnabled NOTIFY changed)
  Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
  Q_PROPERTY(Dialog dialog READ dialog NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(QString primaryButtonText READ primaryButtonText NOTIFY changed)
  Q_PROPERTY(QString secondaryButtonText READ secondaryButtonText NOTIFY changed)

 public:
  // The inputs by assessment type; Undefined shows "Assessment type not defined".
  enum class Input { Undefined, DropDown, Slider, MultipleChoice, DiscreteSlider };
  Q_ENUM(Input)
  enum class Dialog { None, SwitchSides, Complete, Error };
  Q_ENUM(Dialog)

  explicit AssessmentConfirmPageModel(QObject* parent = nullptr);

  // Tests give the argument; on a page it is the route's extra value.
  void setArgument(InitialAssessmentsConfirm argument);
  const InitialAssessmentsConfirm& argument() const { return argument_; }
  const Assessment& assessment() const { return argument_.assessment; }

  static Input inputFor(const std::string& assessmentType);

  QString label() const { return QString::fromStdString(assessment().label); }
  // The question, or the label when there is none, with the side word of a bilateral test.
  QString question() const;
  // The same runs as rich text, the side words in the highlight colour.
  QString questionRichText() const;
  QString directions() const;
  // "Left" until the left side is confirmed, then "Right".
  QString sideWord() const;
  QString videoUrl() const { return QString::fromStdString(assessment().assessmentVideo); }
  Input input() const { return inputFor(assessment().assessmentType); }
  bool confirmEnabled() const { return state_.currentAvailableAssessmentValue.has_value() && !submitting(); }
  bool submitting() const { return state_.value.isLoading(); }
  Dialog dialog() const { return dialog_; }
  QString errorText() const { return errorText_; }
  // The position of the assessment among its primary's sub-assessments, and whether one follows.
  int index() const { return index_; }
  bool hasNext() const;
  // "Complete": "Next assessment", "Do another assessment" or "" (no primary button).
  QString primaryButtonText() const;
  // "Complete": "GO BACK" when the module was opened on this assessment, otherwise "SEE ALL".
  QString secondaryButtonText() const;

  Q_INVOKABLE void confirm();
  // "Switch sides": "Go ahead" only closes; "Go back" redoes the left side.
  Q_INVOKABLE void goAhead();
  Q_INVOKABLE void goBack();
  // "Complete": the primary and the secondary button.
  Q_INVOKABLE void primaryAction();
  Q_INVOKABLE void secondaryAction();
  // "Error": "Close", or a tap outside.
  Q_INVOKABLE void closeError();

 signals:
  void changed();

 protected:
  void attached() override;

 private:
  QColor highlightColor_;
  void onState(const AssessmentConfirmState* previous, const AssessmentConfirmState& next);
  void openDialog(Dialog dialog);

  InitialAssessmentsConfirm argument_;
  bool hasArgument_ = false;
  std::vector<Assessment> subAssessments_;
  int index_ = 0;
  std::string startingPage_;
  AssessmentConfirmState state_;
  Dialog dialog_ = Dialog::None;
  QString errorText_;
  Subscription controller_;
  Subscription startingPageSubscription_;
};

}  // namespace zolt
