// The photo safari: animals pop out of hiding spots and go back after a short time. The picture
// at the top shows which animal to photograph; tapping it while it is out clicks the camera,
// puts its photo into the next album slot, picks a new target and makes the animals come and go
// faster. Other animals' taps do nothing. The level ends when the album is full.
//
// The scene gives every field (see safari_scene.cpp). Animals are named by their index in
// `animals`. Logged for scripts: "Safari: target <animal>" for each target and
// "Safari: <animal> out at spot <k>" for each appearance (the animal then stands at Spot<k>).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "games/safari/animal.h"
#include "level/level.h"

namespace engine {
class AudioClip;
class Image;
}  // namespace engine

namespace Safari {

class CameraFlash;
class Foto;
class Spot;

class Controller : public Level {
  ENGINE_COMPONENT(Controller)
 public:
  std::vector<Animal>               animals;      // every animal that can show up
  std::vector<engine::Handle<Spot>> spots;        // the hiding spots
  engine::Handle<engine::Image>     targetImage;  // shows the current target's foto
  std::vector<engine::Handle<Foto>> fotosFoto;    // the album slots, filled in order
  engine::Handle<CameraFlash>       flash;        // the camera's click and flash on a photo

  int   iterations            = 5;     // photos per game; at most the album's slots
  int   maxWrongAnimals       = 7;     // random appearances in a row before the target is forced
  float gameStartDelayTime    = 2;     // seconds before the first target, at the start
  float gameRestartDelayTime  = 2;     // the same after a restart
  float spotShowSpeed         = 3;     // a pop-out or hiding takes 1 / spotShowSpeed seconds
  float spotFreqTime          = 2.1f;  // seconds between two appearances
  float spotStartTime         = 2;     // seconds an animal stays out, from the start of its pop-out
  float spotFreqDecreaseTime  = 0.1f;  // taken from spotFreqTime at each new target
  float spotStartDecreaseTime = 0.15f; // taken from spotStartTime at each new target

  std::vector<int> animalsCaptured;     // photographed in this game
  int              currentTarget = -1;  // the animal to photograph; -1: none yet
  int              wrongAnimals  = 0;   // random appearances since the target last showed up
  float            _spotFreqTime = 0, _spotStartTime = 0;  // the starting values, for a restart
  engine::RoutineHandle routine;        // the appearances

  // A new target, or the end once the album is full.
  void Next();
  // One appearance at a free spot (none when every spot is in use).
  void ShowAnimal();
  // A tap on animal at that screen point: a photo when it is the target, else nothing.
  void ClickAnimal(int animal, engine::Vec2 screen);
  // The animal's photo into the next album slot.
  void AddFoto(int animal);
  engine::Routine AnimalsRoutine(float wait);

  const char* NameOf(int animal) const;

 protected:
  void Awake() override;
  void Start2() override;
  void Restart2() override;

 private:
  bool Captured(int animal) const;
  void ClearAlbum();
  void SayName(int animal) const;
};

}  // namespace Safari
