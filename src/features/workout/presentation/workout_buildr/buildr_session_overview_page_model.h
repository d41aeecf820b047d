#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "common_widgets/playback/prepared_media.h"
#include "features/workout/data/workout.h"
#include "features/workout/presentation/workout_buildr/workout_overview_row_list_model.h"
#include "runtime/load_state.h"
#include "runtime/subscription.h"
#include "ui/page_model.h"

namespace zolt {

// The generated workout before it starts ("/buildr-session-overview"): the texts of its header
// and chips, its blocks and exercises, the exercise video dialog, and "GET STARTED". It keeps the
// generated workout alive for the session page above it. While it shows, the workout's media are
// prepared for the session (MediaPreparation); leaving it (not for the session, which opens above
// it) cancels what has not started.
class BuildrSessionOverviewPageModel : public zolt::PageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasWorkout READ hasWorkout NOTIFY changed)
  Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
  Q_PROPERTY(QString areaOfBody READ areaOfBody NOTIFY changed)
  Q_PROPERTY(QString name READ name NOTIFY changed)
  Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
  Q_PROPERTY(QString exercisesText READ exercisesText NOTIFY changed)
  Q_PROPERTY(QString modality READ modality NOTIFY changed)
  Q_PROPERTY(QString equipmentText READ equipmentText NOTIFY changed)
  Q_PROPERTY(QString description READ description NOTIFY changed)
  Q_PROPERTY(zolt::WorkoutOverviewRowListModel* rows READ rows CONSTANT)
  Q_PROPERTY(bool videoDialogOpen READ videoDialogOpen NOTIFY videoDialogChanged)
  Q_PROPERTY(QString videoDialogName READ videoDialogName NOTIFY videoDialogChanged)
  Q_PROPERTY(QString videoDialogUrl READ videoDialogUrl NOTIFY videoDialogChanged)
  // How far the workout's media are fetched (0 to 1) while they are.
  Q_PROPERTY(bool preparing READ preparing NOTIFY preparationChanged)
  Q_PROPERTY(double preparationProgress READ preparationProgress NOTIFY preparationChanged)

 public:
  explicit BuildrSessionOverviewPageModel(QObject* parent = nullptr);
  ~BuildrSessionOverviewPageModel() override;

  bool hasWorkout() const { return hasWorkout_; }
  bool canGoBack() const { return canGoBack_; }
  QString areaOfBody() const;
  QString name() const;
  // The backend gives the length in seconds; shown in whole minutes, as the complete page does.
  QString durationText() const;
  QString exercisesText() const { return QString::number(exerciseCount_) + " exercises"; }
  QString modality() const { return QString::fromStdString(workout_.workoutTemplateBody.workoutModality); }
  QString equipmentText() const;
  QString description() const { return QString::fromStdString(workout_.workoutTemplateBody.workoutDescription); }
  WorkoutOverviewRowListModel* rows() { return &rows_; }
  bool videoDialogOpen() const { return videoDialogOpen_; }
  QString videoDialogName() const { return videoDialogName_; }
  QString videoDialogUrl() const { return videoDialogUrl_; }
  bool preparing() const { return media_.preparing(); }
  double preparationProgress() const { return media_.progress(); }

  // The info button of an exercise row.
  Q_INVOKABLE void showVideoDialog(int row);
  Q_INVOKABLE void closeVideoDialog();
  // "GET STARTED": count a started workout and open the session.
  Q_INVOKABLE void getStarted();
  Q_INVOKABLE void goBack();

 signals:
  void changed();
  void videoDialogChanged();
  void preparationChanged();

 protected:
  void attached() override;

 private:
  void prepareMedia();

  bool hasWorkout_ = false;
  bool canGoBack_ = false;
  Workout workout_;
  std::int64_t exerciseCount_ = 0;
  WorkoutOverviewRowListModel rows_;
  bool videoDialogOpen_ = false;
  QString videoDialogName_;
  QString videoDialogUrl_;
  Subscription workoutSubscription_;
  Subscription countSubscription_;
  PreparedMedia media_;
};

}  // namespace zolt
