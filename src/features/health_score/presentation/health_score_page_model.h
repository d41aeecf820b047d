#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "features/health_score/domain/health_score_state.h"
#include "features/health_score/presentation/body_flag_list_model.h"
#include "ui/loading_page_model.h"

namespace zolt {

// The health score page: the score, the rows, and the expanded flag that shrinks the ring to make
// room for every row.
class HealthScorePageModel : public zolt::LoadingPageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int score READ score NOTIFY changed)
  Q_PROPERTY(bool expanded READ expanded NOTIFY changed)
  Q_PROPERTY(bool showSeeAll READ showSeeAll NOTIFY changed)
  Q_PROPERTY(QString seeButtonText READ seeButtonText NOTIFY changed)
  Q_PROPERTY(QString seeButtonIcon READ seeButtonIcon NOTIFY changed)
  Q_PROPERTY(zolt::BodyFlagListModel* rows READ rows CONSTANT)

 public:
  explicit HealthScorePageModel(QObject* parent = nullptr);

  int score() const { return state_.score; }
  // Expanded while the full list of a long list is shown; a short list never expands.
  bool expanded() const { return state_.showAll && state_.hasShortList(); }
  bool showSeeAll() const { return state_.hasShortList(); }
  QString seeButtonText() const { return expanded() ? tr("SEE LESS") : tr("SEE ALL"); }
  QString seeButtonIcon() const {
    return expanded() ? "qrc:/assets/icon_arrow_up.svg" : "qrc:/assets/icon_arrow_down.svg";
  }
  BodyFlagListModel* rows() { return &rows_; }

  // "SEE ALL" / "SEE LESS": show the other list.
  Q_INVOKABLE void toggleExpanded();

 protected:
  void attached() override;

 private:
  HealthScoreState state_;
  BodyFlagListModel rows_;
};

}  // namespace zolt
