// DialogueC: a talking point (a sign, a villager). While the player stands in its trigger volume
// a talk button shows; the button or "e" opens a text box low on the screen with a list of pages
// of four lines, each typed out one character at a time, on real time so that it types while
// the game is frozen. The box freezes the game while open unless freezeTime is off, and when the
// last page is closed it can send a message to its own object, for another component there to
// act on (open a shop, give an item, count a quest).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rpg/TextDialogue.h"
#include "host/gui/GuiSkin.h"
#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

namespace st {
class Collider;
}

class DialogueC : public st::Component {
 public:
  ST_COMPONENT(DialogueC)
  static void Describe(st::Fields<DialogueC>& f);

  static constexpr int kLines = 4;

  std::vector<TextDialogue> message = std::vector<TextDialogue>(1);  // the pages, in order
  st::Asset<st::Texture> button;      // the talk button's picture
  st::Asset<st::Texture> textWindow;  // behind the text box
  bool enter = false;                 // the player is in the volume
  bool showGui = false;               // the text box is open
  int32_t s = 0;                      // the page shown, from 1; 0 for none yet
  st::Ref<st::SceneObject> player;    // who entered last
  bool talkFinish = false;            // the last page was closed
  std::string sendMessageWhenDone;    // sent to this object when the talk ends; none when ""
  st::GuiStyle textStyle;             // the four lines
  std::array<std::string, kLines> str;           // what each line shows so far
  int32_t line = 0;                               // the line being typed
  float wait = 0;                                 // real seconds since the last character
  float delay = 0.05f;                            // real seconds between two characters
  bool begin = false;                             // a page is being typed
  int32_t i = 0;                                  // the next character of the line (a byte)
  std::array<std::string, kLines> wordComplete;  // the whole of each line of the page
  bool freezeTime = true;                         // an open page freezes the game
  st::GuiSkin skin;                               // the look of the "Next" button

  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(st::Collider& other) override;
  void OnTriggerExit(st::Collider& other) override;

  // Shows the rest of a page being typed, else the next page, else ends the talk.
  void NextPage();
  void AnimateText(const std::string& strComplete, const std::string& strComplete2,
                   const std::string& strComplete3, const std::string& strComplete4);
  // Closes the box without finishing the talk.
  void CloseTalk();

 private:
  void TypeOneStep();
  int PageCount() const { return static_cast<int>(message.size()); }
};
