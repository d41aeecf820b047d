/*
 * Exercises JSON decoding from text to typed values, and the text helpers for records and
 * exceptions. parseJson turns text into a document, and a JsonReader over it hands out typed
 * fields, nested readers and lists of records. Each reader knows its path from the root $, so a
 * failure deep in a list can be reported with its exact place. The error messages are compared in
 * full, so their wording is part of what these tests fix.
 */
#include <gtest/gtest.h>

#include "runtime/json_decoding.h"
#include "runtime/record.h"
#include "support/decoding_failure.h"

namespace zolt {
namespace {

// A minimal record: the list readers build each element through its static fromJson, and the
// defaulted comparison lets whole vectors be compared.
struct Flag {
  std::int64_t id = 0;
  std::string label;
  bool operator==(const Flag&) const = default;
  static Flag fromJson(const JsonReader& r) {
    return {r.required<std::int64_t>("id"), r.required<std::string>("label")};
  }
};

TEST(JsonDecodingTest, ReadsRequiredOptionalAndLists) {
  const Json doc = parseJson(R"({"n": 5, "x": 2.5, "s": "t", "b": true, "none": null,
                                 "flags": [{"id": 1, "label": "Hip"}, {"id": 2, "label": "Knee"}]})");
  const JsonReader r(doc);
  EXPECT_EQ(r.required<int>("n"), 5);
  EXPECT_EQ(r.required<double>("x"), 2.5);
  EXPECT_EQ(r.required<double>("n"), 5.0);  // an integer is a valid real
  // An explicit null and a missing key are treated alike: both give the fallback, or nullopt when
  // none is passed.
  EXPECT_EQ(r.optional<std::string>("none", "fallback"), "fallback");
  EXPECT_EQ(r.optional<std::string>("missing", "fallback"), "fallback");
  EXPECT_EQ(r.optional<bool>("missing"), std::nullopt);
  EXPECT_EQ(r.requiredList<Flag>("flags"), (std::vector<Flag>{{1, "Hip"}, {2, "Knee"}}));
  EXPECT_TRUE(r.optionalList<Flag>("missing").empty());
}

TEST(JsonDecodingTest, ErrorsNameThePathAndTheMismatch) {
  // A real is refused as an integer even when whole (5.0), and 3000000000 is refused as an int
  // because it exceeds 2147483647. An optional field still throws when a value of the wrong type
  // is present. In the nested case the path grows from $.r through flags[1] to id, the second
  // element being the bad one.
  const struct {
    const char* json;
    std::function<void(const JsonReader&)> read;
    const char* message;
  } cases[] = {
      {R"({"n": 5.0})", [](const JsonReader& r) { r.required<int>("n"); }, "Expected integer at $.n, found real 5.0"},
      {R"({"n": true})", [](const JsonReader& r) { r.required<std::int64_t>("n"); },
       "Expected integer at $.n, found boolean"},
      {R"({})", [](const JsonReader& r) { r.required<std::string>("s"); }, "Expected a value at $.s, found nothing"},
      {R"({"s": 1})", [](const JsonReader& r) { r.optional<std::string>("s", ""); },
       "Expected string at $.s, found integer"},
      {R"({"r": {"flags": [{"id": 1, "label": "a"}, {"id": "2", "label": "b"}]}})",
       [](const JsonReader& r) { r.at("r").requiredList<Flag>("flags"); },
       "Expected integer at $.r.flags[1].id, found string"},
      {R"([1])", [](const JsonReader& r) { r.required<int>("n"); }, "Expected object at $, found array"},
      {R"({"n": 3000000000})", [](const JsonReader& r) { r.required<int>("n"); },
       "Expected 32-bit integer at $.n, found integer"},
  };
  for (const auto& c : cases) {
    const Json doc = parseJson(c.json);
    EXPECT_EQ(decodingFailureOf([&] { c.read(JsonReader(doc)); }), c.message) << c.json;
  }
}

TEST(JsonDecodingTest, InvalidJsonIsADecodingError) {
  EXPECT_THROW(parseJson("{not json"), DecodingError);
  EXPECT_THROW(parseJson(""), DecodingError);
}

TEST(RecordTest, TextFormAndExceptionText) {
  EXPECT_EQ(recordText("UsageData", "a", 1, "b", std::string("x"), "c", std::optional<int>(), "d",
                       std::vector<int>{1, 2}, "e", true),
            "UsageData(a: 1, b: x, c: null, d: [1, 2], e: true)");
  // The prefix is added even when the message already begins with it.
  EXPECT_EQ(Exception("Exception: inner").toString(), "Exception: Exception: inner");
  EXPECT_NE(hashFields(1, 2), hashFields(2, 1));
}

}  // namespace
}  // namespace zolt
