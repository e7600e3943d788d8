// One button of the language panel: the language code it stands for and its caption.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace Menu {

class LenguageButton : public engine::Component {
  ENGINE_COMPONENT(LenguageButton)
 public:
  engine::Handle<engine::Text> text;  // the caption
  std::string                  code;  // the language code of Main::Languages

  // Stores the code and shows label as the caption.
  void SetLenguage(const std::string& code, const std::string& label);
};

}  // namespace Menu
