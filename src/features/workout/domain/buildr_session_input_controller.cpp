/*
 * Turns the backend's attributes and equipment into the builder's questions, records the taps on
 * their answers and turns the selected ones into query pairs. build loads the data and hands it to
 * questionsFrom; toggleAnswer replaces the state with the list that toggled returns; selected and
 * selectedEquipment read the current list. The question ids 0 to 3 tie these steps together, since
 * each answer carries its question's id and the readers pick query keys by it.
 */
#include "features/workout/domain/buildr_session_input_controller.h"

#include <algorithm>
#include <string>

#include "features/workout/data/workout_repository.h"

namespace zolt {
namespace {

// TextMap is a list of pairs that does not enforce unique keys itself, hence the linear search.
bool containsKey(const BuildrSessionInputController::TextMap& map, const std::string& key) {
  return std::ranges::any_of(map, [&key](const auto& entry) { return entry.first == key; });
}

// The first value wins: putting "duration" as "30" and then as "45" leaves "30".
void putIfAbsent(BuildrSessionInputController::TextMap& map, std::string key, std::string value) {
  if (!containsKey(map, key)) map.emplace_back(std::move(key), std::move(value));
}

// Answers of one question: one per item, numbered by index unless the item brings its own id.
template <typename Item, typename Describe>
std::vector<QuestionAnswer> answersOf(std::int64_t questionId, const std::vector<Item>& items, Describe describe) {
  std::vector<QuestionAnswer> answers;
  answers.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    QuestionAnswer answer = describe(static_cast<std::int64_t>(i), items[i]);
    // The describe functions leave questionId alone; setting it here for every answer lets toggled
    // and selectedOf find the question later.
    answer.questionId = questionId;
    answers.push_back(std::move(answer));
  }
  return answers;
}

// type, text and icon are neighbouring strings, so a swapped pair at a call would compile
// unnoticed.
WorkoutQuestion question(std::int64_t id, std::string type, std::string text, std::string icon, bool multipleChoice,
                         std::vector<QuestionAnswer> answers) {
  WorkoutQuestion q;
  q.id = id;
  q.question = std::move(text);
  q.answers = std::move(answers);
  q.multipleChoice = multipleChoice;
  q.type = std::move(type);
  q.icon = std::move(icon);
  return q;
}

// The same text is shown and sent. The id is the position in the list, so it holds only for the
// list it was made from.
QuestionAnswer textAnswer(std::int64_t index, const std::string& text) {
  return QuestionAnswer{.id = index, .description = text, .value = text};
}

}  // namespace

// selectedOf depends on ids 0, 2 and 3 and selectedEquipmentOf on id 1, so renumbering a question
// means changing them too.
std::vector<WorkoutQuestion> BuildrSessionInputController::questionsFrom(const TemplateAttributes& attributes,
                                                                         const std::vector<Equipment>& equipment) {
  return {
      question(0, "Time", "Select the length of your session:", "assets/clock_icon.svg", false,
               answersOf(0, attributes.duration,
                         [](std::int64_t i, std::int64_t minutes) {
                           // For 30 minutes the user sees "30 min", while the query gets the bare
                           // "30".
                           return QuestionAnswer{.id = i,
                                                 .description = std::to_string(minutes) + " min",
                                                 .value = std::to_string(minutes)};
                         })),
      question(1, "Equipment", "Select the equipment available to you.", "assets/weight_icon.svg", true,
               answersOf(1, equipment,
                         [](std::int64_t, const Equipment& e) {
                           // Keeps the equipment's own id instead of the index, because
                           // selectedEquipmentOf writes this id into the query.
                           return QuestionAnswer{.id = e.id, .description = e.label, .value = e.label};
                         })),
      question(2, "Body Area", "Choose what area to work on this session:", "assets/icon_body.svg", false,
               answersOf(2, attributes.areaOfBody, textAnswer)),
      question(3, "Focus", "Choose what area to work on this session:", "assets/type_icon.svg", false,
               answersOf(3, attributes.modality, textAnswer)),
  };
}

