// One page of the card album: a host's eight card slots, its main card, its pictures and the
// narration heard when the page opens.
#pragma once
#include <array>
#include <memory>

#include "menu/card.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace Menu {

struct Setup {
  using Picture = std::shared_ptr<engine::Sprite>;

  std::shared_ptr<engine::AudioClip> voiceAudio;  // the page's narration
  int                                id = 0;      // 0 Varrow, 1 Pimsy, 2 Gandle
  Card                               mainCard;    // face up once all eight are collected
  Picture                            starTrain, cardBack, background, centerCard;
  std::array<Picture, 4>             symbols;
  std::array<int, 8>                 cardIds{};   // the ids of the page's cards, slot by slot
};

}  // namespace Menu
