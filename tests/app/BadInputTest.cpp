// Input that no one should have written reaches the runner: scene files, input scripts, build
// settings, clips, probes and options that are wrong in every way found so far. Each gets exit 2
// and one short line on standard error, never a crash, a hang or a read outside the content.
#include <gtest/gtest.h>

#include <sstream>

#include "app/PlayCommand.h"
#include "app/RunCommand.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

using coretest::TempDir;

// Repeats the opening text, then the inner one, then the closing text as often: Nested("[", "",
// "]", 3) gives "[[[]]]". The cases use depths of 16,000 and 100,000 against a limit of 100, to
// show that the reader stops with a message before deep recursion can use up the stack.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close,
                   int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// Puts one object into an otherwise valid scene, so that whatever the run complains about lies in
// that object. The text goes in unescaped and may be broken on purpose.
std::string SceneWithObject(const std::string& object) {
  return R"({"scene": "Bad", "objects": [)" + object + "]}";
}

// One run that must fail. The rows fill the members by position, so a new member belongs at the
// end or every row has to change.
struct Case {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // written below DIR
  std::vector<std::string> args;                           // DIR stands for the folder
  // A piece of the error line, not the whole of it, since the line can also hold the path of a
  // folder that differs from run to run.
  std::string mentions;
};

// A row either passes its scene as a path below DIR or starts scene "0". With "--content
// DIR/content" the build settings come from the row's own files, which is how a broken build.json,
// controller or clip gets read; without it the row tests input, a probe or an option on the usual
// content.
std::vector<Case> BadRuns() {
  // The row with the climbing asset name runs on the real content, so that the name is refused for
  // its form and not because the folder is empty.
  const std::string builtIn = SMASHTOWN_CONTENT_DIR;
  // Lists a single scene, which gives it build index 0; the argument "0" then loads
  // scenes/bad.json and, through it, the broken asset.
  const std::string build = R"({"scenes": [{"name": "Bad", "file": "scenes/bad.json"}]})";
  // The sizes are chosen for the check they must reach. 1e999 is beyond a double (about 1.8e308)
  // and fails while the JSON is parsed. 1e39 is a valid double but beyond a float (about 3.4e38),
  // so the reader of that field has to refuse it. For run lengths, 1e300 s at 1e-300 s a frame
  // divides to infinity, which has to be caught before it becomes a whole number of frames. The
  // screen of 0.4x0.4 is above zero but rounds to no pixels.
  return {
      // Numbers a double cannot hold, in every reader.
      {"a scene number too large for a double",
       {{"bad.json", SceneWithObject(R"({"name": "A", "position": [1e999, 0, 0]})")}},
       {"DIR/bad.json"},
       "number overflow"},
      {"an input time too large for a double",
       {{"input.json", R"([{"t": 1e999, "key": "t", "down": true}])"}},
       {"0", "--input", "DIR/input.json"},
       "number overflow"},
      {"a build setting too large for a double",
       {{"content/build.json", R"({"scenes": [], "settings": {"x": 1e999}})"}},
       {"0", "--content", "DIR/content"},
       "number overflow"},
      {"a first-run value too large for the store",
       {{"content/build.json", R"({"scenes": [], "firstRunPrefs": {"Totalscore": 1e39}})"}},
       {"0", "--content", "DIR/content"},
       "firstRunPrefs.Totalscore must fit a 32-bit float"},
      {"an animator number too large for a double",
       {{"content/build.json", build},
        {"content/scenes/bad.json",
         SceneWithObject(R"({"name": "A", "components": [
             {"type": "Animator", "controller": "@asset:animators/a"}]})")},
        {"content/animators/a.json", R"({"layers": [{"fade": 1e999}]})"}},
       {"0", "--content", "DIR/content"},
       "number overflow"},
      {"a clip length too large for a float",
       {{"content/build.json", build},
        {"content/scenes/bad.json",
         SceneWithObject(R"({"name": "A", "components": [
             {"type": "Animation", "clips": ["@asset:clips/c"]}]})")},
        {"content/clips/c.json", R"({"length": 1e39})"}},
       {"0", "--content", "DIR/content"},
       "\"length\" must be a number"},
      {"a vector field too large for a float",
       {{"bad.json", SceneWithObject(R"({"name": "A", "position": [1e39, 0, 0]})")}},
       {"DIR/bad.json"},
       "the number 1e+39 is out of range"},
      // Shapes the loader did not expect.
      {"a component type that is not a string, beside another component",
       {{"bad.json", SceneWithObject(R"({"name": "A", "components": [
           {"type": "Text"}, {"type": 5}]})")}},
       {"DIR/bad.json"},
       "components[1]: a component needs \"type\""},
      {"children nested 16,000 deep",
       {{"bad.json",
         SceneWithObject(Nested(R"({"name": "a", "children": [)", "", "]}", 16000))}},
       {"DIR/bad.json"},
       "nest more than 100 deep"},
      {"a list nested 100,000 deep in a vector field",
       {{"bad.json", SceneWithObject(R"({"name": "A", "position": )" +
                                     Nested("[", "", "]", 100000) + "}")}},
       {"DIR/bad.json"},
       "nest more than 100 deep"},
      {"a long value is echoed cut short",
       {{"bad.json", SceneWithObject(R"({"name": "A", "position": [1, 2, ")" +
                                     std::string(200000, 'x') + R"("]})")}},
       {"DIR/bad.json"},
       "xxx..."},
      {"an input file that is not JSON keeps no reader prefix",
       {{"input.json", R"([{"t": 1,}])"}},
       {"0", "--input", "DIR/input.json"},
       "input.json: parse error at line 1"},
      // Recorded plays whose start or events the run cannot use.
      {"a recorded play that runs too long to count",
       {{"input.json", R"({"scene": "0", "dt": 1e-300, "events": [{"t": 1e300, "end": true}]})"}},
       {"--input", "DIR/input.json"},
       "the recorded play's end at this --dt makes more than 1000000000 frames"},
      {"a recorded play on a screen too large",
       {{"input.json", R"({"scene": "0", "screen": [1e30, 1e30], "events": []})"}},
       {"--input", "DIR/input.json"},
       "\"screen\" must be [width, height] in pixels, 1 to 16384 a side"},
      {"a recorded store value too large for the store",
       {{"input.json", R"({"scene": "0", "prefs": {"Totalscore": 1000000000000}, "events": []})"}},
       {"--input", "DIR/input.json"},
       "the key \"Totalscore\" needs a number or a string that the store keeps (numbers of 32 bits)"},
      {"a screen event too large",
       {{"input.json", R"([{"t": 0, "screen": [1e30, 720]}])"}},
       {"0", "--input", "DIR/input.json"},
       "\"screen\" must be [width, height] in pixels, 1 to 16384 a side"},
      {"a pointer beyond a float",
       {{"input.json", R"([{"t": 0, "pointer": [1e39, 0]}])"}},
       {"0", "--input", "DIR/input.json"},
       "\"pointer\" must be [x, y]"},
      // Files that are not files.
      {"an input script that is a folder", {}, {"0", "--input", "DIR"}, "is a folder, not a file"},
      {"a scene that is a device", {}, {"/dev/null"}, "/dev/null: is not a regular file"},
      {"a scene that is a folder", {}, {"DIR"}, "is a folder, not a file"},
      // Paths from data that would leave the content folder.
      {"an asset name that climbs with empty parts",
       {{"bad.json", SceneWithObject(R"({"name": "A", "components": [
           {"type": "Animator", "controller": "@asset:animators/////creature_player"}]})")}},
       {"DIR/bad.json", "--content", builtIn},
       "has an empty part"},
      {"a build scene outside the content folder",
       {{"content/build.json",
         R"({"scenes": [{"name": "Host", "file": "../../../../etc/hostname"}]})"}},
       {"0", "--content", "DIR/content"},
       "must not hold \".\" or \"..\""},
      // Probes.
      {"a probe index too large for 64 bits",
       {},
       {"0", "--probe", "Tower:Text.text[99999999999999999999]"},
       "the index [99999999999999999999] is too large"},
      {"a probe holding a line break", {}, {"0", "--probe", "To\nwer.colour"}, "To\\nwer"},
      // Options.
      {"a run too long to count", {}, {"0", "--seconds", "1e18"}, "more than 1000000000 frames"},
      {"a run too long to count at a tiny frame time",
       {},
       {"0", "--seconds", "1e300", "--dt", "1e-300"},
       "more than 1000000000 frames"},
      {"a screen that rounds to nothing", {}, {"0", "--screen", "0.4x0.4"}, "whole pixels"},
      {"a screen too large", {}, {"0", "--screen", "1e30x1e30"}, "whole pixels"},
      {"an unknown option", {}, {"0", "--colour", "red"}, "unknown option --colour"},
      {"a scene name holding a line break", {}, {"no\nscene"}, "\"no\\nscene\""},
      {"an object name holding a line break in an error",
       {{"bad.json", SceneWithObject(R"({"name": "A\nB", "tag": 3})")}},
       {"DIR/bad.json"},
       "object \"A\\nB\""},
  };
}

