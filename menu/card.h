// One collectible card: its number (its place in the menu's rewardCards and the value kept in
// the player record's Items), the game that awards it, its picture and the sound it makes when
// pressed in the album once collected.
#pragma once
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace Menu {

struct Card {
  int                                id = 0;
  std::string                        level;  // the awarding game's scene
  std::shared_ptr<engine::Sprite>    image;
  std::shared_ptr<engine::AudioClip> sound;
};

}  // namespace Menu
