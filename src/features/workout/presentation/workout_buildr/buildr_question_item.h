#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include "features/workout/data/workout_question.h"

namespace zolt {

// One question tile of the Session Builder as its view shows it. The same object follows its
// question through taps and reloads, so an open tile stays open while its answers change.
class BuildrQuestionItem : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the Session Builder page")
  Q_PROPERTY(QString type READ type NOTIFY changed)
  Q_PROPERTY(QString question READ question NOTIFY changed)
  Q_PROPERTY(QString icon READ icon NOTIFY changed)
  Q_PROPERTY(QString answersSelected READ answersSelected NOTIFY changed)
  Q_PROPERTY(bool answered READ answered NOTIFY changed)
  Q_PROPERTY(bool canOpen READ canOpen NOTIFY changed)
  Q_PROPERTY(QStringList answerLabels READ answerLabels NOTIFY changed)
  Q_PROPERTY(QList<bool> answerSelected READ answerSelected NOTIFY changed)
  Q_PROPERTY(QSize buttonSize READ buttonSize NOTIFY changed)

 public:
  explicit BuildrQuestionItem(QObject* parent = nullptr) : QObject(parent) {}

  // Shows this question; canOpen says whether its tile may be opened by a tap.
  void show(const WorkoutQuestion& question, bool canOpen);

  QString type() const { return QString::fromStdString(question_.type); }
  QString question() const { return QString::fromStdString(question_.question); }
  QString icon() const { return "qrc:/" + QString::fromStdString(question_.icon); }
  QString answersSelected() const { return QString::fromStdString(question_.answersSelected); }
  bool answered() const { return !question_.answersSelected.empty(); }
  bool canOpen() const { return canOpen_; }
  QStringList answerLabels() const;
  QList<bool> answerSelected() const;
  QSize buttonSize() const { return buttonSizeFor(question_.type); }

  // The answer buttons' size by the question's type.
  static QSize buttonSizeFor(const std::string& type);

 signals:
  void changed();

 private:
  WorkoutQuestion question_;
  bool canOpen_ = false;
};

}  // namespace zolt
