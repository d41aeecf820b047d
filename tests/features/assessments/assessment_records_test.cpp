/*
 * Checks how three assessment records are read from JSON, written back, compared, copied and
 * printed. JSON literals pass through read<T>() into a record, and the record's toJson(),
 * toString(), hash() or copyWith() result is then held against values spelled out by hand. The
 * failure tests damage one place in a good document and look for the JSON path of that place in
 * the error text. The tests share no changing state: the literals are constant, and a test that
 * alters a document parses or copies its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/assessments/data/assessment.h"
#include "features/assessments/data/available_assessment_value.h"
#include "features/assessments/data/user_assessment_value.h"
#include "runtime/json_decoding.h"
#include "support/decoding_failure.h"

namespace zolt {
namespace {

// A primary assessment with one sub-assessment that has a sub-assessment of its own.
constexpr const char* kPrimary = R"({
  "id": 7, "partner_id": 3, "label": "Lunge", "assessment_thumbnail": "t.jpg", "assessment_video": "v.mp4",
  "assessment_type": "Video-Slider", "cues": ["Step forward", "Hold"], "description": "Hips and knees",
  "created_at": "2024-03-01T09:30:15Z", "updated_at": "2024-03-02T10:00:00.250+02:00",
  "available_assessment_values": [
    {"id": 70, "description": "Low", "assessment_id": 7, "value": "1", "assessment_value_image": "low.jpg",
     "created_at": "2024-03-01T09:30:15Z", "updated_at": "2024-03-01T09:30:15Z"},
    {"id": 71, "description": "High", "assessment_id": 7, "value": "2", "assessment_value_image": null,
     "created_at": "2024-03-01T09:30:15Z", "updated_at": "2024-03-01T09:30:15Z"}],
  "is_bilateral": true, "has_user_data": true, "assessment_question": "How low?", "answering_directions": "Drag",
  "sub_assessment_order": 0, "primary_assessment_id": null,
  "sub_assessments": [
    {"id": 8, "partner_id": 3, "label": "Left lunge", "cues": [], "description": "d",
     "created_at": "2024-03-01T09:30:15", "updated_at": "2024-03-01T09:30:15",
     "available_assessment_values": [], "is_bilateral": false, "sub_assessment_order": 2, "primary_assessment_id": 7,
     "sub_assessments": [
       {"id": 9, "partner_id": 3, "label": "Deeper", "cues": ["x"], "description": "d",
        "created_at": "2024-03-01T09:30:15Z", "updated_at": "2024-03-01T09:30:15Z",
        "available_assessment_values": [], "is_bilateral": false, "primary_assessment_id": 8}]}]
})";

// Holds the nine required keys and none of the nine optional ones, so what read fills in for the
// rest must be a default. An empty available_assessment_values list is accepted; the key itself
// may not be left out.
constexpr const char* kMinimal = R"({
  "id": 1, "partner_id": 2, "label": "Squat", "cues": ["Stand"], "description": "Depth",
  "created_at": "2024-03-01T09:30:15Z", "updated_at": "2024-03-01T09:30:15Z",
  "available_assessment_values": [], "is_bilateral": false
})";

// Here "value" is a string holding a number, "0.4". The rejection test below replaces it with the
// number 0.4 and expects a failure.
constexpr const char* kUserValue = R"({
  "id": 5, "user_id": "u-1", "zolt_user_id": 44, "partner_id": 3, "assessment_id": 7, "value": "0.4",
  "created_at": "2024-03-01T09:30:15Z", "updated_at": "2024-03-01T09:30:15Z"
})";

// Takes an OrderedJson because its items come out in the order they were inserted, which lets a
// test compare the order of the keys as well as their names.
std::vector<std::string> keysOf(const OrderedJson& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(AssessmentTest, AbsentOrNullOptionalKeysTakeTheirDefaults) {
  Json allNull = parseJson(kMinimal);
  // These are the nine keys kMinimal leaves out. Assigning through operator[] adds them, so
  // allNull has all eighteen keys with null in the optional ones, while plain kMinimal lacks them.
  // Both forms must give the same record.
  for (const char* key :
       {"assessment_thumbnail", "assessment_video", "assessment_type", "has_user_data", "assessment_question",
        "answering_directions", "sub_assessment_order", "primary_assessment_id", "sub_assessments"})
    allNull[key] = nullptr;

  for (const Json& json : {parseJson(kMinimal), allNull}) {
    const Assessment a = read<Assessment>(json);
    EXPECT_EQ(a.assessmentThumbnail, "");
    EXPECT_EQ(a.assessmentVideo, "");
    EXPECT_EQ(a.assessmentType, "");
    EXPECT_FALSE(a.hasUserData);
    EXPECT_EQ(a.assessmentQuestion, "");
    EXPECT_EQ(a.answeringDirections, "");
    EXPECT_EQ(a.subAssessmentOrder, 0);
    EXPECT_EQ(a.primaryAssessmentId, std::nullopt);
    EXPECT_TRUE(a.subAssessments.empty());
  }
}

TEST(AssessmentTest, ReadsEveryKeyAndNestedSubAssessments) {
  const Assessment a = read<Assessment>(kPrimary);
  EXPECT_EQ(a.id, 7);
  EXPECT_EQ(a.partnerId, 3);
  EXPECT_EQ(a.label, "Lunge");
  EXPECT_EQ(a.assessmentThumbnail, "t.jpg");
  EXPECT_EQ(a.assessmentVideo, "v.mp4");
  EXPECT_EQ(a.assessmentType, "Video-Slider");
  EXPECT_EQ(a.cues, (std::vector<std::string>{"Step forward", "Hold"}));
  EXPECT_EQ(a.description, "Hips and knees");
  EXPECT_EQ(a.createdAt, at("2024-03-01T09:30:15Z"));
  // The offset is applied on reading: 10:00:00.250+02:00 is the same moment as 08:00:00.250Z. The
  // fraction of a second must survive as well.
  EXPECT_EQ(a.updatedAt, at("2024-03-02T08:00:00.250Z"));
  // Stops the test on a wrong size, because the next lines index into the list. The same guard
  // stands before each step down into the sub-assessments.
  ASSERT_EQ(a.availableAssessmentValues.size(), 2u);
  EXPECT_EQ(a.availableAssessmentValues[0].assessmentValueImage, "low.jpg");
  EXPECT_EQ(a.availableAssessmentValues[1].value, "2");
  EXPECT_TRUE(a.isBilateral);
  EXPECT_TRUE(a.hasUserData);
  EXPECT_EQ(a.assessmentQuestion, "How low?");
  EXPECT_EQ(a.answeringDirections, "Drag");

  ASSERT_EQ(a.subAssessments.size(), 1u);
  const Assessment& sub = a.subAssessments[0];
  EXPECT_EQ(sub.id, 8);
  EXPECT_EQ(sub.subAssessmentOrder, 2);
  EXPECT_EQ(sub.primaryAssessmentId, 7);
  // The sub-assessment's created_at is "2024-03-01T09:30:15", with neither Z nor offset, so it is
  // read as a local time and not as UTC.
  EXPECT_FALSE(sub.createdAt.isUtc());
  ASSERT_EQ(sub.subAssessments.size(), 1u);
  EXPECT_EQ(sub.subAssessments[0].label, "Deeper");
  EXPECT_EQ(sub.subAssessments[0].primaryAssessmentId, 8);
}

// Damages one place of kPrimary per case and expects the failure text to contain the path to it.
// The input place is a JSON pointer and the expected one a path from "$", so "/cues/1" becomes
// "$.cues[1]". The text is searched, not compared whole, which leaves the wording around the path
// free to change.
TEST(AssessmentTest, MissingRequiredKeysAndWrongTypesFailWithThePath) {
  struct Case {
    const char* pointer;  // where kPrimary is changed
    Json replacement;     // discarded: the key is removed
    const char* expectedPath;
  };
  // A marker that no real replacement can be confused with. Null would not do, since null under
  // "/cues" is a case of its own.
  const Json removed = Json::value_t::discarded;
  // Types are matched strictly: "7" and 7.0 are both refused as an id, and 1 is refused as a
  // boolean. Optional keys may be absent or null, but a value of the wrong type under one still
  // fails, as with 5 for the thumbnail. The last case sits two levels down, so its path must
  // collect both list indexes.
  const Case cases[] = {
      {"/cues", removed, "$.cues"},
      {"/cues", nullptr, "$.cues"},
      {"/cues", "Step forward", "$.cues"},
      {"/cues/1", 2, "$.cues[1]"},
      {"/id", "7", "$.id"},
      {"/id", 7.0, "$.id"},
      {"/partner_id", removed, "$.partner_id"},
      {"/label", removed, "$.label"},
      {"/description", removed, "$.description"},
      {"/created_at", removed, "$.created_at"},
      {"/updated_at", "yesterday", "$.updated_at"},
      {"/available_assessment_values", removed, "$.available_assessment_values"},
      {"/available_assessment_values/1/value", 2, "$.available_assessment_values[1].value"},
      {"/is_bilateral", removed, "$.is_bilateral"},
      {"/is_bilateral", "true", "$.is_bilateral"},
      {"/has_user_data", 1, "$.has_user_data"},
      {"/assessment_thumbnail", 5, "$.assessment_thumbnail"},
      {"/sub_assessment_order", "1", "$.sub_assessment_order"},
      {"/primary_assessment_id", "3", "$.primary_assessment_id"},
      {"/sub_assessments", Json::object(), "$.sub_assessments"},
      {"/sub_assessments/0/sub_assessments/0/cues", removed, "$.sub_assessments[0].sub_assessments[0].cues"},
  };
  for (const auto& c : cases) {
    // Parsed anew for each case, so that the damage done by one does not reach the next.
    Json json = parseJson(kPrimary);
    // Erasing needs the parent object and the last token: for the deepest case that is "cues" in
    // the record with id 9. Replacing goes through at(), which throws when the place does not
    // exist, where operator[] could quietly add it.
    const Json::json_pointer pointer(c.pointer);
    if (c.replacement.is_discarded())
      json.at(pointer.parent_pointer()).erase(pointer.back());
    else
      json.at(pointer) = c.replacement;
    const std::string failure = decodingFailure<Assessment>(json);
    EXPECT_NE(failure.find(std::string(c.expectedPath)), std::string::npos) << c.pointer << ": " << failure;
  }
}

TEST(AssessmentTest, WritesKeysInOrderAndReadsBackTheSameRecord) {
  const Assessment a = read<Assessment>(kPrimary);
  // The list below fixes the order of the written keys, so a new or moved field in toJson() has to
  // be entered here too.
  const OrderedJson json = a.toJson();
  EXPECT_EQ(keysOf(json),
            (std::vector<std::string>{"id", "partner_id", "label", "assessment_thumbnail", "assessment_video",
                                      "assessment_type", "cues", "description", "created_at", "updated_at",
                                      "available_assessment_values", "is_bilateral", "has_user_data",
                                      "assessment_question", "answering_directions", "sub_assessment_order",
                                      "primary_assessment_id", "sub_assessments"}));
  // Times are written back in normalised form: the +02:00 input comes out in UTC with a Z. Further
  // down, the sub-assessment's local time gains its three millisecond digits but no Z.
  EXPECT_EQ(json["updated_at"], "2024-03-02T08:00:00.250Z");
  // An empty optional is written as an explicit null; the key is not dropped.
  EXPECT_TRUE(json["primary_assessment_id"].is_null());
  EXPECT_EQ(json["sub_assessments"][0]["primary_assessment_id"], 7);
  EXPECT_EQ(json["sub_assessments"][0]["created_at"], "2024-03-01T09:30:15.000");
  EXPECT_EQ(json["available_assessment_values"][1]["id"], 71);

  // Goes through text and not straight from object to object, so the comparison also covers what
  // dump() and parse() do to the values.
  EXPECT_EQ(read<Assessment>(Json::parse(json.dump())), a);
  // The second round trip starts from defaults: what toJson() writes for fields the input never
  // had must be read back as those same defaults.
  const Assessment minimal = read<Assessment>(kMinimal);
  EXPECT_EQ(read<Assessment>(Json::parse(minimal.toJson().dump())), minimal);
}

TEST(AssessmentTest, EqualityAndHashCoverNestedRecordsAndListOrder) {
  const Assessment a = read<Assessment>(kPrimary);
  const Assessment same = read<Assessment>(kPrimary);
  EXPECT_EQ(a, same);
  EXPECT_EQ(a.hash(), same.hash());

  // Three changes, each in a different kind of place: a text two levels down, an image inside a
  // nested value, and the order of two otherwise unchanged cues.
  Assessment deepChange = a;
  deepChange.subAssessments[0].subAssessments[0].label = "Other";
  Assessment valueChange = a;
  // Value 71 has a null image, so this turns "no image" into an empty text. The two must count as
  // different.
  valueChange.availableAssessmentValues[1].assessmentValueImage = "";
  Assessment reordered = a;
  std::swap(reordered.cues[0], reordered.cues[1]);
  for (const Assessment* changed : {&deepChange, &valueChange, &reordered}) {
    EXPECT_NE(*changed, a);
    // Unequal records may share a hash in general. For these fixed inputs the hashes are expected
    // to differ, which shows that the changed part goes into the hash.
    EXPECT_NE(changed->hash(), a.hash());
  }
}

TEST(AssessmentTest, CopyWithReplacesOnlyTheGivenFields) {
  const Assessment a = read<Assessment>(kPrimary);
  // With no field given, the copy equals the original.
  EXPECT_EQ(a.copyWith({}), a);

  // The values are picked to look empty: false replaces true, and an empty list replaces a list of
  // one. Both must be taken as given and not mistaken for "leave as it is". The id replaces an
  // empty optional.
  const Assessment copy =
      a.copyWith({.hasUserData = false, .primaryAssessmentId = 1, .subAssessments = std::vector<Assessment>{}});
  Assessment expected = a;
  expected.hasUserData = false;
  expected.primaryAssessmentId = 1;
  expected.subAssessments.clear();
  EXPECT_EQ(copy, expected);
}

TEST(AssessmentTest, TextFormListsFieldsInOrderWithNestedRecords) {
  // Copied out and not bound by reference, because the record that read returns is gone at the end
  // of this statement. The sub-assessment serves better than the whole record here: it has one
  // nested record and local times, which print without a Z beside the nested UTC ones.
  const Assessment sub = read<Assessment>(kPrimary).subAssessments[0];
  EXPECT_EQ(sub.toString(),
            "Assessment(id: 8, partnerId: 3, label: Left lunge, assessmentThumbnail: , assessmentVideo: , "
            "assessmentType: , cues: [], description: d, createdAt: 2024-03-01T09:30:15.000, "
            "updatedAt: 2024-03-01T09:30:15.000, availableAssessmentValues: [], isBilateral: false, "
            "hasUserData: false, assessmentQuestion: , answeringDirections: , subAssessmentOrder: 2, "
            "primaryAssessmentId: 7, "
            "subAssessments: [Assessment(id: 9, partnerId: 3, label: Deeper, assessmentThumbnail: , "
            "assessmentVideo: , assessmentType: , cues: [x], description: d, createdAt: 2024-03-01T09:30:15.000Z, "
            "updatedAt: 2024-03-01T09:30:15.000Z, availableAssessmentValues: [], isBilateral: false, "
            "hasUserData: false, assessmentQuestion: , answeringDirections: , subAssessmentOrder: 0, "
            "primaryAssessmentId: 8, "
            "subAssessments: [])])");
}

TEST(AvailableAssessmentValueTest, ReadsWritesAndKeepsANullImageNull) {
  // Value 70 has an image and value 71 has null, so the two entries cover both states of the
  // optional field.
  const Json json = parseJson(kPrimary)["available_assessment_values"];
  const AvailableAssessmentValue low = read<AvailableAssessmentValue>(json[0]);
  const AvailableAssessmentValue high = read<AvailableAssessmentValue>(json[1]);
  EXPECT_EQ(low, (AvailableAssessmentValue{70, "Low", 7, "1", "low.jpg", at("2024-03-01T09:30:15Z"),
                                           at("2024-03-01T09:30:15Z")}));
  EXPECT_EQ(high.assessmentValueImage, std::nullopt);

  // Erasing the key must give the same record as the null it held before.
  Json withoutImage = json[1];
  withoutImage.erase("assessment_value_image");
  EXPECT_EQ(read<AvailableAssessmentValue>(withoutImage), high);

  EXPECT_EQ(high.toJson().dump(),
            R"({"id":71,"description":"High","assessment_id":7,"value":"2","assessment_value_image":null,)"
            R"("created_at":"2024-03-01T09:30:15.000Z","updated_at":"2024-03-01T09:30:15.000Z"})");
  EXPECT_EQ(read<AvailableAssessmentValue>(Json::parse(low.toJson().dump())), low);
  EXPECT_EQ(low.toString(),
            "AvailableAssessmentValue(id: 70, description: Low, assessmentId: 7, value: 1, assessmentValueImage: "
            "low.jpg, createdAt: 2024-03-01T09:30:15.000Z, updatedAt: 2024-03-01T09:30:15.000Z)");
}

TEST(AvailableAssessmentValueTest, RejectsMissingKeysAndWrongTypes) {
  const Json good = parseJson(kPrimary)["available_assessment_values"][0];
  // Null is refused for the five required keys id, description, assessment_id, value and
  // updated_at. The image accepts null, so it is given false instead, and created_at is given a
  // number to show that a bare number is not read as a time.
  const std::pair<const char*, Json> cases[] = {
      {"id", nullptr}, {"description", nullptr},          {"assessment_id", nullptr}, {"value", nullptr},
      {"value", 1},    {"assessment_value_image", false}, {"created_at", 0},          {"updated_at", nullptr},
  };
  for (const auto& [key, replacement] : cases) {
    Json json = good;
    json[key] = replacement;
    EXPECT_NE(decodingFailure<AvailableAssessmentValue>(json).find(std::string("$.") + key), std::string::npos) << key;
  }
}

TEST(AvailableAssessmentValueTest, BlankBelongsToNoAssessmentAndIsDatedNow) {
  // The clock is read on both sides of the call, since the exact moment cannot be predicted. The
  // creation time is held against the earlier reading and the update time against the later one.
  const DateTime before = DateTime::nowLocal();
  const AvailableAssessmentValue blank = AvailableAssessmentValue::blank();
  const DateTime after = DateTime::nowLocal();

  EXPECT_EQ(blank.id, 0);
  EXPECT_EQ(blank.description, "");
  EXPECT_EQ(blank.assessmentId, 0);
  EXPECT_EQ(blank.value, "");
  // A blank value has an empty image text, not an absent one, unlike a record read from a null
  // image.
  EXPECT_EQ(blank.assessmentValueImage, std::optional<std::string>(""));
  EXPECT_EQ(blank.createdAt.isUtc(), before.isUtc());
  EXPECT_GE(blank.createdAt.microsecondsSinceEpoch(), before.microsecondsSinceEpoch());
  EXPECT_LE(blank.updatedAt.microsecondsSinceEpoch(), after.microsecondsSinceEpoch());

  const AvailableAssessmentValue picked = blank.copyWith({.value = "0.7"});
  EXPECT_EQ(picked.value, "0.7");
  // An empty text is a given value too: it overwrites "0.7", and the result equals the blank
  // again, times included.
  EXPECT_EQ(picked.copyWith({.value = ""}), blank);
}

TEST(UserAssessmentValueTest, ReadsAnOptionalValueAndWritesKeysInOrder) {
  const UserAssessmentValue v = read<UserAssessmentValue>(kUserValue);
  const DateTime stamp = at("2024-03-01T09:30:15Z");
  // Filled by position, so the order of the fields matters: 44 is the zolt_user_id, 3 the partner
  // and 7 the assessment. Swapping two integer fields in the struct would still compile, but it
  // would fail here.
  EXPECT_EQ(v, (UserAssessmentValue{5, "u-1", 44, 3, 7, "0.4", stamp, stamp}));
  EXPECT_EQ(v.toJson().dump(),
            R"({"id":5,"user_id":"u-1","zolt_user_id":44,"partner_id":3,"assessment_id":7,"value":"0.4",)"
            R"("created_at":"2024-03-01T09:30:15.000Z","updated_at":"2024-03-01T09:30:15.000Z"})");
  EXPECT_EQ(v.toString(),
            "UserAssessmentValue(id: 5, userId: u-1, zoltUserId: 44, partnerId: 3, assessmentId: 7, value: 0.4, "
            "createdAt: 2024-03-01T09:30:15.000Z, updatedAt: 2024-03-01T09:30:15.000Z)");

  // Covers both ways of having no value: null under the key, and no key at all, for which the
  // discarded value is the marker. Both read as an empty optional and are written as null, so the
  // difference between them is gone after one round trip.
  for (const Json& valueless : {Json(nullptr), Json(Json::value_t::discarded)}) {
    Json json = parseJson(kUserValue);
    if (valueless.is_discarded())
      json.erase("value");
    else
      json["value"] = valueless;
    const UserAssessmentValue noValue = read<UserAssessmentValue>(json);
    EXPECT_EQ(noValue.value, std::nullopt);
    EXPECT_TRUE(noValue.toJson()["value"].is_null());
    EXPECT_EQ(read<UserAssessmentValue>(Json::parse(noValue.toJson().dump())), noValue);
  }
}

TEST(UserAssessmentValueTest, RejectsMissingKeysAndWrongTypes) {
  // The user id is a text while the other ids are integers, so 12 and "3" each fail in the place
  // where the other kind belongs. A fractional id fails as well, and so does a date whose month is
  // 13.
  const std::pair<const char*, Json> cases[] = {
      {"id", nullptr},        {"user_id", 12}, {"zolt_user_id", nullptr},    {"partner_id", "3"},
      {"assessment_id", 7.5}, {"value", 0.4},  {"created_at", "2024-13-01"}, {"updated_at", nullptr},
  };
  for (const auto& [key, replacement] : cases) {
    Json json = parseJson(kUserValue);
    json[key] = replacement;
    EXPECT_NE(decodingFailure<UserAssessmentValue>(json).find(std::string("$.") + key), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace zolt
