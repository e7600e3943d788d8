#include "menu/game_button.h"

#include "ads/manager_ads.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "frame/main.h"
#include "frame/utils.h"
#include "player/wallet.h"
#include "sound/manager_sound.h"

namespace Menu {

void GameButton::Start() {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play(kIdleState, engine::Random::Value());
}

void GameButton::Callback() {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (Wallet* wallet = Wallet::instance.Get(); wallet && rect) wallet->StarsExplosion(42, Quillory::Utils::UI2world(*rect));
  if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->clickButtonMenu);
  GoToGame();
}

void GameButton::GoToGame() { ManagerAds::LoadGame(level); }

}  // namespace Menu
