// A button that opens a web address behind the parental gate; by default the maker's
// privacy-policy page (the build's setting privacyPolicyUrl).
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

class UrlButton : public engine::Component {
  ENGINE_COMPONENT(UrlButton)

 public:
  std::string url;  // the address to open

  UrlButton();

  void ButtonCallback();  // the button's press: the gate opens for url

 protected:
  void Start() override;  // binds the press of its object's button, adding one when missing
};
