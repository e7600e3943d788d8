#include "menu/game_button.h"

#include <cmath>
#include <random>

#include "ads/manager_ads.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "frame/main.h"
#include "frame/utils.h"
#include "player/wallet.h"
#include "sound/manager_sound.h"

namespace Menu {
namespace {

// The buttons' idle phases come from their own generator: a seeded run's games then deal the
// same whatever the number of buttons on the menu.
float IdlePhase() {
  static std::minstd_rand                      generator(20261222u);
  static std::uniform_real_distribution<float> phase(0.0f, 1.0f);
  return std::floor(phase(generator) * GameButton::kIdleSteps) / GameButton::kIdleSteps;
}

}  // namespace

void GameButton::Start() {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play(kIdleState, IdlePhase());
}

void GameButton::Callback() {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (Wallet* wallet = Wallet::instance.Get(); wallet && rect) wallet->StarsExplosion(42, Quillory::Utils::UI2world(*rect));
  if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->clickButtonMenu);
  GoToGame();
}

void GameButton::GoToGame() { ManagerAds::LoadGame(level); }

}  // namespace Menu
