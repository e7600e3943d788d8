/*
 * Runs a race driven by a matching game: a face is shown, and the player picks the body that
 * belongs to it. NextGame deals a round, NewAnswer judges a pick, and a right one brings stars,
 * points and a burst of speed before the next deal. The first right answer also sets the rival
 * going. Update2 watches the finish line and lets the boost run out. Once EndGame sets endGame,
 * answers, boosts and frame updates do nothing.
 */
#include "games/racing/controller.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frame/manager_scenes.h"
#include "frame/utils.h"
#include "games/racing/racing_scene.h"
#include "games/racing/racing_train.h"
#include "level/hand.h"
#include "player/wallet.h"
#include "sound/manager_sound.h"
#include "sound/manager_sound_source.h"

namespace Racing {

namespace {

constexpr engine::Vec2 kHandAt{0.66f, 0.3f};  // the fingertip on an answer card, from its lower left

// Writes x and y only, as the log lines are about places on the plane.
std::string Str(engine::Vec3 v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", double(v.x), double(v.y));
  return text;
}

engine::RectTransform* RectOf(engine::Image* image) {
  return image ? image->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// Gives the trains their way to the controller through a static handle shared by all of them.
void Controller::Awake() { RacingTrain::controller = engine::Handle<Controller>(this); }

void Controller::Start2() {
  if (engine::GameObject* lose = loseScreen.Get()) lose->SetActive(false);
  correctAnswers = 0;
  // Copied before the first shuffle, so FaceNumber keeps giving a face the same number however
  // often faceSprites is reordered.
  faceOrder_     = faceSprites;
  // Too few or unequal pictures only bring a warning; NextGame copes by leaving slots empty.
  if (bodySprites.size() < answerImages.size() || faceSprites.size() < answerImages.size() ||
      bodySprites.size() != faceSprites.size())
    engine::Log::Warning("Racing: " + std::to_string(bodySprites.size()) + " bodies and " +
                         std::to_string(faceSprites.size()) + " faces cannot fill " +
                         std::to_string(answerImages.size()) + " answers; some stay empty");
  // Brings the layout up to date first, since NextGame may place the hand by a card's screen
  // rectangle.
  engine::Canvas::ForceUpdateCanvases();
  NextGame();
}

void Controller::NextGame() {
  // Body i and face i belong together, so both lists have to be reordered in the same way.
  Quillory::Utils::ShuffleArray2(bodySprites, faceSprites);
  for (std::size_t i = 0; i < answerImages.size(); ++i)
    if (engine::Image* picture = answerImages[i].Get()) picture->sprite = i < bodySprites.size() ? bodySprites[i] : nullptr;
  // Limits the pick to answers that are on show: 3 cards with 5 bodies and 5 faces give an index
  // of 0 to 2. With nothing to choose from it is -1, which the code below and PlaceHand test for.
  const int choices = int(std::min({answerImages.size(), bodySprites.size(), faceSprites.size()}));
  answerIndex       = choices > 0 ? engine::Random::Range(0, choices) : -1;
  if (engine::Image* holder = answerHolder.Get())
    holder->sprite = answerIndex >= 0 ? faceSprites[std::size_t(answerIndex)] : nullptr;
  if (answerIndex >= 0)
    engine::Log::Info("Racing: face " + std::to_string(FaceNumber(faceSprites[std::size_t(answerIndex)])) +
                      ", right answer " + std::to_string(answerIndex));
  if (hand.Get()) PlaceHand();
}

int Controller::FaceNumber(const Sprite& face) const {
  const auto at = std::find(faceOrder_.begin(), faceOrder_.end(), face);
  return at == faceOrder_.end() ? -1 : int(at - faceOrder_.begin());
}

void Controller::PlaceHand() {
  Hand*                  h    = hand.Get();
  engine::RectTransform* card = answerIndex >= 0 && answerIndex < int(answerImages.size())
                                    ? RectOf(answerImages[std::size_t(answerIndex)].Get())
                                    : nullptr;
  if (!h || !card) return;
  // The fingertip goes to a fraction of the card: a card at (100, 50), 200 wide and 100 high, puts
  // it at (232, 80).
  const engine::Rect r = card->screenRect();
  h->Pos({r.x + r.w * kHandAt.x, r.y + r.h * kHandAt.y, 0});
  h->ClickStatic();
}

void Controller::NewAnswer(int i) {
  if (endGame) return;
  if (i == answerIndex) CorrectAnswer();
  else WrongAnswer();
}

void Controller::CorrectAnswer() {
  engine::Log::Info("Correct answer");
  // The race starts here: the opening narration stops, the rival gets its speed, the engine sound
  // loops and the hint hand goes. These steps run once, guarded by firstAnswer.
  if (!firstAnswer) {
    ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
    firstAnswer = true;
    if (RacingTrain* rival = enemy.Get()) rival->speed = enemySpeed;
    trainSoundSource =
        ManagerSound::PlaySound(trainSound, true, 1, ManagerSound::FLAG_PRIORITY_LOW, ManagerSound::TYPE_EFFECT);
    if (Hand* h = hand.Get()) {
      engine::Log::Info("destroy hand");
      engine::GameObject::Destroy(&h->gameObject());
    }
    // With the handle empty, NextGame below no longer calls PlaceHand.
    hand.Reset();
  }
  Wallet* wallet = Wallet::instance.Get();
  // Has to come before NextGame, which picks a new answerIndex; afterwards the stars would burst
  // from another card.
  if (engine::RectTransform* card = RectOf(answerImages[std::size_t(answerIndex)].Get()); wallet && card)
    wallet->StarsExplosion(correctAnswerStars, Quillory::Utils::UI2world(*card));
  if (RacingTrain* train = player.Get(); wallet && train)
    wallet->ScorePoints(train->transform().position(), correctAnswerPoints, 0);
  AddScore(correctAnswerPoints);
  SpeedBoost();
  correctAnswers += 1;
  NextGame();
}

// Deals no new round, so the same face and cards stay for another try.
void Controller::WrongAnswer() {
  engine::Log::Info("Wrong answer");
  Level::Answer(false);
}

void Controller::SpeedBoost() {
  if (endGame) return;
  ManagerSound::PlayEffect(boostSound);
  // Time is added, not restarted: with a boostDuration of 2 s, an answer given with 0.5 s left
  // makes 2.5 s.
  boostTimer += boostDuration;
  if (RacingTrain* train = player.Get()) train->speed = boostSpeed;
  if (engine::ParticleSystem* steam = boostSteam.Get()) steam->Emit(steamPuffs);
}

void Controller::Update2() {
  if (endGame) return;
  DetachCamera();
  if (engine::Input::GetKeyDown(engine::Key::P)) {
    if (Hand* h = hand.Get()) engine::Log::Info("Hand: " + Str(h->position()));
    if (engine::RectTransform* card = answerIndex >= 0 && answerIndex < int(answerImages.size())
                                          ? RectOf(answerImages[std::size_t(answerIndex)].Get())
                                          : nullptr)
      engine::Log::Info("Answer: " + Str(Quillory::Utils::UI2world(*card)));
  }
  RacingTrain*        train  = player.Get();
  RacingTrain*        rival  = enemy.Get();
  engine::GameObject* finish = finishLine.Get();
  if (!train || !rival || !finish) return;
  const float line = finish->transform().position().x;
  // Varrow is asked first, so both over the line in one frame is Varrow's win.
  if (train->transform().position().x > line) {
    EndGame(true);
    return;
  }
  if (rival->transform().position().x > line) {
    EndGame(false);
    return;
  }
  if (boostTimer > 0) boostTimer -= engine::Time::deltaTime();
  // Waits for firstAnswer so that the player's train is not set going before the race has begun.
  // Zeroing the timer keeps an overshoot out of the next boost: 0.01 s left less a frame of 0.016
  // s would carry over -0.006.
  if (boostTimer <= 0 && firstAnswer) {
    train->speed = playerSpeed;
    boostTimer   = 0;
  }
}

void Controller::DetachCamera() {
  engine::Camera* camera = engine::Camera::main();
  // A camera without a parent has already been let go, so the step below happens once.
  if (!camera || !camera->gameObject().parent()) return;
  if (camera->transform().position().x > cameraDetachX) {
    camera->gameObject().SetParent(nullptr, true);
    engine::Log::Info("Racing: the camera stays at the finish");
  }
}

void Controller::EndGame(bool win) {
  // Set first, so later frames cannot end the race a second time.
  endGame = true;
  if (RacingTrain* train = player.Get()) train->speed = 0;
  if (RacingTrain* rival = enemy.Get()) rival->speed = 0;
  if (ManagerSoundSource* engineSound = trainSoundSource.Get()) ManagerSound::StopSound(engineSound);
  trainSoundSource.Reset();
  if (win) {
    engine::Log::Info("WIN!");
    End();
  } else {
    engine::Log::Info("LOSE!");
    StartRoutine(LoseScreen());
  }
}

engine::Routine Controller::LoseScreen() {
  ManagerSound::PlayEffect(sadTrumpet);
  if (engine::GameObject* lose = loseScreen.Get()) lose->SetActive(true);
  co_await engine::Seconds(tryAgainAfter);
  ManagerSound::PlayNarration(tryAgainVoice);
  // loseScreenTime counts from the trumpet, not from the voice: with 2 and 6 s the voice comes
  // after 2 and the restart 4 later.
  co_await engine::Seconds(loseScreenTime - tryAgainAfter);
  Restart2();
}

// Starts over by loading the scene again, so no field is reset by hand here.
void Controller::Restart2() {
  engine::Log::Info("__ Restart2 stub! __");
  ManagerScenes::LoadScene(kScene);
}

}  // namespace Racing
