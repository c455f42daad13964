// A save is all or nothing: a game killed at any moment while it saves leaves every slot as it
// was or as the save wrote it, never a mix, and the hand-off record with the last position as
// the newest save wrote them; the store's file stays sound.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "game/save/SaveKeys.h"
#include "game/save/SaveLoadC.h"
#include "tests/save/SaveTestSupport.h"

namespace {

using savetest::Game;
using savetest::SaveBuild;

constexpr int kSaves = 200;

// The character of save `n`: every value it saves comes from n, so a record of two saves shows.
void BecomeSave(Game& game, int n) {
  StatusC& status = game.status();
  status.characterName = "Save " + std::to_string(n);
  status.level = n + 1;
  status.atk = 2 * n;
  status.def = 3 * n;
  status.matk = 4 * n;
  status.mdef = 5 * n;
  status.exp = 6 * n;
  status.maxExp = 7 * n + 1;
  status.maxHealth = 8 * n + 1;
  status.health = 8 * n + 1;
  status.maxMana = 9 * n;
  status.statusPoint = n % 7;
  InventoryC& inventory = game.inventory();
  inventory.cash = 10 * n;
  for (size_t i = 0; i < inventory.itemSlot.size(); ++i) {
    inventory.itemSlot[i] = n * 100 + static_cast<int>(i);
    inventory.itemQuantity[i] = n + static_cast<int>(i);
  }
  for (size_t i = 0; i < inventory.equipment.size(); ++i)
    inventory.equipment[i] = n * 10 + static_cast<int>(i);
  inventory.weaponEquip = n;
  inventory.armorEquip = n + 1;
  SkillWindowC& skills = game.skills();
  for (size_t i = 0; i < skills.skill.size(); ++i) skills.skill[i] = n + static_cast<int>(i);
  for (size_t i = 0; i < skills.skillListSlot.size(); ++i)
    skills.skillListSlot[i] = 2 * n + static_cast<int>(i);
  QuestStatC& quests = game.quests();
  quests.questProgress.assign(static_cast<size_t>(4 + n % 3), n);
  quests.questSlot.assign(5, 0);
  quests.questSlot[0] = n % 4;
  game.hero()->transform().SetPosition({static_cast<float>(n), 0.05f, -static_cast<float>(n)});
}

void Save(Game& game, int n) {
  BecomeSave(game, n);
  auto* menu = game.engine->Find("SaveMenu")->GetComponent<SaveLoadC>();
  menu->saveSlot = n % savekeys::kSlots;
  menu->SaveData();
  game.Frame();
}

// The save numbers already in the store: a slot's level is its save's number + 1.
int NextSave(st::Prefs& prefs) {
  int next = 0;
  for (int slot = 0; slot < savekeys::kSlots; ++slot)
    if (prefs.HasKey(savekeys::SlotKey("PlayerLevel", slot)))
      next = std::max(next, prefs.GetInt(savekeys::SlotKey("PlayerLevel", slot)));
  return next;
}

// The game of the test: saves until all saves are done or it is killed. It tells the test
// through `ready` when it has started saving.
[[noreturn]] void PlayAndSave(const SaveBuild& build, int ready) {
  {
    Game game(build);
    game.Open("Field");
    game.Frame();
    const char started = 1;
    if (write(ready, &started, 1) != 1) _exit(2);
    for (int n = NextSave(game.prefs()); n < kSaves; ++n) Save(game, n);
  }
  _exit(0);
}

using Entries = std::map<std::string, st::Prefs::Entry>;

Entries EntriesOf(const st::Prefs& prefs) {
  Entries entries;
  for (st::Prefs::Entry& entry : prefs.List()) entries[entry.key] = entry;
  return entries;
}

// What a store holds after save `n`, made by a game of the test's own that nobody kills.
class Reference {
 public:
  Reference() : game_(build_) {
    game_.Open("Field");
    game_.Frame();
  }
  Entries After(int n) {
    Save(game_, n);
    return EntriesOf(game_.prefs());
  }

 private:
  SaveBuild build_;
  Game game_;
};

bool SameValue(const st::Prefs::Entry& a, const st::Prefs::Entry& b) {
  return a.type == b.type && a.i == b.i && a.f == b.f && a.s == b.s;
}

// Every key that save `n` wrote whose name `belongs` holds that save's value in `store`.
template <typename Belongs>
void ExpectRecordOf(Reference& reference, const Entries& store, int n, Belongs belongs,
                    const std::string& what) {
  int keys = 0;
  for (const auto& [key, expected] : reference.After(n)) {
    if (!belongs(key)) continue;
    ++keys;
    auto found = store.find(key);
    ASSERT_NE(found, store.end()) << what << ": " << key << " is missing";
    EXPECT_TRUE(SameValue(found->second, expected)) << what << ": " << key << " is not of save " << n;
  }
  EXPECT_GT(keys, 40) << what;
}

bool InSlot(const std::string& key, int slot) {
  static const char* const kShared[] = {"SaveSlot", "Loadgame", "PreviousSave", "PlayerX",
                                        "PlayerY", "PlayerZ"};
  for (const char* shared : kShared)
    if (key == shared) return false;
  return key.rfind("Temp", 0) != 0 && key.back() == static_cast<char>('0' + slot);
}

bool IntegrityOk(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  bool ok = false;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
      ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return ok;
}

TEST(SaveDurabilityTest, AGameKilledWhileSavingLeavesEverySlotWhole) {
  SaveBuild build;
  Reference reference;
  std::mt19937 random(20240917);
  int seen[savekeys::kSlots] = {-1, -1, -1};  // the newest save each slot held at the last look
  int kills = 0;
  for (bool finished = false; !finished;) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      PlayAndSave(build, ready[1]);
    }
    close(ready[1]);
    char started = 0;
    ASSERT_EQ(read(ready[0], &started, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 12000));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    finished = WIFEXITED(status);
    if (!finished) ++kills;
    ASSERT_TRUE(finished || WTERMSIG(status) == SIGKILL);

    ASSERT_TRUE(IntegrityOk(build.prefsFile()));
    auto opened = st::Prefs::Open(build.prefsFile());
    ASSERT_TRUE(opened) << opened.error();
    const Entries store = EntriesOf(**opened);
    int newest = -1;
    for (int slot = 0; slot < savekeys::kSlots; ++slot) {
      SCOPED_TRACE("slot " + std::to_string(slot));
      const std::string levelKey = savekeys::SlotKey("PlayerLevel", slot);
      if (!store.contains(levelKey)) {
        EXPECT_EQ(seen[slot], -1) << "a slot once saved stays saved";
        continue;
      }
      const int n = store.at(levelKey).i - 1;
      EXPECT_EQ(n % savekeys::kSlots, slot);
      EXPECT_GE(n, seen[slot]) << "the slot went back past a finished save";
      seen[slot] = n;
      newest = std::max(newest, n);
      ExpectRecordOf(reference, store, n, [slot](const std::string& key) { return InSlot(key, slot); },
                     "slot " + std::to_string(slot));
    }
    if (newest >= 0)
      ExpectRecordOf(
          reference, store, newest,
          [](const std::string& key) {
            return key.rfind("Temp", 0) == 0 || key == "PlayerX" || key == "PlayerZ";
          },
          "the hand-off record");
    if (HasFatalFailure() || HasFailure()) return;
  }
  EXPECT_EQ(seen[(kSaves - 1) % savekeys::kSlots], kSaves - 1) << "every save was made";
  EXPECT_GE(kills, 5) << "the game was killed while saving, again and again";
}

}  // namespace
