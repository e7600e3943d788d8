// A text label that carries its own translations and shows the one of the player's language
// when it comes to life: as soon as the player record is ready (at once when it already is,
// else in the first frame it is). It does not follow later language changes; the language
// panel reloads the scene instead. Without an entry for the language the label keeps its text.
//
// Add the engine::Text first and give the translations at creation, since with the record
// ready the lookup runs while the component is being added:
//   label->AddComponent<engine::Text>()->text = "Play";
//   label->AddComponent<AutotranslatedText>(AutotranslatedText::Table{{"br", "Play"}, {"es", "Jugar"}});
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/ui_types.h"

class AutotranslatedText : public engine::Component {
  ENGINE_COMPONENT(AutotranslatedText)
 public:
  struct Translation {
    std::string Language;  // a code of Main::Languages
    std::string Text;
  };
  using Table = std::vector<Translation>;

  Table translations;     // the first entry of the record's language wins
  bool  marked = false;   // set through UpdateText: the start-up lookup is skipped

  AutotranslatedText() = default;
  explicit AutotranslatedText(Table table) : translations(std::move(table)) {}

  // Shows the text of the record's language on the Text of this object.
  void changeText();
  // Marks the text, cancels the pending start-up lookup, then changeText.
  void UpdateText();

 protected:
  void Awake() override;

 private:
  engine::Routine WaitForRecord();

  engine::NotCopied<engine::RoutineHandle> pending_;  // the start-up lookup while it waits
};
