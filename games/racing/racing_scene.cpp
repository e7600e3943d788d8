// Builds "Racing": the world (camera, scenery, tracks, trains, finish line), the canvas with the
// face, the answers, the hand and the lose screen, the star wallet drawn over the canvas, and
// the controller with the game's values.
#include "games/racing/racing_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/ui/canvas.h"
#include "games/racing/controller.h"
#include "games/racing/scene_parts.h"
#include "level/overlay_particles.h"
#include "player/star_emitter.h"
#include "player/wallet.h"

namespace Racing {

namespace {

using engine::GameObject;

// Game values. The race is 70 units long. The rival runs it at 0.85 a second (82 s). Varrow
// cruises at 0.5 and runs 1.6 for 2 s after each right answer, so a child answering right every
// 3 s averages (2 x 1.6 + 1 x 0.5) / 3 = 1.23 a second and wins in about 57 s; one right answer
// every 6 s still just wins (0.87), and a child who stops answering falls behind at 0.5.
constexpr float kEnemySpeed          = 0.85f;
constexpr float kPlayerSpeed         = 0.5f;
constexpr float kBoostSpeed          = 1.6f;
constexpr float kBoostDuration       = 2.0f;
constexpr int   kCorrectAnswerStars  = 16;
constexpr int   kCorrectAnswerPoints = 10;
constexpr int   kCongratsGap         = 60;  // a cheer every six right answers, not every four
constexpr int   kSteamPuffs          = 6;

}  // namespace

void BuildScene(engine::Scene&) {
  // Set up switched off: the controller starts once everything is there.
  GameObject* root = GameObject::Create("RacingController");
  root->SetActive(false);
  auto* game = root->AddComponent<Controller>();

  BuildWorld(*game, CanvasSize());

  GameObject* purse = GameObject::Create("Wallet");
  GameObject* stars = GameObject::Create("Stars", purse);
  stars->SetActive(false);
  ConfigureStarBurst(*stars->AddComponent<OverlayParticleSystem>());  // drawn over the answer cards
  purse->AddComponent<Wallet>()->particlesTemplate = stars;

  auto* canvas = GameObject::Create("RacingCanvas")->AddComponent<engine::Canvas>();
  BuildPanel(*game, *canvas, *purse);

  using engine::Resources;
  for (int k = 0; k < kPairCount; ++k) {
    game->faceSprites.push_back(Art("faces/face_" + std::to_string(k)));
    game->bodySprites.push_back(Art("bodies/body_" + std::to_string(k)));
  }
  game->train               = Level::Train::Varrow;
  game->congratsGap         = kCongratsGap;
  game->backgroundSound     = Resources::LoadClip("Music/racing");
  game->instructionSound    = Resources::LoadClip("Narrations/br/instructionRacing");
  game->trainSound          = Resources::LoadClip("Sounds/racingEngine");
  game->boostSound          = Resources::LoadClip("Sounds/racingBoost");
  game->sadTrumpet          = Resources::LoadClip("Sounds/sadTrumpet");
  game->tryAgainVoice       = Resources::LoadClip("Narrations/br/racingTryAgain");
  game->enemySpeed          = kEnemySpeed;
  game->playerSpeed         = kPlayerSpeed;
  game->boostSpeed          = kBoostSpeed;
  game->boostDuration       = kBoostDuration;
  game->correctAnswerStars  = kCorrectAnswerStars;
  game->correctAnswerPoints = kCorrectAnswerPoints;
  game->steamPuffs          = kSteamPuffs;
  game->cameraDetachX       = kCameraDetachX;
  root->SetActive(true);
}

void RegisterScene() { engine::SceneManager::Register(kScene, BuildScene); }

}  // namespace Racing
