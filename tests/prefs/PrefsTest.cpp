/*
 * Exercises the preference store through its C++ interface and its command line, against a real
 * database file. Most tests write through one store instance and then open another on the same
 * path, so what they read back must have come from the file rather than from memory. Changes stay
 * pending in the instance that made them until a commit, explicit or from the destructor. The
 * remaining tests check the error for an unreadable file, the default location chosen from the
 * environment, and the command's output and exit codes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "app/PrefsCommand.h"
#include "host/prefs/Prefs.h"

namespace st {
namespace {

namespace fs = std::filesystem;
using Type = Prefs::Entry::Type;

// Floats are compared by bit pattern because == fails both ways here: NaN never equals itself, and
// -0.0f equals 0.0f although their bits differ.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Gives each test a fresh directory, so no stored value leaks from one test into the next.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string dir = (fs::temp_directory_path() / "smashtown-prefs-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer, and `dir` holds the real name only afterwards.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    dir_ = dir;
    file_ = dir_ / "nested" / "prefs.db";  // Open must create the missing directory
  }
  // Locals of the test body are destroyed before this runs, so a destructor's commit still finds
  // its directory.
  void TearDown() override { fs::remove_all(dir_); }

  // Each call opens a separate instance on the same file. It throws on failure because gtest's
  // ASSERT macros work only in functions returning void.
  std::unique_ptr<Prefs> OpenPrefs() const {
    auto opened = Prefs::Open(file_);
    if (!opened.ok()) throw std::runtime_error(opened.error());
    return std::move(opened.value());
  }

  fs::path dir_;
  fs::path file_;
};

// "key=type:value" for each entry, in List() order.
std::string Describe(const Prefs& prefs) {
  std::ostringstream text;
  for (const Prefs::Entry& e : prefs.List()) {
    // Nothing has been written before the first entry, so tellp() is 0 and no space is put in
    // front of it.
    text << (text.tellp() ? " " : "") << e.key << '=';
    switch (e.type) {
      case Type::Int:
        text << "int:" << e.i;
        break;
      case Type::Float:
        text << "float:" << e.f;
        break;
      case Type::String:
        text << "string:" << e.s;
        break;
    }
  }
  return text.str();
}

TEST_F(PrefsTest, EachTypeReadsBackAndOtherTypesReadAsDefault) {
  // The last string holds a zero byte. Its length of 7 is passed explicitly (Z, o, two UTF-8 bytes
  // for ë, then the zero, the tab and the quote), since construction from a plain literal would
  // stop at the zero. Its key contains SQL syntax and must come back as an ordinary key.
  const Prefs::Entry cases[] = {
      {.key = "Totalscore", .type = Type::Int, .i = 30},
      {.key = "lowest", .type = Type::Int, .i = INT_MIN},
      {.key = "tenth", .type = Type::Float, .f = 0.1f},
      {.key = "negative zero", .type = Type::Float, .f = -0.0f},
      {.key = "nan", .type = Type::Float, .f = std::numeric_limits<float>::quiet_NaN()},
      {.key = "infinity", .type = Type::Float, .f = std::numeric_limits<float>::infinity()},
      {.key = "empty", .type = Type::String, .s = ""},
      {.key = "x'); DROP TABLE prefs; --", .type = Type::String, .s = std::string("Zoë\0\t'", 7)},
  };
  // Reads every case through all three getters: only the getter of the stored type may return the
  // value, and the other two must return the default passed in. For Totalscore that means 30, -1.5
  // and "dflt".
  const auto expectReads = [&](const Prefs& prefs) {
    for (const Prefs::Entry& c : cases) {
      SCOPED_TRACE(c.key);
      EXPECT_EQ(prefs.GetInt(c.key, -1), c.type == Type::Int ? c.i : -1);
      EXPECT_EQ(Bits(prefs.GetFloat(c.key, -1.5f)), Bits(c.type == Type::Float ? c.f : -1.5f));
      EXPECT_EQ(prefs.GetString(c.key, "dflt"), c.type == Type::String ? c.s : "dflt");
    }
    EXPECT_FALSE(prefs.HasKey("missing"));
    EXPECT_EQ(prefs.GetInt("missing"), 0);
    EXPECT_EQ(Bits(prefs.GetFloat("missing")), Bits(0.0f));
    EXPECT_EQ(prefs.GetString("missing"), "");
    EXPECT_EQ(prefs.GetInt("missing", 7), 7);
  };

  auto prefs = OpenPrefs();
  for (const Prefs::Entry& c : cases) {
    switch (c.type) {
      case Type::Int:
        prefs->SetInt(c.key, c.i);
        break;
      case Type::Float:
        prefs->SetFloat(c.key, c.f);
        break;
      case Type::String:
        prefs->SetString(c.key, c.s);
        break;
    }
  }
  {
    // The first pass reads values that are still pending; the second, after the commit, reads them
    // through a new instance.
    SCOPED_TRACE("before commit");
    expectReads(*prefs);
  }
  ASSERT_TRUE(prefs->Commit().ok());
  SCOPED_TRACE("reopened");
  expectReads(*OpenPrefs());
}

TEST_F(PrefsTest, WritesReachTheFileOnlyOnCommit) {
  auto writer = OpenPrefs();
  EXPECT_FALSE(writer->dirty());
  writer->SetInt("Totalscore", 30);
  EXPECT_TRUE(writer->dirty());
  EXPECT_EQ(writer->GetInt("Totalscore"), 30);
  // A second instance sees only what is in the file, so the pending 30 must be invisible to it.
  EXPECT_FALSE(OpenPrefs()->HasKey("Totalscore"));

  ASSERT_TRUE(writer->Commit().ok());
  EXPECT_FALSE(writer->dirty());
  EXPECT_EQ(OpenPrefs()->GetInt("Totalscore"), 30);

  writer->SetInt("Totalscore", 30);
  EXPECT_FALSE(writer->dirty()) << "an unchanged value needs no write";
}

TEST_F(PrefsTest, InstancesOpenTogetherKeepEachOthersCommits) {
  auto first = OpenPrefs();
  // Opened before the first commit, so a commit that wrote back everything its instance knew at
  // opening would lose "first".
  auto second = OpenPrefs();
  first->SetInt("first", 1);
  ASSERT_TRUE(first->Commit().ok());
  second->SetInt("second", 2);
  ASSERT_TRUE(second->Commit().ok());
  EXPECT_EQ(Describe(*OpenPrefs()), "first=int:1 second=int:2");
}

TEST_F(PrefsTest, ChangesCommittedByTheDestructorPersist) {
  struct Case {
    const char* name;
    std::function<void(Prefs&)> change;
    const char* expected;
  };
  const Case cases[] = {
      {"delete key", [](Prefs& p) { p.DeleteKey("a"); }, "b=int:2"},
      {"delete all", [](Prefs& p) { p.DeleteAll(); }, ""},
      {"delete all, then set",
       [](Prefs& p) {
         p.DeleteAll();
         p.SetFloat("c", 0.5f);
       },
       "c=float:0.5"},
      {"set, then delete",
       [](Prefs& p) {
         p.SetInt("c", 3);
         p.DeleteKey("c");
       },
       "a=int:1 b=int:2"},
      {"delete, then set again",
       [](Prefs& p) {
         p.DeleteKey("a");
         p.SetString("a", "x");
       },
       "a=string:x b=int:2"},
      {"change the type", [](Prefs& p) { p.SetString("b", "two"); }, "a=int:1 b=string:two"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the whole directory, so each case starts from an empty store and Open has to create
    // the directory again.
    fs::remove_all(file_.parent_path());
    {
      auto prefs = OpenPrefs();
      // Set in reverse order on purpose: the expected texts list a before b, so listing follows
      // the key and not the order of insertion.
      prefs->SetInt("b", 2);
      prefs->SetInt("a", 1);
      ASSERT_TRUE(prefs->Commit().ok());
      // Left uncommitted; the end of this block destroys the instance, which must write the change
      // before the file is reopened below.
      c.change(*prefs);
    }
    EXPECT_EQ(Describe(*OpenPrefs()), c.expected);
  }
}

TEST_F(PrefsTest, CommittedWriteSurvivesSigkill) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto opened = Prefs::Open(file_);
    // The child leaves through _exit so that it never returns into the test runner. Each code
    // marks the step that failed.
    if (!opened.ok()) _exit(3);
    opened.value()->SetInt("Totalscore", 30);
    if (!opened.value()->Commit().ok()) _exit(4);
    // SIGKILL runs no destructor, so only the explicit commit can have saved the value.
    raise(SIGKILL);
    _exit(5);  // raise returns only when it failed
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  EXPECT_EQ(OpenPrefs()->GetInt("Totalscore"), 30);
}

TEST_F(PrefsTest, OpenErrorNamesTheFileAndTheCause) {
  fs::create_directories(file_.parent_path());
  // The temporary stream is flushed and closed at the end of this statement, before Open reads the
  // file.
  std::ofstream(file_) << "plain text, not a database";
  auto opened = Prefs::Open(file_);
  ASSERT_FALSE(opened.ok());
  EXPECT_NE(opened.error().find(file_.string()), std::string::npos) << opened.error();
  EXPECT_NE(opened.error().find("not a database"), std::string::npos) << opened.error();
}

TEST(PrefsDefaultFileTest, UsesAnAbsoluteXdgDataHomeElseHome) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* expected;
  };
  const Case cases[] = {
      {"/xdg", "/xdg/smashtown/prefs.db"},
      {nullptr, "/home/ann/.local/share/smashtown/prefs.db"},
      {"", "/home/ann/.local/share/smashtown/prefs.db"},
      {"relative", "/home/ann/.local/share/smashtown/prefs.db"},
  };
  // Copies the value, because a later setenv may invalidate the pointer getenv returned. An unset
  // variable stays distinct from an empty one, so restoring can unset it again.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  };
  const auto home = saved("HOME"), xdg = saved("XDG_DATA_HOME");
  setenv("HOME", "/home/ann", 1);
  for (const Case& c : cases) {
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
    // EXPECT rather than ASSERT: a failure must not return early and skip restoring the
    // environment.
    EXPECT_EQ(Prefs::DefaultFile(), fs::path(c.expected)) << (c.xdg ? c.xdg : "unset");
  }
  restore("HOME", home);
  restore("XDG_DATA_HOME", xdg);
}

TEST_F(PrefsTest, CommandGetSetListDeleteAndExitCodes) {
  struct Step {
    std::vector<std::string> args;  // "FILE" stands for the test's file
    // 0 is success, 1 a missing key, 2 a malformed command line or value.
    int code;
    std::string out;
    // A fragment of the error text; an empty one matches anything, so successful steps are also
    // checked for an empty error stream.
    std::string errHas;
  };
  // The steps share one file and run in order, so later rows rely on earlier ones: Totalscore
  // reads 30, is deleted, and then is missing. The rejected numbers lie just outside their types,
  // such as 2147483648, one above the largest 32-bit int.
  const Step steps[] = {
      {{"--prefs", "FILE", "set", "Totalscore", "int", "30"}, 0, "", ""},
      {{"--prefs", "FILE", "get", "Totalscore"}, 0, "30\n", ""},
      {{"get", "Totalscore", "--prefs", "FILE"}, 0, "30\n", ""},
      {{"set", "speed", "float", "0.1", "--prefs", "FILE"}, 0, "", ""},
      {{"--prefs", "FILE", "set", "biggest", "float", "3.4028235e38"}, 0, "", ""},
      {{"--prefs", "FILE", "set", "lowest", "int", "-2147483648"}, 0, "", ""},
      {{"--prefs", "FILE", "set", "name", "string", "Ann Lee"}, 0, "", ""},
      {{"--prefs", "FILE", "get", "speed"}, 0, "0.1\n", ""},
      {{"--prefs", "FILE", "list"},
       0,
       "Totalscore\tint\t30\nbiggest\tfloat\t3.4028235e+38\nlowest\tint\t-2147483648\n"
       "name\tstring\tAnn Lee\nspeed\tfloat\t0.1\n",
       ""},
      {{"--prefs", "FILE", "get", "missing"}, 1, "", "no key \"missing\""},
      {{"--prefs", "FILE", "delete", "Totalscore"}, 0, "", ""},
      {{"--prefs", "FILE", "get", "Totalscore"}, 1, "", "no key \"Totalscore\""},
      {{"--prefs", "FILE", "delete", "Totalscore"}, 1, "", "no key \"Totalscore\""},
      {{"--prefs", "FILE", "set", "n", "int", "3x"}, 2, "", "\"3x\" is not a 32-bit int"},
      {{"--prefs", "FILE", "set", "n", "int", "2147483648"}, 2, "", "not a 32-bit int"},
      {{"--prefs", "FILE", "set", "n", "int", ""}, 2, "", "not a 32-bit int"},
      {{"--prefs", "FILE", "set", "n", "float", "1e39"}, 2, "", "not a 32-bit float"},
      {{"--prefs", "FILE", "set", "n", "bool", "1"}, 2, "", "unknown type \"bool\""},
      {{"--prefs", "FILE", "get", "n"}, 1, "", "no key"},  // the failed sets wrote nothing
      {{"--prefs", "FILE", "get"}, 2, "", "wrong number of arguments"},
      {{"--prefs", "FILE", "set", "n", "int"}, 2, "", "wrong number of arguments"},
      {{"--prefs", "FILE", "list", "extra"}, 2, "", "wrong number of arguments"},
      {{"--prefs", "FILE"}, 2, "", "missing command"},
      {{"--prefs", "FILE", "frob"}, 2, "", "unknown command \"frob\""},
      {{"--prefs", "FILE", "--verbose", "list"}, 2, "", "unknown option \"--verbose\""},
      {{"list", "--prefs"}, 2, "", "--prefs needs a FILE"},
  };
  for (const Step& step : steps) {
    std::vector<std::string> args = step.args;
    std::string shown;
    for (std::string& arg : args) {
      // Recorded before the substitution, so the trace shows FILE instead of the temporary path.
      shown += arg + ' ';
      if (arg == "FILE") arg = file_.string();
    }
    SCOPED_TRACE(shown);
    std::ostringstream out, err;
    EXPECT_EQ(PrefsCommand(args, out, err), step.code);
    EXPECT_EQ(out.str(), step.out);
    EXPECT_NE(err.str().find(step.errHas), std::string::npos) << err.str();
    if (step.code == 0) {
      EXPECT_EQ(err.str(), "");
    } else if (step.code == 2) {
      // The leading newline requires the usage text to start its own line, after the specific
      // message.
      EXPECT_NE(err.str().find("\nusage: "), std::string::npos) << err.str();
    }
  }
}

}  // namespace
}  // namespace st
