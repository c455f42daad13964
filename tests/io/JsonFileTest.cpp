// The one careful JSON reader: where the nesting limit lies, and that every failure is one line
// naming the text.
#include <gtest/gtest.h>

#include "host/io/JsonFile.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

// Checks that ParseJson accepts text up to the nesting limit and turns each failure into a message
// that starts with the text's label, and that JsonExcerpt shortens values cleanly. Lists builds
// the nested text, so a depth of 2 gives "[[]]".
std::string Lists(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonFileTest, ReadsWhatIsSoundAndNamesWhatIsNot) {
  struct Row {
    const char* what;
    std::string text;
    const char* error;  // nullptr: it parses
  };
  // Lists and objects share one count: an object inside a hundred lists is level 101 and is
  // refused.
  const Row rows[] = {
      {"lists as deep as the limit", Lists(kMaxJsonDepth), nullptr},
      {"one list deeper", Lists(kMaxJsonDepth + 1), "nest more than 100 deep"},
      {"objects one deeper", std::string(100, '[') + "{}" + std::string(100, ']'),
       "nest more than 100 deep"},
      {"comments", "// a note\n{\"a\": 1 /* and another */}", nullptr},
      {"brackets in strings and comments do not count",
       "[\"" + std::string(200, '[') + "\\\"\", /* [[[[ */ 1] // [[[[", nullptr},
      {"a line comment that ends at a carriage return hides nothing",
       "// note\r" + Lists(kMaxJsonDepth + 1), "nest more than 100 deep"},
      {"a number beyond a double", "[1e999]", "t.json: number overflow parsing '1e999'"},
      {"a syntax error", "{\"a\": }", "t.json: parse error at line 1, column 7"},
      {"bytes that are not UTF-8", "[\"\xff\"]", "t.json: parse error"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto parsed = ParseJson(row.text, "t.json");
    if (!row.error) {
      EXPECT_TRUE(parsed.ok()) << parsed.error();
      continue;
    }
    ASSERT_FALSE(parsed.ok());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(parsed.error().rfind("t.json: ", 0), 0u) << parsed.error();
    EXPECT_NE(parsed.error().find(row.error), std::string::npos) << parsed.error();
    // The JSON library puts this tag in its own exception texts, and it must not reach the reader.
    EXPECT_EQ(parsed.error().find("[json.exception"), std::string::npos) << parsed.error();
  }
}

TEST(JsonFileTest, ExcerptsAreShortAndWholeCharacters) {
  EXPECT_EQ(JsonExcerpt(nlohmann::json("short")), "\"short\"");
  // The limit counts the opening quote: one quote and nine letters make 10, and the dots come on
  // top.
  std::string cut = JsonExcerpt(nlohmann::json(std::string(100, 'x')), 10);
  EXPECT_EQ(cut, "\"xxxxxxxxx...");
  // "é" is two bytes; a cut never splits it.
  std::string accents = JsonExcerpt(nlohmann::json("\xc3\xa9\xc3\xa9\xc3\xa9"), 4);
  // The quote and one "é" take 3 bytes. A second would end at byte 5, past the limit of 4, so the
  // cut falls back to 3.
  EXPECT_EQ(accents, "\"\xc3\xa9...");
}

}  // namespace
}  // namespace st
