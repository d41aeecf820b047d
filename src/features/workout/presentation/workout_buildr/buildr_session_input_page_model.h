#pragma once

#include <QtQml/qqmllist.h>
#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QString>

#include "features/workout/data/workout_question.h"
#include "features/workout/presentation/workout_buildr/buildr_question_item.h"
#include "ui/loading_page_model.h"
#include "runtime/subscription.h"
#include "ui/page_model.h"

namespace zolt {

// The Session Builder page ("/workout"): one item per question tile, whether
// "BUILD SESSION" is enabled, and the key of the tile list, which changes with every build so the
// list starts afresh with every tile closed.
class BuildrSessionInputPageModel : public zolt::LoadingPageModel {
  Q_OBJECT
  QML_ELEMENT
  // A QML list property so tooling knows the element type.
  Q_PROPERTY(QQmlListProperty<zolt::BuildrQuestionItem> questions READ questionList NOTIFY questionsChanged)
  Q_PROPERTY(bool valid READ valid NOTIFY changed)
  Q_PROPERTY(QString listKey READ listKey NOTIFY changed)

 public:
  explicit BuildrSessionInputPageModel(QObject* parent = nullptr);

  QList<BuildrQuestionItem*> questions() const { return items_; }
  QQmlListProperty<BuildrQuestionItem> questionList() { return {this, &items_}; }
  bool valid() const { return valid_; }
  QString listKey() const { return "list-questions-" + QString::number(rebuildCounter_); }
  int rebuildCounter() const { return rebuildCounter_; }

  // A tap on an answer button of a question tile.
  Q_INVOKABLE void toggleAnswer(int question, int answer);
  // "BUILD SESSION": close every tile, start a generation from the answers, open the loading page.
  Q_INVOKABLE void buildSession();

 signals:
  void questionsChanged();

 protected:
  void attached() override;

 private:
  void showQuestions(const std::vector<WorkoutQuestion>& questions);

  std::vector<WorkoutQuestion> questions_;
  QList<BuildrQuestionItem*> items_;
  bool valid_ = false;
  int rebuildCounter_ = 0;
  Subscription validity_;
};

}  // namespace zolt
