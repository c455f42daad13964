/*
 * Runs one level from set-up to result. Awake parses the level argument, reads that level's row
 * for time, targets and instruction, activates the creature chosen on the selection screen and
 * places the population. Update then polls once a frame: it redraws score and countdown and acts
 * on the class-wide smash and failure flags. Both results pass through Decide, which admits only
 * the first; its routine shows a panel after a delay and later stops the game's time. The button
 * handlers change the time scale, load scenes and ask for ads.
 */
#include "game/missions/gameplay.h"

#include <charconv>
#include <cmath>

#include "game/ads/AdsSequence.h"
#include "game/missions/inappurchase.h"
#include "game/save/SaveKeys.h"
#include "host/core/Engine.h"
#include "host/levels/Levels.h"
#include "host/net/UrlOpener.h"
#include "host/prefs/Prefs.h"
#include "host/reflect/ClassState.h"

namespace {

constexpr const char* kStorePageSetting = "storePageUrl";

// An unassigned reference is skipped, so a scene may leave out a panel without stopping the level.
void SetShown(const st::Ref<st::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const st::Ref<st::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

// Does nothing when no AdsSequence instance exists, so callers need no check.
void AskForInterstitial(int placement) {
  if (AdsSequence::instance) AdsSequence::instance->ShowInterstitialAds(placement);
}

// Returns a pointer into the list, or null for an empty one, so the list must not change while the
// result is in use. The draw serves directly as an index, which relies on Range leaving out its
// upper bound: three entries give 0, 1 or 2.
template <typename T>
const T* Pick(st::Random& random, const std::vector<T>& list) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void gameplay::Describe(st::Fields<gameplay>& f) {
  f.Field("levels", &gameplay::levels)
      .Field("Player", &gameplay::Player)
      .Field("PlayerPos", &gameplay::PlayerPos)
      .Field("CityCivilion", &gameplay::CityCivilion)
      .Field("CityPos", &gameplay::CityPos)
      .Field("VillagePos", &gameplay::VillagePos)
      .Field("Animals", &gameplay::Animals)
      .Field("AnimalsPos", &gameplay::AnimalsPos)
      .Field("villalgeCivilion", &gameplay::villalgeCivilion)
      .Field("police", &gameplay::police)
      .Field("Bar", &gameplay::Bar)
      .Field("SuccessPanel", &gameplay::SuccessPanel)
      .Field("FailedPanel", &gameplay::FailedPanel)
      .Field("ratePanel", &gameplay::ratePanel)
      .Field("score", &gameplay::score)
      .Field("totalTime", &gameplay::totalTime)
      .Field("TotalEnemytxt", &gameplay::TotalEnemytxt)
      .Field("pausePanel", &gameplay::pausePanel)
      .Field("instPanl", &gameplay::instPanl)
      .Field("inst_Text", &gameplay::inst_Text)
      .Field("Score", &gameplay::Score)
      .Field("CurLev", &gameplay::CurLev)
      .Field("sec", &gameplay::sec)
      .Field("temp", &gameplay::temp)
      .Field("completed", &gameplay::completed)
      .Operation("PlayGame", &gameplay::PlayGame)
      .Operation("Pause", &gameplay::Pause)
      .Operation("Resume", &gameplay::Resume)
      .Operation("NextLevel", &gameplay::NextLevel)
      .Operation("RestartLevel", &gameplay::RestartLevel)
      .Operation("Home", &gameplay::Home)
      .Operation("Now", &gameplay::Now)
      .Operation("more", &gameplay::more)
      .Operation("Later", &gameplay::Later)
      .Operation("MarkLevelCompleted", &gameplay::MarkLevelCompleted)
      .Operation("MissionCompleted", &gameplay::MissionCompleted)
      .Operation("MissionFailed", &gameplay::MissionFailed)
      .Operation("TimeScale", &gameplay::TimeScale);
}

// Statics outlive the controller and its scene, so the reset puts each registered one back to its
// initial value. A new class-wide field needs a line in both lists.
void gameplay::RegisterClassState() {
  st::ClassStateRegistry& states = st::ClassStates();
  states.Field("gameplay", "Collision_Tri", &Collision_Tri);
  states.Field("gameplay", "LevelFailedTrigger", &LevelFailedTrigger);
  states.Field("gameplay", "LevelCompletedTrigger", &LevelCompletedTrigger);
  states.Field("gameplay", "enemyCount", &enemyCount);
  states.Field("gameplay", "ins", &ins);
  states.OnReset([] {
    Collision_Tri = false;
    LevelFailedTrigger = false;
    LevelCompletedTrigger = false;
    enemyCount = 0;
    ins = nullptr;
  });
}

// ---- set-up ----

void gameplay::Awake() {
  ins = this;
  engine().SetTimeScale(1);
  SetShown(SuccessPanel, false);
  SetShown(FailedPanel, false);
  SetShown(pausePanel, false);
  // The smash flag is left alone: a smash outside the levels still counts in the first frame.
  LevelFailedTrigger = false;
  LevelCompletedTrigger = false;
  SetShown(instPanl, true);
  SetShown(police, false);

  const std::string& argument = engine().levels().currentArgument();
  auto parsed = std::from_chars(argument.data(), argument.data() + argument.size(), CurLev);
  // Text such as "3x" parses as 3 but stops before the end, so the end pointer is checked as well
  // as the error code. CurLev already holds 3 by then, which is why it is set back to 0.
  if (parsed.ec != std::errc{} || parsed.ptr != argument.data() + argument.size()) {
    engine().log().Write("gameplay: level argument \"" + argument +
                         "\" is not a number; playing level 0");
    CurLev = 0;
  }

  ActivateChosenCreature();

  // Without a row the countdown keeps the value temp already has, 150 unless the scene's data sets
  // another.
  if (const LevelDiscription* level = row()) {
    temp = level->TimeCount;
    SetText(TotalEnemytxt, std::to_string(level->TotalEnemies));
    enemyCount = level->TotalEnemies;
    SetText(inst_Text, level->instruction);
  } else {
    engine().log().Write("gameplay: no row in levels for level " + std::to_string(CurLev));
  }

  Scatter();
  if (CurLev >= 2) SetShown(police, true);
}

// Level numbers count from 0, so a table of 10 rows serves levels 0 to 9.
const LevelDiscription* gameplay::row() const {
  if (CurLev < 0 || static_cast<size_t>(CurLev) >= levels.size()) return nullptr;
  return &levels[static_cast<size_t>(CurLev)];
}

st::SceneObject* gameplay::ChosenCreature() const {
  auto chosen = static_cast<size_t>(inappurchase::index);
  if (inappurchase::index < 0 || chosen >= Player.size()) return nullptr;
  return Player[chosen].get();
}

void gameplay::ActivateChosenCreature() {
  if (st::SceneObject* creature = ChosenCreature()) {
    creature->SetActive(true);
    return;
  }
  // ChosenCreature returns null for two reasons, told apart here for the log: an empty element
  // within range, or an index outside Player.
  const int chosen = inappurchase::index;
  if (chosen >= 0 && static_cast<size_t>(chosen) < Player.size())
    engine().log().Write("gameplay: Player element " + std::to_string(chosen) +
                         " (the chosen creature) is empty");
  else
    engine().log().Write("gameplay: the chosen creature " + std::to_string(chosen) +
                         " is not in Player, which has " + std::to_string(Player.size()) +
                         " creatures; no creature is playing");
}

void gameplay::Scatter() {
  bool village = CurLev >= 7;
  bool city = CurLev <= 4;
  if (!village && !city) return;  // levels 5 and 6 keep the scene's own placement

  size_t start = village ? 0 : 1;
  st::SceneObject* creature = ChosenCreature();
  // Levels from 7 on start at element 0, levels up to 4 at element 1. If that place is missing,
  // the creature stays where the scene put it.
  if (creature && start < PlayerPos.size() && PlayerPos[start])
    creature->transform().SetPosition(PlayerPos[start]->transform().position());

  st::Random& random = engine().random();
  // Place and template are drawn independently on each call, so places can repeat. A draw that
  // hits an empty entry creates nothing, which makes the counts below upper limits.
  auto spawn = [&](const std::vector<st::Ref<st::SceneObject>>& places,
                   const std::vector<st::Template>& templates) {
    const st::Ref<st::SceneObject>* place = Pick(random, places);
    const st::Template* original = Pick(random, templates);
    if (!place || !*place || !original || !*original) return;
    const st::Transform& at = (*place)->transform();
    engine().Clone(*original, at.position(), at.rotation()).SetActive(true);
  };

  if (village) {
    // With Range's upper bound left out, as Pick relies on, this gives 6 to 8 villagers.
    int people = random.Range(5, 8) + 1;
    for (int i = 0; i < people; ++i) spawn(VillagePos, villalgeCivilion);
    // One more animal than there are places for them.
    int animals = static_cast<int>(AnimalsPos.size()) + 1;
    for (int i = 0; i < animals; ++i) spawn(AnimalsPos, Animals);
  } else {
    // By the same rule this gives 9 to 13 people.
    int people = random.Range(8, 13) + 1;
    for (int i = 0; i < people; ++i) spawn(CityPos, CityCivilion);
  }
}

// ---- per frame ----

void gameplay::Update() {
  st::Prefs& prefs = engine().prefs();
  // The preferences store holds the real score; this field is a copy that must be fresh before the
  // smash points are added to it below.
  Score = prefs.GetInt(savekeys::kTotalScore);
  SetText(score, std::to_string(Score));

  // Level 0 keeps the counter text written at set-up.
  if (CurLev != 0) SetText(TotalEnemytxt, std::to_string(enemyCount));

  // The countdown itself: with every target down the time neither runs nor is redrawn.
  if (enemyCount != 0) SetText(totalTime, convertToHHMMSS(static_cast<float>(sec)));

  if (temp <= 0) {
    SetText(totalTime, "00:00");
    // Once temp has reached 0 this branch is entered on each later frame, so without timeUp_ each
    // of them would start another failure routine.
    if (!timeUp_) {
      timeUp_ = true;
      StartRoutine(MissionFailed());  // does nothing once the level has its result
    }
  }

  if (Collision_Tri) {
    // Builds on the score read at the top of this frame: 120 is stored as 150, and the label shows
    // 150 on the next frame.
    prefs.SetInt(savekeys::kTotalScore, Score + kSmashPoints);
    if (Bar)
      if (const LevelDiscription* level = row())
        Bar->SetFillAmount(Bar->fillAmount + kSmashPoints / level->Total_points);
    // Cleared here so that raising the flag once pays out once.
    Collision_Tri = false;
  }

  // Success needs both a full bar and no targets left; either one alone keeps the level going. The
  // latch set below makes this condition false on the next frame.
  if (outcome_ == Outcome::Open && Bar && Bar->fillAmount >= 1 && enemyCount == 0) {
    StartRoutine(MissionCompleted());
    enemyCount = 1;  // shows "1" and lets the countdown run on until the freeze
  }

  // Clearing the flag keeps one failure from starting a routine on each frame. If the level
  // already has its result, Decide turns the attempt away.
  if (LevelFailedTrigger) {
    StartRoutine(MissionFailed());
    LevelFailedTrigger = false;
  }
}

// Advances the clock as well as formatting, so a second call in one frame would take the frame's
// time off twice. The caller's argument is evaluated before the call, so the text shows the sec of
// the previous step.
std::string gameplay::convertToHHMMSS(float seconds) {
  temp -= engine().deltaTime();
  // Rounds down: 59.9 seconds left is kept as 59.
  sec = static_cast<int32_t>(std::floor(temp));

  // Once the time is up the caller passes negative values; they read as no time left.
  if (!(seconds > 0)) seconds = 0;
  // For 3725 seconds h is 1, m is 2 (125 left over, divided by 60) and s is 5, which reads
  // 01:02:05.
  float h = std::floor(seconds / 3600);
  float m = std::floor(std::fmod(seconds, 3600.0f) / 60);
  float s = std::fmod(seconds, 60.0f);
  // Hours appear only when there are some, so 125 seconds reads 02:05, while minutes and seconds
  // are written even when zero.
  std::string hours = h != 0 ? doubleDigitFormat(static_cast<uint32_t>(h)) + ":" : "";
  std::string minutes = m > 0 ? doubleDigitFormat(static_cast<uint32_t>(m)) : "00";
  std::string secs = s > 0 ? ":" + doubleDigitFormat(static_cast<uint32_t>(s)) : ":00";
  return hours + minutes + secs;
}

// Pads to two digits: 7 becomes 07, 12 stays 12.
std::string gameplay::doubleDigitFormat(uint32_t num) {
  return num > 9 ? std::to_string(num) : "0" + std::to_string(num);
}

// ---- results ----

void gameplay::MarkLevelCompleted() {
  // The mark goes by the name of the running level. MissionCompleted sets it when the panel
  // appears, and NextLevel sets it again on the way out.
  st::Levels& levels = engine().levels();
  levels.MarkCompleted(levels.currentName());
  completed = true;
}

// The one gate for both results. If the time runs out during the second before the success panel,
// MissionFailed gets false here and ends without showing its own panel.
bool gameplay::Decide(Outcome outcome) {
  if (outcome_ != Outcome::Open) return false;
  outcome_ = outcome;
  return true;
}

st::Routine gameplay::MissionCompleted() {
  if (!Decide(Outcome::Succeeded)) co_return;
  co_await st::Seconds{1};
  SetShown(SuccessPanel, true);
  MarkLevelCompleted();
  // The freeze is scheduled 2 seconds after the panel, about 3 after the result. The string must
  // match the operation name given in Describe.
  Invoke("TimeScale", 2);
}

st::Routine gameplay::MissionFailed() {
  // Must come before the wait: a check made afterwards would let both results be pending at once.
  if (!Decide(Outcome::Failed)) co_return;
  co_await st::Seconds{1};
  SetShown(FailedPanel, true);
  Invoke("TimeScale", 2);
}

void gameplay::TimeScale() { engine().SetTimeScale(0); }

// ---- buttons ----

void gameplay::PlayGame() {
  engine().SetTimeScale(1);
  SetShown(instPanl, false);
  AskForInterstitial(0);
}

void gameplay::Pause() {
  SetShown(pausePanel, true);
  engine().SetTimeScale(0);
}

void gameplay::Resume() {
  // Undoes the zero time scale set by Pause.
  engine().SetTimeScale(1);
  SetShown(pausePanel, false);
  AskForInterstitial(2);
}

void gameplay::NextLevel() {
  // TimeScale may have frozen the level by now, so time is set running again before leaving it.
  engine().SetTimeScale(1);
  SetShown(SuccessPanel, false);
  MarkLevelCompleted();
  engine().levels().LoadSelectScene();
  AskForInterstitial(1);
}

void gameplay::RestartLevel() {
  // The running scene, whether it came from the build or from a file.
  engine().LoadScene(engine().currentScene());
  // The time scale is not touched in this handler, because Awake of the reloaded controller sets
  // it to 1.
  AskForInterstitial(2);
}

void gameplay::Home() {
  engine().LoadScene(0);
  AskForInterstitial(1);
}

void gameplay::Now() {
  SetShown(ratePanel, false);
  OpenStorePage();
}

void gameplay::more() { OpenStorePage(); }

void gameplay::Later() { SetShown(ratePanel, false); }

// Shared by Now and more. The address comes from the build settings; a build without one gets a
// log line and no page opens.
void gameplay::OpenStorePage() {
  std::string address = engine().build().Setting(kStorePageSetting);
  if (address.empty()) {
    engine().log().Write(std::string("gameplay: the build has no ") + kStorePageSetting);
    return;
  }
  st::OpenUrl(engine(), address);
}
