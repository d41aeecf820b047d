#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "runtime/subscription.h"
#include "ui/page_model.h"

namespace zolt {

// What a countdown text shows: the time left of the countdown of its duration. Showing it creates
// the countdown (which starts by itself) and keeps it alive; a new duration follows another
// countdown; destroying the model lets the countdown go.
class TimerTextModel : public zolt::PageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
  Q_PROPERTY(QString timeLeft READ timeLeft NOTIFY timeLeftChanged)

 public:
  using PageModel::PageModel;

  int duration() const { return duration_; }
  void setDuration(int duration);
  QString timeLeft() const { return timeLeft_; }

 signals:
  void durationChanged();
  void timeLeftChanged();

 protected:
  void attached() override;

 private:
  void follow();
  void setTimeLeft(const QString& timeLeft);

  int duration_ = 0;
  QString timeLeft_;
  Subscription countdown_;
};

}  // namespace zolt
