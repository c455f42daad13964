// Paths that data names inside the content folder: which forms pass, and that a link cannot
// lead a path out of the folder.
#include <gtest/gtest.h>

#include "host/io/ContentPath.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

TEST(ContentPathTest, OnlyPlainRelativePartsPass) {
  struct Row {
    const char* path;
    const char* refusal;  // nullptr: the path passes
  };
  const Row rows[] = {
      {"scenes/Level.json", nullptr},
      {"sounds/roar", nullptr},
      {"a..b/c", nullptr},  // dots inside a name are a name
      {"", "empty path"},
      {"/etc/hostname", "not an absolute one"},
      {"../outside", "must not hold"},
      {"scenes/../../x", "must not hold"},
      {"./scenes/x", "must not hold"},
      {"animators/////creature_player", "empty part"},
      {"scenes/", "empty part"},
      {"bad\nname", "control character"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    auto checked = CheckContentPath(row.path);
    if (!row.refusal) {
      EXPECT_TRUE(checked.ok()) << checked.error();
    } else {
      ASSERT_FALSE(checked.ok());
      EXPECT_NE(checked.error().find(row.refusal), std::string::npos) << checked.error();
    }
  }
}

TEST(ContentPathTest, ALinkOutOfTheFolderIsRefused) {
  coretest::TempDir outside, content;
  outside.Write("secret.json", "{}");
  content.Write("scenes/inside.json", "{}");
  std::filesystem::create_symlink(outside.path(), content.path() / "scenes" / "away");

  auto inside = ResolveInContent(content.path(), "scenes/inside.json");
  ASSERT_TRUE(inside.ok()) << inside.error();
  EXPECT_EQ(*inside, content.path() / "scenes" / "inside.json");
  // The folder named with a trailing slash holds the same files.
  EXPECT_TRUE(ResolveInContent(content.path().string() + "/", "scenes/inside.json").ok());

  auto away = ResolveInContent(content.path(), "scenes/away/secret.json");
  ASSERT_FALSE(away.ok());
  EXPECT_NE(away.error().find("leads out of the content folder"), std::string::npos)
      << away.error();
}

}  // namespace
}  // namespace st
