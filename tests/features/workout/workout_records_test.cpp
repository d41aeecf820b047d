/*
 * Pins the JSON form of the workout records: which keys are required, which fall back to defaults,
 * which types are refused, and what is written back. Valid samples are read into records, compared
 * field by field or as a whole, then written and read again to show that nothing is lost. Two
 * shared helpers damage a valid sample one key at a time and check that the error names the path
 * of that key. Equality, hash, copyWith and the text form are checked on the same records, because
 * they too must follow each field and the order of lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/workout/data/json_string_to_int.h"
#include "features/workout/data/template_attributes.h"
#include "features/workout/data/workout.h"
#include "features/workout/data/workout_category.h"
#include "features/workout/data/workout_question.h"
#include "runtime/json_decoding.h"
#include "support/decoding_failure.h"

namespace zolt {
namespace {

// A complete exercise with every optional key present. Tests copy it and remove or replace single
// keys, so a failure can be traced to that one change.
const Json kExercise = parseJson(R"({
  "reps": 10, "rest": 15, "sets": 3, "duration": 40, "is_amrap": false, "is_timed": true,
  "exercise_id": 12, "exercise_type": "strength",
  "exercise_data": {"id": 12, "name": "Squat", "is_bilateral": true, "tags": ["legs", "strength"], "recommended_duration": 40,
                    "exercise_video_url": "v.mp4", "exercise_image_url": "i.png",
                    "exercise_equipment": [{"id": 4, "label": "Dumbbell"}, {"id": 9, "label": "Mat"}],
                    "exercise_cues": [{"id": 1, "exercise_id": 12, "label": "Knees out", "created_at": "2024-03-01T09:00:00Z", "updated_at": "2024-03-01T09:00:00Z"},
                                      {"id": 2, "exercise_id": 12, "label": "Chest up", "created_at": "2024-03-01T09:00:00Z", "updated_at": "2024-03-01T09:00:00Z"}],
                    "exercise_audio_cue_url": "cue.mp3", "exercise_audio_name_url": "name.mp3"},
  "block_name": "Main"})");

// Builds a new tree on each call, so callers can alter their copy. The second exercise of the
// "Main" block differs from the first in two ways: its id is the text "13" and it has no
// block_name. The two dates use different notations, UTC and an offset of two hours with
// milliseconds.
Json workoutJson() {
  Json second = kExercise;
  second["exercise_id"] = "13";
  second.erase("block_name");
  return Json{
      {"id", 77},
      {"workout_template_body",
       {{"workout_name", "Full body"},
        {"workout_blocks",
         Json::array(
             {Json{{"block_name", "Warm up"}, {"number_of_repetitions", 1}, {"exercises", Json::array({kExercise})}},
              Json{{"block_name", "Main"},
                   {"number_of_repetitions", 3},
                   {"block_description", "Hard"},
                   {"exercises", Json::array({kExercise, second})}}})},
        {"workout_duration", 1800},
        {"workout_modality", "Strength"},
        {"workout_description", "All of it"},
        {"workout_area_of_body", "Full Body"},
        {"required_equipment_labels", Json::array({"Dumbbell", "Mat"})}}},
      {"partner_id", 5},
      {"created_at", "2024-03-01T09:30:15Z"},
      {"updated_at", "2024-03-01T10:30:15.500+02:00"}};
}

// Removing one required key (or setting it to null) fails the reading at that key.
template <typename T>
void expectRequiredKeys(const Json& valid, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    Json missing = valid;
    missing.erase(key);
    // The comma after the key makes the path end there. Without it, an error at a longer path,
    // such as one inside exercise_data, would also count as a match.
    EXPECT_NE(decodingFailure<T>(missing).find("$." + key + ","), std::string::npos) << "without " << key;
    // Null is tried separately because the key is then present, and a reader that only looked for
    // the key's presence would accept it.
    Json null = valid;
    null[key] = nullptr;
    EXPECT_NE(decodingFailure<T>(null).find("$." + key + ","), std::string::npos) << key << " null";
  }
}

// Replacing a key's value with one of another JSON type fails the reading at that key.
template <typename T>
void expectWrongTypesFail(const Json& valid, const std::vector<std::pair<std::string, Json>>& replacements) {
  for (const auto& [key, value] : replacements) {
    Json wrong = valid;
    wrong[key] = value;
    const std::string message = decodingFailure<T>(wrong);
    // No comma follows the key here, since the error may lie deeper. A bad second tag, for
    // instance, may be reported at $.tags[1], which still contains $.tags.
    EXPECT_NE(message.find("$." + key), std::string::npos) << key << " = " << value.dump() << " -> " << message;
  }
}

TEST(JsonStringToIntTest, ReadsNumbersAndDecimalTexts) {
  // JSON numbers lose their fraction towards zero, so -7.9 gives -7. Text must be a whole decimal
  // integer with at most one sign directly before the digits; white space around it is ignored.
  // Other text gives 0 instead of an error, even "7.5" or "7a", which begin with valid digits. A 0
  // from text can therefore mean either zero or unreadable.
  const std::pair<const char*, std::int64_t> cases[] = {
      {"7", 7},
      {"7.9", 7},
      {"-7.9", -7},
      {"7e2", 700},
      {R"("7")", 7},
      {R"("-12")", -12},
      {R"("+5")", 5},
      {R"("0")", 0},
      {R"("abc")", 0},
      {R"("")", 0},
      {R"("7.5")", 0},
      {R"(" 7")", 7},
      {R"("7 ")", 7},
      {R"("\t-12\n")", -12},
      {R"("  ")", 0},
      {R"("7 a")", 0},
      {R"("- 7")", 0},
      {R"("7a")", 0},
      {R"("+-7")", 0},
      {R"("--7")", 0},
      {R"("0x1F")", 0},
      {R"("9223372036854775807")", INT64_MAX},
      {R"("-9223372036854775808")", INT64_MIN},
      {"9223372036854775807", INT64_MAX},
  };
  for (const auto& [json, expected] : cases) {
    const Json value = parseJson(json);
    EXPECT_EQ(JsonStringToInt::fromJson(JsonReader(value)), expected) << json;
  }
}

TEST(JsonStringToIntTest, RejectsWhatIsNeitherNumberNorText) {
  // Size is treated differently from form. Text that is not a number reads as 0, but a number
  // outside the signed 64-bit range throws, whether it comes as a JSON number or as text, with or
  // without spaces. 18446744073709551615 fits an unsigned 64-bit integer but not a signed one.
  for (const char* json : {"null", "true", "[7]", R"({"id":7})", "1e300", "18446744073709551615",
                           R"("99999999999999999999")", R"(" -9223372036854775809 ")"}) {
    const Json value = parseJson(json);
    EXPECT_THROW(JsonStringToInt::fromJson(JsonReader(value)), DecodingError) << json;
  }
  // Writing always gives text, also for an id that was read from a number.
  EXPECT_EQ(JsonStringToInt::toJson(12), "12");
  EXPECT_EQ(JsonStringToInt::toJson(-3), "-3");
}

TEST(WorkoutExerciseTest, ReadsEveryFieldAndWritesTheIdAsText) {
  const WorkoutExercise exercise = read<WorkoutExercise>(kExercise);
  EXPECT_EQ(exercise.reps, 10);
  EXPECT_EQ(exercise.rest, 15);
  EXPECT_EQ(exercise.sets, 3);
  EXPECT_EQ(exercise.duration, 40);
  EXPECT_FALSE(exercise.isAmrap);
  EXPECT_TRUE(exercise.isTimed);
  EXPECT_EQ(exercise.exerciseId, 12);
  EXPECT_EQ(exercise.exerciseType, "strength");
  EXPECT_EQ(exercise.exerciseData.name, "Squat");
  EXPECT_EQ(exercise.blockName, "Main");

  const OrderedJson written = exercise.toJson();
  EXPECT_EQ(written["exercise_id"], "12");
  // Collects the keys in the order they were written. OrderedJson keeps insertion order, so this
  // comparison also fails if two fields swap places.
  std::vector<std::string> keys;
  for (const auto& item : written.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"reps", "rest", "sets", "duration", "is_amrap", "is_timed", "exercise_id",
                                            "exercise_type", "exercise_data", "block_name"}));
  EXPECT_EQ(read<WorkoutExercise>(written.dump()), exercise);

  // The id may arrive as a number or as text, and both must give equal records. This is also what
  // makes the round trip above work, since the id is written as text.
  Json textId = kExercise;
  textId["exercise_id"] = "12";
  EXPECT_EQ(read<WorkoutExercise>(textId), exercise);
}

TEST(WorkoutExerciseTest, BlockNameStaysNoneWhenAbsentOrNull) {
  Json absent = kExercise;
  absent.erase("block_name");
  Json null = kExercise;
  null["block_name"] = nullptr;
  // Absent and null lead to the same record. It writes block_name as an explicit null and not as a
  // missing key, so reading the output again takes the null path.
  for (const Json& json : {absent, null}) {
    const WorkoutExercise exercise = read<WorkoutExercise>(json);
    EXPECT_EQ(exercise.blockName, std::nullopt) << json.dump();
    EXPECT_TRUE(exercise.toJson()["block_name"].is_null());
    EXPECT_TRUE(exercise.toString().ends_with(", blockName: null)")) << exercise.toString();
    EXPECT_EQ(exercise.copyWith({.blockName = "Finisher"}).blockName, "Finisher");
    EXPECT_EQ(read<WorkoutExercise>(exercise.toJson().dump()), exercise);
  }
}

TEST(WorkoutExerciseTest, RequiredKeysAndTypes) {
  expectRequiredKeys<WorkoutExercise>(kExercise, {"reps", "rest", "sets", "duration", "is_amrap", "is_timed",
                                                  "exercise_id", "exercise_type", "exercise_data"});
  // Integers are strict: 10.0 is refused although it is a whole number, and "15" is refused
  // although exercise_id would take such text. That is why the bad value tried for exercise_id is
  // a boolean. The optional block_name may be absent or null, but a value of another type still
  // fails.
  expectWrongTypesFail<WorkoutExercise>(kExercise, {{"reps", 10.0},
                                                    {"rest", "15"},
                                                    {"sets", true},
                                                    {"duration", 5.0},
                                                    {"is_amrap", 0},
                                                    {"is_timed", "true"},
                                                    {"exercise_id", true},
                                                    {"exercise_type", 1},
                                                    {"exercise_data", "Squat"},
                                                    {"exercise_data", Json::array()},
                                                    {"block_name", 3}});
}

TEST(ExerciseDataTest, AnEmptyObjectReadsAsDefaults) {
  // Unlike the exercise around it, this record has no required key, so an empty object is valid
  // input and equals a default-constructed record.
  const ExerciseData data = read<ExerciseData>(std::string("{}"));
  EXPECT_EQ(data, ExerciseData{});
  EXPECT_EQ(data.id, 0);
  EXPECT_TRUE(data.name.empty());
  EXPECT_FALSE(data.isBilateral);
  EXPECT_TRUE(data.tags.empty() && data.exerciseEquipment.empty() && data.exerciseCues.empty());
  EXPECT_TRUE(data.getExerciseCues().empty());
  EXPECT_EQ(data.toJson().dump(),
            R"({"id":0,"name":"","is_bilateral":false,"tags":[],"recommended_duration":0,"exercise_video_url":"",)"
            R"("exercise_image_url":"","exercise_equipment":[],"exercise_cues":[],"exercise_audio_cue_url":"",)"
            R"("exercise_audio_name_url":""})");

  Json nulls = Json::object();
  // The null object is built from the keys that toJson writes, so each written field is covered
  // without a second list to maintain. The result is kept in a named variable because items()
  // refers to the object it walks over, which must outlive the loop.
  const OrderedJson written = data.toJson();
  for (const auto& item : written.items()) nulls[item.key()] = nullptr;
  EXPECT_EQ(read<ExerciseData>(nulls), data);
}

TEST(ExerciseDataTest, ReadsListsInOrderAndGivesTheCueLabels) {
  const ExerciseData data = read<ExerciseData>(kExercise["exercise_data"]);
  EXPECT_EQ(data.tags, (std::vector<std::string>{"legs", "strength"}));
  EXPECT_EQ(data.exerciseEquipment, (std::vector<Equipment>{{4, "Dumbbell"}, {9, "Mat"}}));
  // Gives only the labels of the cues, in list order, while the exerciseCues field keeps the full
  // cue records.
  EXPECT_EQ(data.getExerciseCues(), (std::vector<std::string>{"Knees out", "Chest up"}));
  EXPECT_EQ(data.exerciseAudioCueUrl, "cue.mp3");
  EXPECT_EQ(data.exerciseAudioNameUrl, "name.mp3");
  EXPECT_EQ(read<ExerciseData>(data.toJson().dump()), data);

  // Optional does not mean lenient: a key that is present must have the right type down to its
  // elements. One number among the tags, or an equipment entry without its label, fails the whole
  // record.
  expectWrongTypesFail<ExerciseData>(kExercise["exercise_data"],
                                     {{"id", "12"},
                                      {"name", 3},
                                      {"is_bilateral", "yes"},
                                      {"tags", "legs"},
                                      {"tags", Json::array({"legs", 1})},
                                      {"recommended_duration", 40.5},
                                      {"exercise_video_url", false},
                                      {"exercise_equipment", Json::array({Json{{"id", 4}}})},
                                      {"exercise_cues", Json::array({"Knees out"})},
                                      {"exercise_audio_name_url", Json::object()}});
  EXPECT_THROW(read<ExerciseData>(std::string("[]")), DecodingError);
}

TEST(WorkoutBlockTest, ExercisesAndDescriptionAreOptional) {
  const WorkoutBlock bare =
      read<WorkoutBlock>(std::string(R"({"block_name":"Warm up","number_of_repetitions":2,"block_description":null})"));
  // The members are positional: exercises, block name, repetitions, description. A null
  // description becomes an empty string and is written back as one, so null does not survive a
  // round trip here as it does for block_name.
  EXPECT_EQ(bare, (WorkoutBlock{{}, "Warm up", 2, ""}));
  EXPECT_EQ(bare.toJson().dump(),
            R"({"exercises":[],"block_name":"Warm up","number_of_repetitions":2,"block_description":""})");
  EXPECT_EQ(bare.toString(),
            "WorkoutBlock(workoutExercises: [], blockName: Warm up, numberOfRepetitions: 2, blockDescription: )");

  // The key is "exercises", not "workout_exercises".
  const Json renamed = {
      {"block_name", "B"}, {"number_of_repetitions", 1}, {"workout_exercises", Json::array({kExercise})}};
  // An unknown key is ignored without an error, so the wrongly named list simply leaves the block
  // with no exercises.
  EXPECT_TRUE(read<WorkoutBlock>(renamed).workoutExercises.empty());

  const Json valid = {{"block_name", "B"}, {"number_of_repetitions", 1}, {"exercises", Json::array({kExercise})}};
  expectRequiredKeys<WorkoutBlock>(valid, {"block_name", "number_of_repetitions"});
  expectWrongTypesFail<WorkoutBlock>(valid, {{"exercises", kExercise},
                                             {"exercises", Json::array({1})},
                                             {"number_of_repetitions", "1"},
                                             {"block_description", 1}});
}

TEST(WorkoutTemplateBodyTest, BlocksAreRequiredAndLabelsOptional) {
  // Uses the body of the full sample, where the labels are present, so removing them below is the
  // only difference.
  const Json body = workoutJson()["workout_template_body"];
  expectRequiredKeys<WorkoutTemplateBody>(body, {"workout_name", "workout_blocks", "workout_duration",
                                                 "workout_modality", "workout_description", "workout_area_of_body"});
  // A block list of the wrong shape fails both as a whole, when it is an object, and by element,
  // when it holds a text in place of a block.
  expectWrongTypesFail<WorkoutTemplateBody>(body, {{"workout_blocks", Json::object()},
                                                   {"workout_blocks", Json::array({"Warm up"})},
                                                   {"workout_duration", 30.0},
                                                   {"required_equipment_labels", Json::array({4})}});
  Json noLabels = body;
  noLabels.erase("required_equipment_labels");
  EXPECT_TRUE(read<WorkoutTemplateBody>(noLabels).requiredEquipmentLabels.empty());
  EXPECT_EQ(read<WorkoutTemplateBody>(body).requiredEquipmentLabels, (std::vector<std::string>{"Dumbbell", "Mat"}));
}

TEST(WorkoutTest, ReadsTheWholeTreeInOrderAndWritesItBack) {
  const Workout workout = read<Workout>(workoutJson());
  EXPECT_EQ(workout.id, 77);
  EXPECT_EQ(workout.partnerId, 5);
  EXPECT_EQ(workout.createdAt, *DateTime::parse("2024-03-01T09:30:15Z"));
  // The sample says 10:30:15.500 at +02:00, which is 08:30:15.500 in UTC. Both sides are the same
  // instant written in different ways.
  EXPECT_EQ(workout.updatedAt, *DateTime::parse("2024-03-01T08:30:15.500Z"));
  const WorkoutTemplateBody& body = workout.workoutTemplateBody;
  EXPECT_EQ(body.workoutDuration, 1800);
  // ASSERT is used for sizes because the lines below index into the list; going on with a shorter
  // one would read past its end.
  ASSERT_EQ(body.workoutBlocks.size(), 2u);
  EXPECT_EQ(body.workoutBlocks[0].blockName, "Warm up");
  EXPECT_EQ(body.workoutBlocks[1].blockDescription, "Hard");
  ASSERT_EQ(body.workoutBlocks[1].workoutExercises.size(), 2u);
  EXPECT_EQ(body.workoutBlocks[1].workoutExercises[0].exerciseId, 12);
  EXPECT_EQ(body.workoutBlocks[1].workoutExercises[1].exerciseId, 13);
  // The name of the surrounding block, "Main", is not copied into an exercise that has no
  // block_name of its own.
  EXPECT_EQ(body.workoutBlocks[1].workoutExercises[1].blockName, std::nullopt);

  const OrderedJson written = workout.toJson();
  // Dates are written in UTC with three digits of milliseconds, even when the input had none. The
  // written text can therefore differ from the input while the instant stays the same.
  EXPECT_EQ(written["created_at"], "2024-03-01T09:30:15.000Z");
  EXPECT_EQ(written["updated_at"], "2024-03-01T08:30:15.500Z");
  EXPECT_EQ(written["workout_template_body"]["workout_blocks"][1]["exercises"][1]["exercise_id"], "13");
  std::vector<std::string> keys;
  for (const auto& item : written["workout_template_body"].items()) keys.push_back(item.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"workout_name", "workout_blocks", "workout_duration", "workout_modality",
                                      "workout_description", "workout_area_of_body", "required_equipment_labels"}));
  // The first 33 characters reach exactly to the colon after workout_template_body, which pins the
  // order of the first two keys and the compact output without repeating the whole text.
  EXPECT_EQ(written.dump().substr(0, 33), R"({"id":77,"workout_template_body":)");
  EXPECT_EQ(read<Workout>(written.dump()), workout);
  // Equal records could still be written differently, so the second writing is compared with the
  // first as well.
  EXPECT_EQ(read<Workout>(written.dump()).toJson(), written);

  // A top-level date must be a text in a readable date form: "yesterday" has the right type but
  // cannot be parsed, and a plain number is refused outright. The partner id has no text form
  // either, unlike the exercise id.
  expectRequiredKeys<Workout>(workoutJson(), {"id", "workout_template_body", "partner_id", "created_at", "updated_at"});
  expectWrongTypesFail<Workout>(workoutJson(), {{"workout_template_body", "body"},
                                                {"partner_id", "5"},
                                                {"created_at", "yesterday"},
                                                {"updated_at", 1709280000}});
}

TEST(WorkoutTest, EqualityAndHashFollowEveryFieldAndListOrder) {
  // The two records are read separately and share no data, so equality and hash must come from the
  // values and not from identity.
  const Workout a = read<Workout>(workoutJson());
  const Workout b = read<Workout>(workoutJson());
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_EQ(a.toString(), b.toString());

  const WorkoutBlock& main = a.workoutTemplateBody.workoutBlocks[1];
  // The same two exercises in reverse order. They differ in id and block name, so the swap is a
  // real change, and both equality and hash must notice it.
  const WorkoutBlock swapped = main.copyWith(
      {.workoutExercises = std::vector<WorkoutExercise>{main.workoutExercises[1], main.workoutExercises[0]}});
  EXPECT_NE(swapped, main);
  EXPECT_NE(swapped.hash(), main.hash());

  // Changing a nested field takes one copyWith per level. The copy differs from the source only in
  // the name, so putting the old body back gives a record equal to the original, and the source
  // itself is not altered.
  const Workout renamed = a.copyWith({.workoutTemplateBody = a.workoutTemplateBody.copyWith({.workoutName = "Other"})});
  EXPECT_NE(renamed, a);
  EXPECT_EQ(renamed.workoutTemplateBody.workoutBlocks, a.workoutTemplateBody.workoutBlocks);
  EXPECT_EQ(renamed.copyWith({.workoutTemplateBody = a.workoutTemplateBody}), a);
  EXPECT_EQ(a.copyWith({}), a);

  const WorkoutExercise& exercise = main.workoutExercises[0];
  // An empty list passed to copyWith means "set to empty", while leaving the member out means
  // "keep". The change sits two levels down, in the cues of the exercise data, and must still
  // reach the equality and hash of the exercise.
  const WorkoutExercise otherCue =
      exercise.copyWith({.exerciseData = exercise.exerciseData.copyWith({.exerciseCues = std::vector<ExerciseCue>{}})});
  EXPECT_NE(otherCue, exercise);
  EXPECT_NE(otherCue.hash(), exercise.hash());
}

TEST(WorkoutTest, TextFormNamesEveryFieldInOrder) {
  // Values are given by position, in the order of the text below. Only the absent block name
  // prints as null; empty strings print as nothing after the colon, and empty lists as [].
  const WorkoutExercise exercise{
      1, 0, 2, 30, false, true, 5, "cardio", ExerciseData{}.copyWith({.name = "Run"}), std::nullopt};
  EXPECT_EQ(exercise.toString(),
            "WorkoutExercise(reps: 1, rest: 0, sets: 2, duration: 30, isAmrap: false, isTimed: true, exerciseId: 5, "
            "exerciseType: cardio, exerciseData: ExerciseData(id: 0, name: Run, isBilateral: false, tags: [], "
            "recommendedDuration: 0, exerciseVideoUrl: , exerciseImageUrl: , exerciseEquipment: [], exerciseCues: [], "
            "exerciseAudioCueUrl: , exerciseAudioNameUrl: ), blockName: null)");
  EXPECT_EQ(Equipment({4, "Mat"}).toString(), "Equipment(id: 4, label: Mat)");
  // The body has no blocks but one label, so the text shows both an empty and a filled list.
  const Workout workout{1, WorkoutTemplateBody{"W", {}, 20, "M", "D", "A", {"Mat"}}, 2,
                        *DateTime::parse("2024-03-01T00:00:00Z"), *DateTime::parse("2024-03-01T00:00:00Z")};
  EXPECT_EQ(
      workout.toString(),
      "Workout(id: 1, workoutTemplateBody: WorkoutTemplateBody(workoutName: W, workoutBlocks: [], workoutDuration: 20, "
      "workoutModality: M, workoutDescription: D, workoutAreaOfBody: A, requiredEquipmentLabels: [Mat]), partnerId: 2, "
      "createdAt: 2024-03-01T00:00:00.000Z, updatedAt: 2024-03-01T00:00:00.000Z)");
}

TEST(EquipmentTest, ReadsBothRequiredKeys) {
  const Json valid = {{"id", 4}, {"label", "Dumbbell"}};
  EXPECT_EQ(read<Equipment>(valid), (Equipment{4, "Dumbbell"}));
  EXPECT_EQ(read<Equipment>(valid).toJson().dump(), R"({"id":4,"label":"Dumbbell"})");
  expectRequiredKeys<Equipment>(valid, {"id", "label"});
  // The equipment id takes only a JSON integer; text and 4.0 are refused.
  expectWrongTypesFail<Equipment>(valid, {{"id", "4"}, {"id", 4.0}, {"label", 4}});
  EXPECT_EQ(Equipment({4, "Mat"}).copyWith({.label = "Band"}), (Equipment{4, "Band"}));
}

TEST(TemplateAttributesTest, KeysAreCapitalised) {
  const Json valid =
      parseJson(R"({"Modality":["Strength","Mobility"],"Duration":[15,30,45],"Area_of_body":["Upper","Lower"]})");
  // All three lists keep their order from reading through writing to the text form.
  const TemplateAttributes attributes = read<TemplateAttributes>(valid);
  EXPECT_EQ(attributes, (TemplateAttributes{{"Strength", "Mobility"}, {15, 30, 45}, {"Upper", "Lower"}}));
  EXPECT_EQ(attributes.toJson().dump(),
            R"({"Modality":["Strength","Mobility"],"Duration":[15,30,45],"Area_of_body":["Upper","Lower"]})");
  EXPECT_EQ(attributes.toString(),
            "TemplateAttributes(modality: [Strength, Mobility], duration: [15, 30, 45], areaOfBody: [Upper, Lower])");

  // Key matching is case-sensitive. With lower-case names the required keys count as missing, so
  // the read throws and does not return empty lists.
  EXPECT_THROW(read<TemplateAttributes>(std::string(R"({"modality":["S"],"duration":[15],"area_of_body":["U"]})")),
               DecodingError);
  expectRequiredKeys<TemplateAttributes>(valid, {"Modality", "Duration", "Area_of_body"});
  // One bad element is enough to fail a list, wherever it stands: a text or a fraction after a
  // valid 15, or a null as the only entry.
  expectWrongTypesFail<TemplateAttributes>(valid, {{"Modality", "Strength"},
                                                   {"Modality", Json::array({"Strength", 1})},
                                                   {"Duration", Json::array({15, "30"})},
                                                   {"Duration", Json::array({15, 30.5})},
                                                   {"Area_of_body", Json::array({nullptr})}});
}

TEST(WorkoutTemplateTest, OptionalKeysDefaultAndEquipmentIsIntegers) {
  // Holds just the five required keys, so the expected record shows the default of each optional
  // one: empty text or an empty list. Defaults are written out in full, which means the output has
  // more keys than the input.
  const Json valid = parseJson(R"({"id":3,"name":"Quick core","num_exercises":6,"modality":"Core","duration":10})");
  const WorkoutTemplate bare = read<WorkoutTemplate>(valid);
  EXPECT_EQ(bare, (WorkoutTemplate{3, "Quick core", 6, "", "Core", 10, "", {}, {}, ""}));
  EXPECT_EQ(bare.toJson().dump(),
            R"({"id":3,"name":"Quick core","num_exercises":6,"link_to_image":"","modality":"Core","duration":10,)"
            R"("area_of_body":"","equipment_needed":[],"tags":[],"description":""})");

  Json full = valid;
  full["link_to_image"] = "core.png";
  full["area_of_body"] = "Core";
  full["equipment_needed"] = Json::array({9, 4});
  full["tags"] = Json::array({"recommended", "core"});
  full["description"] = "Ten minutes";
  const WorkoutTemplate workoutTemplate = read<WorkoutTemplate>(full);
  // The ids were given as 9 before 4 and stay that way; the list is not sorted.
  EXPECT_EQ(workoutTemplate.equipmentNeeded, (std::vector<std::int64_t>{9, 4}));
  EXPECT_EQ(workoutTemplate.tags, (std::vector<std::string>{"recommended", "core"}));
  EXPECT_EQ(read<WorkoutTemplate>(workoutTemplate.toJson().dump()), workoutTemplate);

  expectRequiredKeys<WorkoutTemplate>(valid, {"id", "name", "num_exercises", "modality", "duration"});
  // Equipment ids must be JSON integers. The text "9" is refused here, although the same form is
  // accepted for an exercise id.
  expectWrongTypesFail<WorkoutTemplate>(valid, {{"equipment_needed", Json::array({4, "9"})},
                                                {"equipment_needed", "4"},
                                                {"tags", Json::array({1})},
                                                {"duration", 10.0},
                                                {"link_to_image", 1},
                                                {"description", false}});
}

TEST(WorkoutCategoryTest, ReadsNameWithOptionalTagsAndTemplates) {
  // The name alone is enough, which is also how a host can describe a category before any
  // templates are put under it.
  const WorkoutCategory bare = read<WorkoutCategory>(std::string(R"({"name":"Core"})"));
  EXPECT_EQ(bare, (WorkoutCategory{"Core", {}, {}}));
  EXPECT_EQ(bare.toJson().dump(), R"({"name":"Core","tags":[],"workout_templates":[]})");
  EXPECT_EQ(bare.toString(), "WorkoutCategory(name: Core, tags: [], workoutTemplates: [])");

  // The templates are listed with id 2 before id 1, so a reader that sorted them by id would fail
  // the check on the first name.
  const WorkoutCategory full = read<WorkoutCategory>(std::string(
      R"({"name":"Core","tags":["core","abs"],"workout_templates":[
          {"id":2,"name":"B","num_exercises":1,"modality":"Core","duration":5},
          {"id":1,"name":"A","num_exercises":1,"modality":"Core","duration":5}]})"));
  ASSERT_EQ(full.workoutTemplates.size(), 2u);
  EXPECT_EQ(full.workoutTemplates[0].name, "B");
  EXPECT_EQ(full.tags, (std::vector<std::string>{"core", "abs"}));
  EXPECT_EQ(read<WorkoutCategory>(full.toJson().dump()), full);

  const Json valid = {{"name", "Core"}};
  expectRequiredKeys<WorkoutCategory>(valid, {"name"});
  // A nested template is held to its own required keys: one with only an id fails the category
  // that contains it.
  expectWrongTypesFail<WorkoutCategory>(valid,
                                        {{"tags", "core"}, {"workout_templates", Json::array({Json{{"id", 1}}})}});
}

TEST(WorkoutQuestionTest, WritesEveryKeyInOrder) {
  // The answers carry their value as text next to a numeric id, and both have the question_id of
  // this question. The first is selected, which agrees with the final "Dumbbell".
  const WorkoutQuestion question{1,
                                 "What equipment do you have?",
                                 {{4, 1, "Dumbbell", "4", true}, {9, 1, "Mat", "9", false}},
                                 false,
                                 true,
                                 "Equipment",
                                 "assets/equipment.svg",
                                 "Dumbbell"};
  EXPECT_EQ(
      question.toJson().dump(),
      R"({"id":1,"question":"What equipment do you have?","answers":[)"
      R"({"id":4,"question_id":1,"description":"Dumbbell","value":"4","selected":true},)"
      R"({"id":9,"question_id":1,"description":"Mat","value":"9","selected":false}],)"
      R"("expanded":false,"multiple_choice":true,"type":"Equipment","icon":"assets/equipment.svg","answers_selected":"Dumbbell"})");
  EXPECT_EQ(question.answers[0].toString(),
            "QuestionAnswer(id: 4, questionId: 1, description: Dumbbell, value: 4, selected: true)");
  // A default-constructed question has zero, false and empty members, so its text form is fully
  // defined.
  EXPECT_EQ(WorkoutQuestion{}.toString(),
            "WorkoutQuestion(id: 0, question: , answers: [], expanded: false, multipleChoice: false, type: , icon: , "
            "answersSelected: )");

  // Picking a second answer builds a new list, since copyWith replaces the answers as a whole. The
  // test passes the joined text of the selection itself, one label per line, next to the changed
  // flag. Members left out, such as the type, keep their values.
  const WorkoutQuestion picked = question.copyWith(
      {.answers = std::vector<QuestionAnswer>{question.answers[0], question.answers[1].copyWith({.selected = true})},
       .answersSelected = "Dumbbell\nMat"});
  EXPECT_NE(picked, question);
  EXPECT_NE(picked.hash(), question.hash());
  EXPECT_EQ(picked.type, "Equipment");
  EXPECT_TRUE(picked.answers[1].selected);
  EXPECT_EQ(question.copyWith({}), question);
}

}  // namespace
}  // namespace zolt
