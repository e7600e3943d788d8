// "TestLevel": a headless scene whose controller is a level that records its hooks, so tests
// drive a level through real frames. Beside it the scene carries a drop-down menu at its top
// level, kept across loads as in the game's first scene, and an empty "Menu" scene is
// registered for the way back.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "level/level.h"

namespace TestLevel {

// Field values the scene gives its controller before it starts.
struct Setup {
  bool  gameTimeMode = false;
  float gameTime     = 60;
  int   lifes        = 0;
  int   congratsGap  = 40;
  int   score        = 0;  // Start clears these three
  int   currentGap   = 0;
  int   currentLevel = 0;
  bool  desplegable  = true;   // put a drop-down menu in the scene
  bool  camera       = false;  // a main camera "Main Camera", 3.75 units up and down
  engine::Vec2 cameraAt{0, 0};             // its x and y
  std::string  backdrop = "";              // a picture the view's height behind the game (with the camera)
  Level::Train train    = Level::Train::Varrow;
  bool         congrats = true;
  std::shared_ptr<engine::AudioClip> music{};        // the level's music and spoken instruction, as a
  std::shared_ptr<engine::AudioClip> instruction{};  // real game has them; none logs a missing clip
};

// Hook calls and level events in the order they happened, as "Start2", "OnScore", ...
std::vector<std::string>& Journal();

class Controller : public Level {
  ENGINE_COMPONENT(Controller)

 public:
  int   start2 = 0, update2 = 0, end2 = 0, restart2 = 0;  // calls of each hook
  float gameTimeInUpdate2 = 0;                            // gameTime seen by the last Update2
  std::function<void(Controller&)> onUpdate2;             // the game's play for one frame

 protected:
  void Start2() override;
  void Update2() override;
  void End2() override;
  void Restart2() override;
};

// Registers the scene under name (its controller on the top-level object "Controller", with a
// child "Body", beside the camera when asked for) and an empty "Menu". Call after the
// application has started: each run forgets registrations.
void Register(const Setup& setup = {}, const std::string& name = "TestLevel");

// The controller in the named loaded scene, or null.
Controller* Find(const std::string& scene = "TestLevel");

}  // namespace TestLevel