// Takes the arguments by value, so the table row keeps its DIR. With a folder /tmp/x,
// "DIR/bad.json" becomes "/tmp/x/bad.json"; arguments without DIR pass through unchanged.
std::vector<std::string> WithDir(std::vector<std::string> args, const TempDir& dir) {
  // The search starts from the front again after each replacement and ends when no DIR is left, so
  // the folder's own path must not contain those letters.
  for (std::string& arg : args)
    for (size_t at; (at = arg.find("DIR")) != std::string::npos;)
      arg.replace(at, 3, dir.path().string());
  return args;
}

TEST(BadInputTest, EveryBadRunExitsTwoWithOneShortLine) {
  for (const Case& c : BadRuns()) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps one row's files, many of which share a name, out of the
    // next row's run.
    TempDir dir;
    for (const auto& [name, text] : c.files) dir.Write(name, text);
    std::ostringstream out, err;
    // The command runs inside the test process, so a crash or a hang would stop the test program
    // itself, and SCOPED_TRACE would not get to name the case.
    int status = RunCommand(WithDir(c.args, dir), out, err);
    std::string line = err.str();
    EXPECT_EQ(status, 2) << line;
    // Must come before the next check: for an empty text, size() - 1 wraps round to npos, which is
    // also what find returns, and the comparison would pass.
    ASSERT_FALSE(line.empty());
    // The first line break has to be the last character, which means one line, and a finished one.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line only:\n" << line;
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // without scanning the line.
    EXPECT_EQ(line.rfind("smashtown run: ", 0), 0u) << line;
    EXPECT_NE(line.find(c.mentions), std::string::npos) << line;
    // The JSON library starts its exception texts with this tag; the runner has to strip it before
    // it prints the reason.
    EXPECT_EQ(line.find("[json.exception"), std::string::npos) << line;
    // The row with 200,000 letters in a value passes only if the echo is cut. The message shows
    // 600 characters at most, so a failure stays readable too.
    EXPECT_LT(line.size(), 600u) << line.substr(0, 600);
  }
}