// Works on copies and leaves the given list untouched. Only the question whose id equals
// answer.questionId is rebuilt; if none matches, the result equals the input. The choice rule
// comes from the multipleChoice argument, not from the question's own field.
std::vector<WorkoutQuestion> BuildrSessionInputController::toggled(const std::vector<WorkoutQuestion>& questions,
                                                                   const QuestionAnswer& answer, bool multipleChoice) {
  std::vector<WorkoutQuestion> next;
  next.reserve(questions.size());
  for (const WorkoutQuestion& q : questions) {
    if (q.id != answer.questionId) {
      next.push_back(q);
      continue;
    }
    std::vector<QuestionAnswer> answers;
    answers.reserve(q.answers.size());
    std::string answersSelected;
    for (const QuestionAnswer& a : q.answers) {
      // Flips the stored flag, so the flag in the passed answer has no effect. In a single-choice
      // question with "30 min" selected, tapping "45 min" selects it and clears "30 min"; tapping
      // it again leaves nothing selected. With multiple choice the other answers keep their state.
      const bool selected = a.id == answer.id ? !a.selected : (multipleChoice && a.selected);
      answers.push_back(a.copyWith({.selected = selected}));
      // Puts the line break before each description but the first, so "Mat" and "Bench" become two
      // lines with no break at either end, and no selection gives an empty text.
      if (selected) answersSelected += (answersSelected.empty() ? "" : "\n") + a.description;
    }
    next.push_back(q.copyWith({.answers = std::move(answers), .answersSelected = std::move(answersSelected)}));
  }
  return next;
}

BuildrSessionInputController::TextMap BuildrSessionInputController::selectedOf(
    const std::vector<WorkoutQuestion>& questions) {
  TextMap map;
  for (const WorkoutQuestion& q : questions) {
    for (const QuestionAnswer& a : q.answers) {
      if (!a.selected) continue;
      // Equipment answers (id 1) fall to the default, since selectedEquipmentOf collects them
      // under keys of their own. Should one question hold several selected answers, putIfAbsent
      // keeps the first.
      switch (a.questionId) {
        case 0: putIfAbsent(map, "duration", a.value); break;
        case 2: putIfAbsent(map, "area_of_body", a.value); break;
        case 3: putIfAbsent(map, "modality", a.value); break;
        default: break;
      }
    }
  }
  return map;
}

BuildrSessionInputController::TextMap BuildrSessionInputController::selectedEquipmentOf(
    const std::vector<WorkoutQuestion>& questions) {
  TextMap map;
  const auto equipment = std::ranges::find_if(questions, [](const WorkoutQuestion& q) { return q.id == 1; });
  // An empty list, as during the first load, ends here with no pairs.
  if (equipment == questions.end()) return map;
  for (const QuestionAnswer& a : equipment->answers) {
    // Id 7 becomes "available_equipment[7]" with the value "7". Having the id in the key keeps the
    // pieces apart, so only a repeated id is dropped.
    if (a.selected) putIfAbsent(map, "available_equipment[" + std::to_string(a.id) + "]", std::to_string(a.id));
  }
  return map;
}

// Sums over the questions instead of checking each one: with four questions, a duration, two
// pieces of equipment and a focus count 4 and pass.
bool BuildrSessionInputController::isValid(const std::vector<WorkoutQuestion>& questions) {
  std::size_t count = 0;
  for (const WorkoutQuestion& q : questions) count += std::ranges::count_if(q.answers, &QuestionAnswer::selected);
  // An empty list is never valid: there is nothing to build from.
  return !questions.empty() && count >= questions.size();
}

QCoro::Task<std::vector<WorkoutQuestion>> BuildrSessionInputController::build() {
  const auto repository = ref().watch(workoutRepository);
  const auto token = ref().buildToken();
  auto attributesCall = repository->fetchTemplateAttributes();
  const TemplateAttributes attributes = co_await attributesCall;
  // An abandoned build stops here, before the equipment is requested.
  token.throwIfAbandoned();
  auto equipmentCall = repository->fetchEquipment();
  const std::vector<Equipment> equipment = co_await equipmentCall;
  co_return questionsFrom(attributes, equipment);
}

// The value is tested before the error, so a list held next to an error is returned and the error
// is not thrown. With neither, the result is an empty list.
std::vector<WorkoutQuestion> BuildrSessionInputController::currentQuestions() const {
  const auto& current = state();
  if (current.value()) return *current.value();
  if (current.hasError()) std::rethrow_exception(current.error());
  return {};
}

void BuildrSessionInputController::toggleAnswer(const QuestionAnswer& answer, bool multipleChoice) {
  const auto& current = state();
  // A list that is loading (again) or failed is not the one the user sees answers of.
  if (current.isLoading() || current.hasError() || !current.value()) return;
  // The new list is finished before setState runs, and current is not read after that.
  setState(LoadState<std::vector<WorkoutQuestion>>::data(toggled(*current.value(), answer, multipleChoice)));
}

// Throws the load's error if the first load failed, because currentQuestions does;
// BuildrSessionLoadingController::build catches it.
BuildrSessionInputController::TextMap BuildrSessionInputController::selected() const {
  return selectedOf(currentQuestions());
}

BuildrSessionInputController::TextMap BuildrSessionInputController::selectedEquipment() const {
  return selectedEquipmentOf(currentQuestions());
}

}  // namespace zolt
