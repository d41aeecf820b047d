/*
 * Checks how prescription records are read from JSON and written back, and how the repository
 * fetches them. Records nest three deep: a segment holds exercises and an exercise holds cues, so
 * a fault in the innermost record must surface with its full path. The record tests work on JSON
 * text directly; the repository tests send a canned reply through a fake HTTP transport and look
 * at the outcome of the task and at the request that was made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/prescriptions/data/exercises_repository.h"
#include "runtime/json_decoding.h"
#include "services/http_client.h"
#include "support/backend_fixture.h"
#include "support/decoding_failure.h"
#include "support/fake_http_transport.h"
#include "support/task_outcome.h"

namespace zolt {
namespace {

// The two timestamps differ on purpose: one has no fraction of a second and the other has
// milliseconds, which shows how each is written back.
const char* const kCue =
    R"({"id":3,"exercise_id":9,"label":"Keep your back flat","created_at":"2024-03-01T09:30:15Z","updated_at":"2024-03-02T10:00:00.250Z"})";

// The same cue as a record, in the order id, exercise id, label, created, updated; it has to be
// kept in step with the text above.
const ExerciseCue kCueRecord{3, 9, "Keep your back flat", at("2024-03-01T09:30:15Z"), at("2024-03-02T10:00:00.250Z")};

// Writing normalises timestamps to three fractional digits, so 09:30:15Z comes back as
// 09:30:15.000Z. The text therefore differs from the input, and the round trip is checked by
// comparing records instead.
TEST(ExerciseCueTest, ReadsEveryFieldAndWritesThemBackInOrder) {
  const ExerciseCue cue = read<ExerciseCue>(kCue);
  EXPECT_EQ(cue, kCueRecord);
  EXPECT_EQ(
      cue.toJson().dump(),
      R"({"id":3,"exercise_id":9,"label":"Keep your back flat","created_at":"2024-03-01T09:30:15.000Z","updated_at":"2024-03-02T10:00:00.250Z"})");
  EXPECT_EQ(read<ExerciseCue>(cue.toJson().dump()), cue);
  EXPECT_EQ(cue.toString(),
            "ExerciseCue(id: 3, exerciseId: 9, label: Keep your back flat, createdAt: 2024-03-01T09:30:15.000Z, "
            "updatedAt: 2024-03-02T10:00:00.250Z)");
}

// Each row breaks one key, and the message must name that key. An explicit null counts as nothing
// found, just like a missing key. A real is refused for an integer even when it is whole, as with
// 9.0. A date without a time is accepted: in the last two rows created_at is "2024-03-01" and the
// failure is reported for updated_at.
TEST(ExerciseCueTest, EveryKeyIsRequiredAndStrictlyTyped) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"exercise_id":9,"label":"x","created_at":"2024-03-01","updated_at":"2024-03-01"})",
       "Expected a value at $.id, found nothing"},
      {R"({"id":"3","exercise_id":9,"label":"x","created_at":"2024-03-01","updated_at":"2024-03-01"})",
       "Expected integer at $.id, found string"},
      {R"({"id":3,"exercise_id":9.0,"label":"x","created_at":"2024-03-01","updated_at":"2024-03-01"})",
       "Expected integer at $.exercise_id, found real 9.0"},
      {R"({"id":3,"exercise_id":9,"label":null,"created_at":"2024-03-01","updated_at":"2024-03-01"})",
       "Expected a value at $.label, found nothing"},
      {R"({"id":3,"exercise_id":9,"label":"x","created_at":"yesterday","updated_at":"2024-03-01"})",
       "Expected ISO 8601 date-time text at $.created_at, found text that is not one"},
      {R"({"id":3,"exercise_id":9,"label":"x","created_at":"2024-03-01","updated_at":1709280000})",
       "Expected ISO 8601 date-time text at $.updated_at, found integer"},
      {R"({"id":3,"exercise_id":9,"label":"x","created_at":"2024-03-01"})",
       "Expected a value at $.updated_at, found nothing"},
  };
  for (const auto& c : cases) EXPECT_EQ(decodingFailure<ExerciseCue>(c.json), c.message) << c.json;
}

// Both texts must give the same record, so a null in an optional key is no different from leaving
// the key out: text becomes empty, lists become empty and numbers become 0.
TEST(PrescribedExerciseTest, AbsentAndNullOptionalKeysTakeTheirDefaults) {
  const PrescribedExercise expected{7, "Bridge", true, 0, "", "", "", "", {}, {}, 0};
  for (
      const char* json : {
          R"({"id":7,"name":"Bridge","is_bilateral":true})",
          R"({"id":7,"name":"Bridge","is_bilateral":true,"recommended_duration":null,"exercise_video":null,"exercise_image":null,
               "exercise_audio_cue":null,"exercise_audio_name":null,"reason":null,"exercise_cues":null,"body_segment_id":null})",
      }) {
    EXPECT_EQ(read<PrescribedExercise>(json), expected) << json;
  }
}

TEST(PrescribedExerciseTest, ReadsListsInOrderAndWritesEveryKeyInTableOrder) {
  // The keys come in the reverse of the written order, which shows that reading does not depend on
  // their position.
  const std::string json =
      std::string(R"({"body_segment_id":4,"exercise_cues":[)") + kCue + "," +
      R"({"id":4,"exercise_id":9,"label":"Breathe","created_at":"2024-03-01","updated_at":"2024-03-01"}],)" +
      R"("reason":["Hips RED","Knee YELLOW"],"exercise_audio_name":"n.mp3","exercise_audio_cue":"c.mp3",)" +
      R"("exercise_image":"i.png","exercise_video":"v.mp4","recommended_duration":45,"is_bilateral":false,)" +
      R"("name":"Bridge","id":7})";
  const PrescribedExercise exercise = read<PrescribedExercise>(json);
  EXPECT_EQ(exercise.reason, (std::vector<std::string>{"Hips RED", "Knee YELLOW"}));
  // Stops the test here on a wrong size, because the next lines index into the list.
  ASSERT_EQ(exercise.exerciseCues.size(), 2u);
  EXPECT_EQ(exercise.exerciseCues[0], kCueRecord);
  EXPECT_EQ(exercise.exerciseCues[1].label, "Breathe");
  EXPECT_EQ(exercise.recommendedDuration, 45);
  EXPECT_EQ(exercise.bodySegmentId, 4);
  EXPECT_EQ(read<PrescribedExercise>(exercise.toJson().dump()), exercise);

  // With just the required keys given, writing still produces the optional ones with their default
  // values, so the output shows the full key order.
  const PrescribedExercise bare = read<PrescribedExercise>(R"({"id":7,"name":"Bridge","is_bilateral":true})");
  EXPECT_EQ(
      bare.toJson().dump(),
      R"({"id":7,"name":"Bridge","is_bilateral":true,"recommended_duration":0,"exercise_video":"","exercise_image":"",)"
      R"("exercise_audio_cue":"","exercise_audio_name":"","reason":[],"exercise_cues":[],"body_segment_id":0})");
  EXPECT_EQ(
      bare.toString(),
      "PrescribedExercise(id: 7, name: Bridge, isBilateral: true, recommendedDuration: 0, exerciseVideo: , "
      "exerciseImage: , exerciseAudioCue: , exerciseAudioName: , reason: [], exerciseCues: [], bodySegmentId: 0)");
}

// A bilateral flag of 1 is refused as a boolean, and 30.0 is refused as a duration. Faults inside
// lists are reported with the index of the element, counted from 0: in ["Hips",3] the bad one is
// $.reason[1].
TEST(PrescribedExerciseTest, RejectsMissingRequiredKeysAndWrongTypes) {
  const struct {
    const char* json;
    const char* path;
  } cases[] = {
      {R"({"name":"Bridge","is_bilateral":true})", "$.id"},
      {R"({"id":"7","name":"Bridge","is_bilateral":true})", "$.id"},
      {R"({"id":7,"is_bilateral":true})", "$.name"},
      {R"({"id":7,"name":"Bridge"})", "$.is_bilateral"},
      {R"({"id":7,"name":"Bridge","is_bilateral":1})", "$.is_bilateral"},
      {R"({"id":7,"name":"Bridge","is_bilateral":true,"recommended_duration":30.0})", "$.recommended_duration"},
      {R"({"id":7,"name":"Bridge","is_bilateral":true,"exercise_video":false})", "$.exercise_video"},
      {R"({"id":7,"name":"Bridge","is_bilateral":true,"reason":"Hips"})", "$.reason"},
      {R"({"id":7,"name":"Bridge","is_bilateral":true,"reason":["Hips",3]})", "$.reason[1]"},
      {R"({"id":7,"name":"Bridge","is_bilateral":true,"exercise_cues":["tip"]})", "$.exercise_cues[0]"},
      {R"({"id":7,"name":"Bridge","is_bilateral":true,"body_segment_id":"4"})", "$.body_segment_id"},
  };
  for (const auto& c : cases) {
    const std::string message = decodingFailure<PrescribedExercise>(c.json);
    // The words around the path make the match exact: " at $.reason," is not found in a message
    // about $.reason[1], so a fault in an element cannot pass for one in the list itself.
    EXPECT_NE(message.find(std::string(" at ") + c.path + ","), std::string::npos) << c.json << " -> " << message;
  }
}

TEST(BodySegmentExerciseTest, ReadsTheMisspelledKeyAndDefaultsLabelAndExercises) {
  // Only "prescribed_execises" is read; the correctly spelled key is ignored.
  const BodySegmentExercise bare =
      read<BodySegmentExercise>(R"({"body_segment_id":2,"status":"RED","prescribed_exercises":[{"id":1}]})");
  // The element under the correctly spelled key has no name, which is required, so reading it
  // would have thrown instead of giving this empty list.
  EXPECT_EQ(bare, (BodySegmentExercise{2, "RED", "", {}}));
  EXPECT_EQ(bare.toJson().dump(), R"({"body_segment_id":2,"status":"RED","label":"","prescribed_execises":[]})");
  EXPECT_EQ(bare.toString(), "BodySegmentExercise(bodySegmentId: 2, status: RED, label: , prescribedExecises: [])");

  const BodySegmentExercise full = read<BodySegmentExercise>(
      R"({"body_segment_id":2,"status":"RED","label":"Hips","prescribed_execises":[
           {"id":1,"name":"Bridge","is_bilateral":false},{"id":2,"name":"Clam","is_bilateral":true}]})");
  ASSERT_EQ(full.prescribedExecises.size(), 2u);
  EXPECT_EQ(full.prescribedExecises[0].name, "Bridge");
  EXPECT_EQ(full.prescribedExecises[1].name, "Clam");
  EXPECT_EQ(full.label, "Hips");
  EXPECT_EQ(read<BodySegmentExercise>(full.toJson().dump()), full);

  // In order: no segment id, no status, a number as label, an object where the list belongs, and
  // an exercise with a text id. The last one shows that a bad exercise fails the whole segment.
  for (const char* bad :
       {R"({"status":"RED"})", R"({"body_segment_id":2})", R"({"body_segment_id":2,"status":"RED","label":7})",
        R"({"body_segment_id":2,"status":"RED","prescribed_execises":{}})",
        R"({"body_segment_id":2,"status":"RED","prescribed_execises":[{"id":"1","name":"B","is_bilateral":true}]})"}) {
    EXPECT_THROW(read<BodySegmentExercise>(bad), DecodingError) << bad;
  }
}

// Two records read separately from the same text must be equal and have equal hashes; each change
// below then has to break equality.
TEST(PrescriptionRecordsTest, EqualityAndHashCoverEveryFieldAndListOrder) {
  const char* json = R"({"body_segment_id":2,"status":"RED","label":"Hips","prescribed_execises":[
                          {"id":1,"name":"Bridge","is_bilateral":false,"reason":["a"]},{"id":2,"name":"Clam","is_bilateral":true}]})";
  const BodySegmentExercise a = read<BodySegmentExercise>(json);
  const BodySegmentExercise b = read<BodySegmentExercise>(json);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());

  // The same two exercises in swapped order count as a different segment, since the walkthrough
  // follows the order of the list.
  const BodySegmentExercise reordered = a.copyWith(
      {.prescribedExecises = std::vector<PrescribedExercise>{a.prescribedExecises[1], a.prescribedExecises[0]}});
  EXPECT_NE(reordered, a);
  EXPECT_NE(reordered.hash(), a.hash());

  const PrescribedExercise exercise = a.prescribedExecises[0];
  // copyWith replaces the fields that are named and keeps the others, so setting the segment to 2
  // and back to the default 0 gives the starting record again.
  const PrescribedExercise moved = exercise.copyWith({.bodySegmentId = 2});
  EXPECT_EQ(moved.bodySegmentId, 2);
  EXPECT_EQ(moved.copyWith({.bodySegmentId = 0}), exercise);  // nothing else changed
  // An empty list that is passed in is a real value, not "leave as it is": the reason ["a"]
  // becomes [] and the records differ.
  EXPECT_NE(exercise.copyWith({.reason = std::vector<std::string>{}}), exercise);

  const ExerciseCue later = kCueRecord.copyWith({.updatedAt = at("2025-01-01T00:00:00Z")});
  EXPECT_NE(later, kCueRecord);
  EXPECT_EQ(later.copyWith({.updatedAt = kCueRecord.updatedAt}), kCueRecord);
  // Naming no field gives an equal copy.
  EXPECT_EQ(kCueRecord.copyWith({}), kCueRecord);
}

class ExercisesRepositoryTest : public ::testing::Test {
 protected:
  // Runs the request to its end and returns the value or the failure. The space in the user id is
  // deliberate, as it shows up escaped in the URL.
  TaskOutcome<std::vector<BodySegmentExercise>> fetch() {
    return outcomeOf(f.container.read(exercisesRepository)->getUserBodySegmentExercises("user 1"));
  }

  BackendFixture f;
};

// Segment 5 comes before segment 1 in the reply and must stay first, so the list is not sorted by
// id. The second segment has no exercise key at all and is read with an empty list.
TEST_F(ExercisesRepositoryTest, AsksForTheUsersSegmentsWithoutEquipmentAndKeepsTheirOrder) {
  f.replyToAny(200, R"({"success":true,"result":[
                  {"body_segment_id":5,"status":"RED","label":"Neck","prescribed_execises":[{"id":1,"name":"Nod","is_bilateral":false}]},
                  {"body_segment_id":1,"status":"GREEN","label":"Hips"}]})");
  const auto outcome = fetch();
  // The value is dereferenced below, so a failed fetch has to stop the test here and print its
  // reason.
  ASSERT_TRUE(outcome.value) << outcome.text();
  ASSERT_EQ(outcome.value->size(), 2u);
  EXPECT_EQ((*outcome.value)[0].label, "Neck");
  EXPECT_EQ((*outcome.value)[0].prescribedExecises.at(0).name, "Nod");
  EXPECT_EQ((*outcome.value)[1], (BodySegmentExercise{1, "GREEN", "Hips", {}}));

  // One fetch makes exactly one request, and the URL shows "user 1" encoded as user%201 together
  // with the flag that leaves out equipment.
  ASSERT_EQ(f.http->requests().size(), 1u);
  EXPECT_EQ(f.http->requests()[0].method, "GET");
  EXPECT_EQ(f.http->requests()[0].url,
            "http://backend/api/v1/body_segments/body_segment_exercises?user_id=user%201&exclude_all_equipment=true");
}

// A user without prescriptions may be answered with null, with no result key or with an empty
// array; all three are a successful fetch of nothing, not a failure.
TEST_F(ExercisesRepositoryTest, ANullOrEmptyResultIsAnEmptyList) {
  for (const char* body :
       {R"({"success":true,"result":null})", R"({"success":true})", R"({"success":true,"result":[]})"}) {
    f.replyToAny(200, body);
    const auto outcome = fetch();
    ASSERT_TRUE(outcome.value) << body << ": " << outcome.text();
    EXPECT_TRUE(outcome.value->empty()) << body;
  }
}

// Each row answers with status 200, so the failure comes from decoding the body and not from HTTP.
// In the second row the first segment is valid, yet no partial list is returned. The deeper rows
// check that the path is carried through each level, down to created_at of a cue.
TEST_F(ExercisesRepositoryTest, AResultThatBreaksTheRecordRulesFailsTheWholeOperation) {
  const struct {
    int status;
    const char* body;
    const char* inMessage;  // a part of the failure's message
  } cases[] = {
      {200, R"({"success":true,"result":{"body_segment_id":1,"status":"RED"}})", "Expected array at $.result"},
      {200, R"({"success":true,"result":[{"body_segment_id":1,"status":"RED"},{"status":"RED"}]})",
       "$.result[1].body_segment_id"},
      {200,
       R"({"success":true,"result":[{"body_segment_id":1,"status":"RED","prescribed_execises":[{"id":"9","name":"B","is_bilateral":true}]}]})",
       "$.result[0].prescribed_execises[0].id"},
      {200,
       R"({"success":true,"result":[{"body_segment_id":1,"status":"RED","prescribed_execises":[{"id":9,"name":"B","is_bilateral":true,
              "exercise_cues":[{"id":1,"exercise_id":9,"label":"x","created_at":"soon","updated_at":"2024-03-01"}]}]}]})",
       "$.result[0].prescribed_execises[0].exercise_cues[0].created_at"},
  };
  for (const auto& c : cases) {
    f.replyToAny(c.status, c.body);
    const auto outcome = fetch();
    EXPECT_FALSE(outcome.value) << c.body;
    // Decoding failures reach the caller as text starting with "Exception: "; the path is then
    // looked for anywhere in the message.
    EXPECT_TRUE(outcome.message().starts_with("Exception: ")) << outcome.message();
    EXPECT_NE(outcome.message().find(c.inMessage), std::string::npos) << c.body << " -> " << outcome.message();
  }
}

}  // namespace
}  // namespace zolt
