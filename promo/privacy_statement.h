// The privacy statement, shown inside the game behind the parental gate, in the player's
// language: what the game keeps on the device and where, and that nothing leaves it unless the
// build switches adverts or the other-apps catalogue on. It needs no network. When the build
// names a privacy page (the setting privacyPolicyUrl), a link button opens it; otherwise there
// is none.
//
// A panel scene ("Privacy") merged into the current one, so it goes with it; its close button
// takes it away.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class PrivacyStatement : public engine::Component {
  ENGINE_COMPONENT(PrivacyStatement)

 public:
  static constexpr const char* SceneName = "Privacy";

  std::string                        url;         // the privacy page; empty: no link
  engine::Handle<engine::GameObject> linkObject;  // the link button, hidden without url

  PrivacyStatement();

  void CallbackLink();   // opens url (the gate was passed to get here)
  void CallbackClose();  // the panel goes; the scene under it stays

  static PrivacyStatement* instance();  // the open statement, or null

 protected:
  void Awake() override;
};

void RegisterPrivacyScene();
