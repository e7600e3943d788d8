// The main menu's controller. Each time the menu opens it stops the narration, starts its music,
// speaks its welcome the first time a player record ever opens it, awards the card a finished
// game has earned (or asks the ad manager for its menu offers at once), shows the drop-down menu
// and the ticket count. The back key closes the topmost thing over the menu (the parental gate,
// the language panel, the grown-ups' corner, the card award, the album, the banner, the more-apps panel) and quits the
// application only from the bare menu; during a scene change it does nothing.
//
// The award request is set by Main when a game is finished for the first or second time; the
// menu consumes it when it next starts. The award shows the card flying in with stars, then
// hiding towards the album button of the game's host (the animator's "hideAnimation" integer:
// 0 Varrow, 1 Gandle, 2 Pimsy).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "level/level.h"
#include "menu/card.h"
#include "player/user.h"

namespace engine {
class Animator;
class AudioClip;
class Image;
class Text;
}  // namespace engine

class MoreAppsButton;

namespace Menu {

class CardMenu;

class Controller : public engine::Component {
  ENGINE_COMPONENT(Controller)
 public:
  static constexpr float kMenuOffersDelay = 4.2f;  // real seconds from an award to the menu offers
  static constexpr int   kStars           = 42;    // stars of every menu burst

  static inline bool                  hasToGiveCard = false;  // a card is due at the next menu start
  static inline Score                 score;                  // the finished game's score entry
  static inline engine::Handle<Level> lastLevel;              // the finished level
  static inline engine::Handle<Controller> instance;          // the menu controller that started last

  std::shared_ptr<engine::AudioClip> BackgroundClip;  // the menu's music
  std::shared_ptr<engine::AudioClip> LocutionClip;    // the first-visit welcome
  engine::Handle<engine::Text>       moneyText;       // the ticket count

  std::vector<Card>                  rewardCards;     // every card, in id order (id = position)
  engine::Handle<engine::GameObject> rewardObject;    // the award display, switched off between awards
  engine::Handle<engine::Image>      rewardImage;     // the card shown by the award
  engine::Handle<engine::Animator>   animator;        // the award's; its object's child 1 is the card
  std::string                        rewardAnimShow          = "Show";
  float                              rewardAniamtionDuration = 2.1f;  // real seconds the award shows
  engine::Handle<CardMenu>           album;                           // the album pages
  engine::Handle<MoreAppsButton>     moreApps;                        // the more-apps panel and banner

  // Shows the player's ticket count.
  void UpdateTickets();
  // The painting and jigsaw buttons: stars under the pointer, the click, the game.
  void PaintCallback();
  void PuzzleCallback();

  // Awards the first card of the finished game not yet collected, clears the request and asks
  // for the menu offers kMenuOffersDelay later.
  void GiveCard();
  void GiveCardAnimation(const Card& card);
  // Sends the card towards the finished game's host.
  void HideCardAnimation();
  // 0 Varrow, 1 Gandle, 2 Pimsy: the award animator's "hideAnimation" values.
  static int HideAnimationOf(Level::Train train);

 protected:
  void Start() override;
  void Update() override;

 private:
  void DirectGame(const std::string& scene);
  // Closes what lies over the bare menu, the topmost first; false when nothing did.
  bool CloseTopOverlay();
};

}  // namespace Menu
