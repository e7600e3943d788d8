// The memory game: face-down cards on a table; two turned over that show the same picture stay
// face up, others turn back after a pause. Stages of more and more cards follow each other,
// each with its own camera framing; when the last stage is cleared the level ends.
//
// The scene gives every field (see memory_scene.cpp). A stage of n cards uses the first n of
// `cards`; n must be even and at most the number of cards. The first stage shows the tutorial
// hand two seconds after dealing; the first match removes it for good.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "level/level.h"

namespace engine {
class AudioClip;
class GameObject;
class Sprite;
}  // namespace engine

class Hand;
class ProgressBar;

namespace FindPairs {

class Card;

class Controller : public Level {
  ENGINE_COMPONENT(Controller)
 public:
  // A framing of the main camera.
  struct CameraValues {
    float        size = 5;  // orthographic size: half the visible height, world units
    engine::Vec3 position;  // the camera's world position
  };
  using Action = std::function<void()>;

  std::shared_ptr<engine::AudioClip>              cardFlipSound;  // once in the middle of every flip
  engine::Handle<ProgressBar>                     bar;            // stage progress
  engine::Handle<Hand>                            hand;           // tutorial hand of the first stage
  std::vector<int>                                levels;         // cards of each stage, in order
  std::vector<CameraValues>                       cameraValues;   // framing of each stage
  std::vector<std::shared_ptr<engine::Sprite>>    images;         // the card faces
  std::vector<engine::Handle<engine::GameObject>> cards;          // every card, in dealing order
  int   lastFliped        = -1;  // id of the first card of the attempt; -1: none
  int   lastPos           = -1;  // its position in cards; -1: none
  int   pairsFound        = 0;   // pairs matched in this stage
  int   pointsPair        = 0;   // points of one pair
  int   pointsLevel       = 0;   // extra points of the pair that clears a stage
  float waitTimeOnError   = 1;   // seconds before a wrong pair turns back
  float zoomOutTime       = 1;   // seconds of the camera move at each stage
  CameraValues finalCameraValues;  // framing at the end
  float        finalZoomOutTime = 1;

  // Deals the next stage, or ends the game after the last one.
  engine::Routine NextLevel();
  // Deals a stage of n cards: the first n/2 pictures, each on two cards placed at random.
  void CreateCards(int n);
  // A card finished its reveal: the first of an attempt, or the second, compared at once.
  void FlipCard(int id, int pos);
  // Covers the cards at positions card1 and card2 after waitTimeOnError.
  engine::Routine TurnBackOnError(int card1, int card2);
  // Moves the main camera to value over time seconds, then runs a (if given).
  engine::Routine CameraZoomOut(float time, CameraValues value, Action a);

  // The card at a position of cards, or null.
  Card* CardAt(int pos) const;

 protected:
  void Start2() override;
  void End2() override;
  void Restart2() override;

 private:
  void ShowHand(int first, int second);
};

}  // namespace FindPairs
