// The in-house advert on screen: a full-screen picture of one of the maker's other apps,
// labelled as an advert. Its close button appears after closeDelay seconds (children's stores
// want an advert closable within 5 s); the back key closes it at once. Pressing the picture
// opens the app's store page behind the parental gate.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/game_object.h"

namespace engine {
class Sprite;
}

class HouseAdOverlay : public engine::Component {
  ENGINE_COMPONENT(HouseAdOverlay)

 public:
  static constexpr float kMaxCloseDelay = 5;  // the stores' limit for children's apps

  float                                closeDelay = 2;   // real seconds before the close button shows
  engine::Handle<engine::GameObject>   closeButton;
  std::function<void()>                onClose;          // once, when the advert goes
  std::function<void()>                onClick;          // the picture was pressed

  // Builds the advert in the current scene: picture (banner or icon), title, the advert label
  // and the close button. The returned overlay runs until closed.
  static HouseAdOverlay* Create(const std::shared_ptr<engine::Sprite>& picture, const std::string& title);

  void Close();  // the close button and the back key

 protected:
  void Start() override;
  void Update() override;

 private:
  bool closed_ = false;
};
