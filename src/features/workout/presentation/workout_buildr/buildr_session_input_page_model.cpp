/*
 * Keeps one tile per question in step with the controller and passes taps and the build request
 * on. A tap changes nothing here directly: the controller takes the answer, and the updated
 * questions return through showQuestions(). Whether a build is allowed arrives by a separate
 * subscription.
 */
#include "features/workout/presentation/workout_buildr/buildr_session_input_page_model.h"

#include "features/workout/domain/buildr_session_input_controller.h"
#include "features/workout/domain/buildr_session_loading_controller.h"
#include "features/workout/domain/valid_workout_buildr.h"
#include "navigation/route_table.h"
#include "runtime/cells.h"
#include "ui/module_context.h"

namespace zolt {

BuildrSessionInputPageModel::BuildrSessionInputPageModel(QObject* parent) : LoadingPageModel(parent) {}

void BuildrSessionInputPageModel::attached() {
  follow<std::vector<WorkoutQuestion>>(buildrSessionInputController,
                                       [this](const std::vector<WorkoutQuestion>& questions) { showQuestions(questions); });
  validity_ = container().listen<bool>(
      validWorkoutBuildr,
      [this](const bool*, const bool& next) {
        valid_ = next;
        emit changed();
      },
      true);
}

// With an answer to the first of three questions only, tiles 0 and 1 can open and tile 2 cannot.
void BuildrSessionInputPageModel::showQuestions(const std::vector<WorkoutQuestion>& questions) {
  questions_ = questions;
  // Tiles are matched by position and reused while the count stays the same, which keeps an open
  // tile open. Going from 4 questions to 5 replaces them all.
  const bool sameTiles = static_cast<std::size_t>(items_.size()) == questions_.size();
  if (!sameTiles) {
    qDeleteAll(items_);
    items_.clear();
    for (std::size_t i = 0; i < questions_.size(); ++i) items_ << new BuildrQuestionItem(this);
  }
  // The first tile always opens; a later one once the question before it has an answer.
  for (std::size_t i = 0; i < questions_.size(); ++i)
    items_[static_cast<int>(i)]->show(questions_[i], i == 0 || !questions_[i - 1].answersSelected.empty());
  // Sent after the new tiles are filled, so a view that reads the list finds their questions in
  // place. With the count unchanged, each tile's own signal carries the update.
  if (!sameTiles) emit questionsChanged();
}

void BuildrSessionInputPageModel::toggleAnswer(int question, int answer) {
  // Both indexes are checked against the current questions. The negative test comes before the
  // cast, which would turn -1 into a huge number.
  if (!isAttached() || !hasContent() || question < 0 || static_cast<std::size_t>(question) >= questions_.size())
    return;
  const WorkoutQuestion& q = questions_[question];
  if (answer < 0 || static_cast<std::size_t>(answer) >= q.answers.size()) return;
  container().notifier(buildrSessionInputController).toggleAnswer(q.answers[answer], q.multipleChoice);
}

void BuildrSessionInputPageModel::buildSession() {
  if (!isAttached() || !valid_) return;
  // Changes listKey, for example from "list-questions-0" to "list-questions-1".
  ++rebuildCounter_;
  emit changed();
  // Requested before the page opens: the loading page moves on as soon as it sees a finished
  // workout, and could otherwise take an earlier one for the result.
  requestBuildrSession(container());
  push(routes::buildrSessionLoading);
}

}  // namespace zolt
