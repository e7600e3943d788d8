// The card album: one page per host, opened from the host's album button on the menu. A page
// shows the host's figure, its page picture and symbols, eight slots (collected cards face up,
// the others face down) and the main card, which turns face up once all eight are collected;
// until then the star-train picture stands beside it. Opening a page speaks its line, and the
// first time ever also the host's introduction.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "menu/setup.h"

namespace engine {
class Animator;
class AudioClip;
class Image;
}  // namespace engine

namespace Menu {

class CardButton;

class CardMenu : public engine::Component {
  ENGINE_COMPONENT(CardMenu)
 public:
  using Clip   = std::shared_ptr<engine::AudioClip>;
  using Object = engine::Handle<engine::GameObject>;

  Clip firstTimeAudioVarrow, firstTimeAudioPimsy, firstTimeAudioGandle;  // the hosts' introductions
  std::vector<Setup> setups = std::vector<Setup>(3);                    // the pages

  engine::Handle<engine::Animator> animator;
  std::string                      animationInName = "In";
  Object                           show;  // the album panel

  Object varrow, pimsy, gandle;  // the hosts' figures

  engine::Handle<engine::Image>              starTrain, background;
  engine::Handle<CardButton>                 mainCard;
  std::vector<engine::Handle<CardButton>>    cards;    // one per slot
  std::vector<engine::Handle<engine::Image>> symbols;

  // Opens the page of that id (0 Varrow, 1 Pimsy, 2 Gandle); the album buttons' press.
  void OpenMenu(int i);
  // The album's close button.
  void CloseMenu();
  // Fills the album with one page.
  void LoadSetup(const Setup& s);
};

}  // namespace Menu
