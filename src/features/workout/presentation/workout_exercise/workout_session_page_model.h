#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

#include "common_widgets/playback/presentation/exercise_running.h"
#include "common_widgets/playback/presentation/guided_dialogs.h"
#include "features/workout/domain/workout_session_state.h"
#include "runtime/subscription.h"
#include "ui/page_model.h"

namespace zolt {

class WorkoutSessionController;

// "/workout-session-screen": which sub-screen the session engine's state asks for, what each
// shows, and the taps of its buttons and dialogs as engine operations. Showing the page makes
// the engine; the page going away disposes it.
class WorkoutSessionPageModel : public zolt::PageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Face face READ face NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(int seconds READ seconds NOTIFY changed)
  Q_PROPERTY(QString headLabel READ headLabel NOTIFY changed)
  Q_PROPERTY(QString phaseText READ phaseText NOTIFY changed)
  Q_PROPERTY(QString blockTitle READ blockTitle NOTIFY changed)
  Q_PROPERTY(QString blockName READ blockName NOTIFY changed)
  Q_PROPERTY(QString exerciseName READ exerciseName NOTIFY changed)
  Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY changed)
  Q_PROPERTY(int duration READ duration NOTIFY changed)
  Q_PROPERTY(QString moveText READ moveText NOTIFY changed)
  Q_PROPERTY(QString modality READ modality NOTIFY changed)
  Q_PROPERTY(QStringList instructions READ instructions NOTIFY changed)
  Q_PROPERTY(bool instructionsShown READ instructionsShown NOTIFY changed)
  Q_PROPERTY(bool running READ running NOTIFY changed)
  Q_PROPERTY(bool previousDoubleTapEnabled READ previousDoubleTapEnabled NOTIFY changed)
  Q_PROPERTY(QString workoutName READ workoutName NOTIFY changed)
  Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
  Q_PROPERTY(QString exercisesText READ exercisesText NOTIFY changed)
  Q_PROPERTY(QString bodyArea READ bodyArea NOTIFY changed)
  Q_PROPERTY(Dialog dialog READ dialog NOTIFY changed)

 public:
  // NoExercises: a workout whose blocks hold nothing to play.
  enum class Face { Loading, Error, NoExercises, Phase, ComingUp, Exercise, Complete };
  Q_ENUM(Face)
  // The dialog open over the exercise screen.
  enum class Dialog { None, AudioSettings, Leave };
  Q_ENUM(Dialog)

  explicit WorkoutSessionPageModel(QObject* parent = nullptr);

  Face face() const { return face_; }
  QString errorText() const { return errorText_; }
  int seconds() const;
  QString headLabel() const;
  QString phaseText() const;
  QString blockTitle() const;
  QString blockName() const;
  QString exerciseName() const;
  QString videoUrl() const;
  int duration() const;
  QString moveText() const;
  QString modality() const;
  QStringList instructions() const;
  bool instructionsShown() const { return instructionsShown_; }
  bool running() const { return running_.running(); }
  Dialog dialog() const;
  bool previousDoubleTapEnabled() const;
  QString workoutName() const;
  QString timeText() const;
  QString exercisesText() const;
  QString bodyArea() const;

  // Phase screen.
  Q_INVOKABLE void phaseNext();
  Q_INVOKABLE void phaseBack();
  // Coming-up screen.
  Q_INVOKABLE void comingUpNext();
  Q_INVOKABLE void comingUpBack();
  // Exercise screen.
  Q_INVOKABLE void playPause();
  Q_INVOKABLE void previous();
  Q_INVOKABLE void previousDoubleTap();
  Q_INVOKABLE void next();
  Q_INVOKABLE void info();
  // The sound button: pauses a running exercise and opens the audio settings dialog.
  Q_INVOKABLE void openAudioSettings();
  // The dialog's close button: resumes what the sound button paused, and closes.
  Q_INVOKABLE void closeAudioSettings();
  // "CONFIRM": pauses or resumes the exercise, and closes.
  Q_INVOKABLE void confirmAudioSettings();
  // The back button: pauses or resumes, and opens the leave dialog.
  Q_INVOKABLE void back();
  // "stay and finish" and the leave dialog's close button: undo the back button, and close.
  Q_INVOKABLE void stayAndFinish();
  Q_INVOKABLE void leaveAnyway();
  // A tap outside a dialog: it closes, nothing else.
  Q_INVOKABLE void dismissDialog();
  // The system back: what the screen's own back does (with a dialog open, its close button).
  // False where the page has no back of its own, so the frame's rule applies.
  Q_INVOKABLE bool systemBack();
  // The completion screen's close button.
  Q_INVOKABLE void close();

 signals:
  void changed();

 protected:
  void attached() override;

 private:
  void show(const WorkoutSessionState& state);
  WorkoutSessionController* engine() const;
  template <typename F>
  void onEngine(F&& operation);
  // The pause/resume a dialog's button may call.
  GuidedDialogs::Toggle toggle();
  const WorkoutExercise* exercise() const;
  const Workout* workout() const;

  Face face_ = Face::Loading;
  QString errorText_;
  std::optional<WorkoutSessionState> state_;
  bool instructionsShown_ = false;
  ExerciseRunning running_;
  GuidedDialogs dialogs_;
  Subscription engine_;
};

}  // namespace zolt
