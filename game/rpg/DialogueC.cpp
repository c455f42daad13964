/*
 * Drives a talk as a small state machine. The trigger volume sets enter, and the key or a button
 * calls NextPage, which finishes the page being typed, opens the next one or ends the talk.
 * AnimateText loads a page into wordComplete, and Update then moves it into str bit by bit through
 * TypeOneStep while begin is set. OnGUI draws only str, so it needs no knowledge of the typing.
 */
#include "game/rpg/DialogueC.h"

#include <algorithm>

#include "game/rpg/TalkArea.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"

namespace {

// Bytes of the UTF-8 character that starts with `lead`, so that a letter such as "é" is typed
// whole and never shows half-written.
size_t CharacterLength(unsigned char lead) {
  // The high bits of the lead byte give the length: "é" starts with 0xC3, and 0xC3 & 0xE0 is 0xC0,
  // so 2 bytes.
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // ASCII, and also a byte that is no valid lead, counts as one, so the typing always moves
  // forward.
  return 1;
}

}  // namespace

void DialogueC::Describe(st::Fields<DialogueC>& f) {
  f.Field("message", &DialogueC::message)
      .Field("button", &DialogueC::button)
      .Field("textWindow", &DialogueC::textWindow)
      .Field("enter", &DialogueC::enter)
      .Field("showGui", &DialogueC::showGui)
      .Field("s", &DialogueC::s)
      .Field("player", &DialogueC::player)
      .Field("talkFinish", &DialogueC::talkFinish)
      .Field("sendMessageWhenDone", &DialogueC::sendMessageWhenDone)
      .Field("textStyle", &DialogueC::textStyle)
      .Field("str", &DialogueC::str)
      .Field("line", &DialogueC::line)
      .Field("wait", &DialogueC::wait)
      .Field("delay", &DialogueC::delay)
      .Field("begin", &DialogueC::begin)
      .Field("i", &DialogueC::i)
      .Field("wordComplete", &DialogueC::wordComplete)
      .Field("freezeTime", &DialogueC::freezeTime)
      .Field("skin", &DialogueC::skin)
      .Operation("NextPage", &DialogueC::NextPage)
      .Operation("CloseTalk", &DialogueC::CloseTalk);
}

void DialogueC::OnTriggerEnter(st::Collider& other) {
  if (!talkarea::IsPlayerBody(other)) return;
  // Each visit starts again from the first page.
  s = 0;
  talkFinish = false;
  player = &other.object();
  enter = true;
}

void DialogueC::OnTriggerExit(st::Collider& other) {
  if (!talkarea::IsPlayerBody(other)) return;
  s = 0;
  enter = false;
  showGui = false;
  // The page being typed stops too, or the first press after coming back would only finish a
  // page nobody sees.
  begin = false;
  engine().SetTimeScale(1);
  engine().input().SetCursorLocked(false);
}

void DialogueC::Update() {
  // An open box may have frozen the game itself, so showGui lets the key through at time scale 0.
  if (enter && (showGui || engine().timeScale() != 0) && talkarea::TakeTalkKey(engine()))
    NextPage();
  if (begin) TypeOneStep();
}

// With two pages, s goes 1, 2 and then 3, which is past the end: the talk closes and s returns to
// 0. A press while a page is still typing only completes it and leaves s as it is.
void DialogueC::NextPage() {
  if (!enter) return;
  if (begin) {
    str = wordComplete;
    begin = false;
    return;
  }
  // A talk starts only while the game runs, never over another paused screen.
  if (!showGui && engine().timeScale() == 0) return;
  ++s;
  if (s <= PageCount()) {
    if (freezeTime) engine().SetTimeScale(0);
    talkFinish = false;
    engine().input().SetCursorLocked(false);
    showGui = true;
    const TextDialogue& page = message[static_cast<size_t>(s - 1)];
    AnimateText(page.textLine1, page.textLine2, page.textLine3, page.textLine4);
    return;
  }
  talkFinish = true;
  showGui = false;
  engine().SetTimeScale(1);
  engine().input().SetCursorLocked(false);
  s = 0;
  // Sent last, after the time scale and the page are reset, so that whatever the receiver sets,
  // such as a new pause, is not undone here.
  if (!sendMessageWhenDone.empty()) object().SendMessage(sendMessageWhenDone, {}, true);
}

void DialogueC::AnimateText(const std::string& strComplete, const std::string& strComplete2,
                            const std::string& strComplete3, const std::string& strComplete4) {
  begin = false;
  i = 0;
  for (std::string& shown : str) shown.clear();
  line = 0;
  wordComplete = {strComplete, strComplete2, strComplete3, strComplete4};
  // Set only once the texts and both positions are in place, as it is what makes Update type.
  begin = true;
}

void DialogueC::TypeOneStep() {
  // Each call either waits or types. With a delay of 0.05 and frames of 0.02 s, three calls bring
  // wait to 0.06 and the fourth types a character.
  if (wait < delay) {
    wait += engine().time().unscaledDeltaTime;
    return;
  }
  // line and i are public, described fields, so they are brought into range before they index
  // anything.
  line = std::clamp(line, 0, kLines - 1);
  const std::string& whole = wordComplete[static_cast<size_t>(line)];
  const size_t length = whole.size();
  if (i < 0) i = 0;
  const size_t at = static_cast<size_t>(i);
  if (at < length) {
    // The limit keeps i within the line when the text ends in the middle of a character.
    const size_t bytes = std::min(CharacterLength(static_cast<unsigned char>(whole[at])), length - at);
    str[static_cast<size_t>(line)].append(whole, at, bytes);
    i += static_cast<int32_t>(bytes);
  }
  wait = 0;
  // An empty line costs one step and is skipped.
  if (static_cast<size_t>(i) >= length && line >= kLines - 1) {
    // The last line is complete: typing stops, and the next NextPage moves on instead of finishing
    // the page.
    begin = false;
  } else if (static_cast<size_t>(i) >= length) {
    i = 0;
    ++line;
  }
}

void DialogueC::CloseTalk() {
  showGui = false;
  begin = false;
  engine().SetTimeScale(1);
  engine().input().SetCursorLocked(false);
  // The next press starts from the first page; talkFinish stays untouched and no message is sent.
  s = 0;
}

void DialogueC::OnGUI() {
  if (!player) return;
  st::Gui& gui = engine().gui();
  gui.skin = &skin;
  const float w = static_cast<float>(gui.screenWidth() / 2);
  const float h = static_cast<float>(gui.screenHeight());
  if (enter && !showGui &&
      talkarea::PromptButton(engine(), {w - 130, h - 180, 260, 80}, button.get()))
    NextPage();
  // The second test keeps the box from being drawn when the page list has become shorter than s.
  if (!showGui || s > PageCount()) return;
  gui.DrawTexture({w - 308, h - 255, 615, 220}, textWindow.get());
  for (int k = 0; k < kLines; ++k)
    gui.Label({w - 263, h - 220 + 30.0f * k, 500, 200}, str[static_cast<size_t>(k)], textStyle);
  if (gui.Button({w + 150, h - 100, 140, 60}, "Next")) NextPage();
}