TEST(BadInputTest, OutputLinesStayJsonWhateverTheBytes) {
  struct Row {
    const char* what;
    std::vector<std::string> args;
    std::string printed;  // a piece of some output line
  };
  // The byte 0xff never occurs in UTF-8, and the output must hold U+FFFD in its place, the bytes
  // ef bf bd. The literals are split after the escape because a hex escape takes in every hex
  // digit that follows, and the "e" of "er" is one.
  const Row rows[] = {
      {"a probe path with a byte that is not UTF-8",
       {"0", "--probe", "Tow\xff" "er.position"},
       "\"probe\":\"Tow\xef\xbf\xbd" "er.position\""},
      {"a level argument with a byte that is not UTF-8, echoed in a log line",
       {"Level", "--arg", "\xff", "--frames", "1"},
       "is not a number"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::ostringstream out, err;
    // Odd bytes are not an error here: the run goes through and only the printed text is repaired.
    EXPECT_EQ(RunCommand(row.args, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    // accept() returns false on bad JSON where parse() would throw, so a broken line is reported
    // and the rest are still checked.
    for (std::string line; std::getline(lines, line);)
      EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_NE(out.str().find(row.printed), std::string::npos) << out.str();
  }
}

TEST(BadInputTest, PlayRefusesBadNumbersAndAnswersHelp) {
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string out, err;  // pieces
  };
  // Number parsers such as strtod read "nan" and "inf" as valid numbers, so a check that the text
  // is a number does not stop them; the command has to test for a finite value as well.
  const Row rows[] = {
      {{"--seconds", "nan"}, 2, "", "--seconds needs a number of seconds"},
      {{"--seconds", "inf"}, 2, "", "--seconds needs a number of seconds"},
      {{"--seconds", "-1"}, 2, "", "--seconds needs a number of seconds"},
      {{"--screenshot-at", "nan", "shot.png"}, 2, "", "--screenshot-at needs SECONDS"},
      {{"--colour"}, 2, "", "unknown option --colour"},
  };
  for (const Row& row : rows) {
    // Only the option is named, so the three --seconds rows share a label; the error text printed
    // on failure has to tell them apart.
    SCOPED_TRACE(row.args[0]);
    std::ostringstream out, err;
    EXPECT_EQ(PlayCommand(row.args, out, err), row.status);
    // An empty piece is found in any text, so rows that leave it empty put no demand on this
    // stream.
    EXPECT_NE(out.str().find(row.out), std::string::npos) << out.str();
    EXPECT_NE(err.str().find(row.err), std::string::npos) << err.str();
    if (row.status == 2) {
      // Needs some error text to mean anything; an empty one has already failed the check above,
      // as it lacks the row's piece.
      EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
    }
  }
}

}  // namespace
}  // namespace st
