#pragma once

#include <vector>

#include "features/workout/data/equipment.h"
#include "features/workout/data/question_answer.h"
#include "features/workout/data/template_attributes.h"
#include "features/workout/data/workout_question.h"
#include "runtime/cells.h"
#include "services/http_client.h"

namespace zolt {

// The Session Builder's four questions (length, equipment, body area, focus), loaded from the
// backend's attributes and then its equipment, and the user's answers to them.
class BuildrSessionInputController : public AsyncNotifier<std::vector<WorkoutQuestion>> {
 public:
  // Insertion-ordered text pairs, as they go into the generation query.
  using TextMap = HttpClient::Query;

  QCoro::Task<std::vector<WorkoutQuestion>> build() override;

  // Selects or clears the answer (found by its questionId and id). In a single-choice question the
  // tap also clears the other answers. Changes nothing unless a loaded list is shown.
  void toggleAnswer(const QuestionAnswer& answer, bool multipleChoice);
  // "duration", "area_of_body", "modality" with the chosen values, in question order.
  TextMap selected() const;
  // "available_equipment[ID]" = "ID" for each chosen piece of equipment, in list order.
  TextMap selectedEquipment() const;

  // The list the operations work on: the loaded one (also while it refreshes), empty while the
  // first load runs; after a failed first load, raises its error.
  std::vector<WorkoutQuestion> currentQuestions() const;

  // The operations on a question list, as pure functions.
  static std::vector<WorkoutQuestion> questionsFrom(const TemplateAttributes& attributes,
                                                    const std::vector<Equipment>& equipment);
  static std::vector<WorkoutQuestion> toggled(const std::vector<WorkoutQuestion>& questions,
                                              const QuestionAnswer& answer, bool multipleChoice);
  static TextMap selectedOf(const std::vector<WorkoutQuestion>& questions);
  static TextMap selectedEquipmentOf(const std::vector<WorkoutQuestion>& questions);
  // At least as many answers selected, over all questions together, as there are questions.
  static bool isValid(const std::vector<WorkoutQuestion>& questions);
};

inline const AsyncNotifierCell<BuildrSessionInputController> buildrSessionInputController{Lifetime::autoDispose};

}  // namespace zolt
