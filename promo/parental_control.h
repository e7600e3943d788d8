// The parental gate: a panel scene ("ParentalControl") opened on top of the current one that
// asks for the product of two numbers from 4 to 9 and runs the protected action only when the
// answer typed on its keypad is right. Every link out of the game goes through it.
//
// A caller sets GoodAction and loads the scene additively merged into the current one; Open
// and OpenLink do both.
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

class ParentalControl : public engine::Component {
  ENGINE_COMPONENT(ParentalControl)

 public:
  static constexpr const char* SceneName = "ParentalControl";

  engine::Handle<engine::Text> display;  // shows the question and the digits typed so far
  std::string operationText;             // the question, "7 x 4 = "
  std::string resultText;                // the digits typed so far, at most 3
  int         result = 0;                // the expected answer

  static inline std::function<void()> GoodAction;  // run on a right answer; set before opening

  void CallbackNumber(int value);  // a digit key: appends the digit (a fourth is ignored)
  void CallbackUndo();             // the erase key: clears every typed digit
  void CallbackCheck();            // the confirm key: runs GoodAction on a right answer, then closes
  void CallbackClose();            // the close key: the gate goes, the scene under it stays

  // Sets GoodAction and opens the gate. While a gate is open or opening, a second request is
  // ignored (with a log line), so a double tap never stacks two gates.
  static void Open(std::function<void()> action);
  // Opens the gate for a web address: a right answer opens it in the device's browser or store.
  static void OpenLink(const std::string& url);
  static ParentalControl* instance();  // the open gate, or null

 protected:
  void Awake() override;  // draws the question
  void OnDestroy() override;

 private:
  void Show();
  bool closed_ = false;  // closing: the keys no longer act
};
