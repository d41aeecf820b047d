#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

#include "common_widgets/playback/presentation/exercise_running.h"
#include "common_widgets/playback/presentation/guided_dialogs.h"
#include "common_widgets/playback/prepared_media.h"
#include "features/prescriptions/domain/prescription_overview_state.h"
#include "runtime/subscription.h"
#include "ui/page_model.h"

namespace zolt {

class PrescriptionOverviewController;

// The walkthrough page: which sub-screen shows (the preview of the next exercise, the running
// exercise, or the page of a pick that is no longer in the list), what it shows, and the taps.
class PrescriptionOverviewPageModel : public zolt::PageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Face face READ face NOTIFY changed)
  Q_PROPERTY(QString exerciseName READ exerciseName NOTIFY changed)
  Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY changed)
  Q_PROPERTY(int duration READ duration NOTIFY changed)
  Q_PROPERTY(int previewSeconds READ previewSeconds NOTIFY changed)
  Q_PROPERTY(QStringList instructions READ instructions NOTIFY changed)
  Q_PROPERTY(bool running READ running NOTIFY changed)
  Q_PROPERTY(bool instructionsShown READ instructionsShown NOTIFY changed)
  Q_PROPERTY(bool audioSettingsOpen READ audioSettingsOpen NOTIFY changed)

 public:
  enum class Face { Preview, Info, Unavailable };
  Q_ENUM(Face)

  explicit PrescriptionOverviewPageModel(QObject* parent = nullptr);
  ~PrescriptionOverviewPageModel() override;

  Face face() const { return face_; }
  QString exerciseName() const;
  QString videoUrl() const;
  // The exercise's countdown (seconds); the preview's countdown is previewSeconds.
  int duration() const;
  int previewSeconds() const;
  // The exercise's form tips, in order.
  QStringList instructions() const;
  // The exercise's countdown is counting (not in its first second, not paused).
  bool running() const { return running_.running(); }
  bool instructionsShown() const { return instructionsShown_; }
  bool audioSettingsOpen() const { return dialogs_.open() == GuidedDialogs::Dialog::audioSettings; }

  // Preview: the next button starts the exercise at once; the back button goes to the exercise
  // before (on the first only the audio stops).
  Q_INVOKABLE void showPrescribedExerciseInfo();
  Q_INVOKABLE void setPreviousPrescribedExercise();
  // Exercise: the player controls.
  Q_INVOKABLE void restartPrescribedExercise();
  Q_INVOKABLE void setNextPrescribedExercise();
  Q_INVOKABLE void pausePlayPrescribedExercise();
  // The info button: show or hide the form tips, holding the clock while they show.
  Q_INVOKABLE void toggleInstructions();
  // The sound button: pause a running exercise, then open the audio settings.
  Q_INVOKABLE void openAudioSettings();
  // The dialog's close button: resume what the sound button paused, then close.
  Q_INVOKABLE void closeAudioSettings();
  // "CONFIRM" toggles the exercise, then closes; a tap outside only closes.
  Q_INVOKABLE void confirmAudioSettings();
  Q_INVOKABLE void dismissAudioSettings();
  // The system back: on a preview the back button's step; with the dialog open, its close
  // button. False where the frame's rule applies (the running exercise leaves at once).
  Q_INVOKABLE bool systemBack();

 signals:
  void changed();

 protected:
  void attached() override;

 private:
  void show(const PrescriptionOverviewState& state);
  template <typename Op>
  void onEngine(Op op);
  // The pause/resume a dialog's button may call.
  GuidedDialogs::Toggle toggle();

  Face face_ = Face::Info;
  std::optional<PrescriptionOverviewState> state_;
  bool instructionsShown_ = false;
  ExerciseRunning running_;
  GuidedDialogs dialogs_;
  // The walkthrough's media, fetched in the order it plays them while this page shows.
  PreparedMedia media_;
  Subscription engine_;
};

}  // namespace zolt
