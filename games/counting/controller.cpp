#include "games/counting/controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frame/manager_scenes.h"
#include "frame/utils.h"
#include "games/counting/counting_scene.h"
#include "level/hand.h"
#include "level/progress_bar.h"
#include "player/wallet.h"
#include "sound/manager_sound.h"

namespace Counting {

namespace {

constexpr engine::Vec2 kHandAt{0.72f, 0.3f};  // the hand's point on a field, from its lower left

// A screen point in whole pixels, for the log.
std::string Str(engine::Vec2 v) {
  return "(" + std::to_string(std::lround(v.x)) + ", " + std::to_string(std::lround(v.y)) + ")";
}

}  // namespace

engine::Transform* Controller::Train() const {
  engine::GameObject* train = raceTrain.Get();
  return train ? &train->transform() : nullptr;
}

void Controller::Start2() {
  answers.assign(answerFields.size(), 0);
  if (engine::Transform* t = Train()) trainStartPosition = t->position();
  else engine::Log::Warning("Counting: the scene gave no train; no passengers will come");
  if (trainStartPosition.x >= 0)
    engine::Log::Warning("Counting: the train starts at x = " + std::to_string(trainStartPosition.x) +
                         "; it must start left of the middle (x < 0)");
  current    = 0;
  iterations = float(lifes);
  engine::Canvas::ForceUpdateCanvases();
  NextTrain();
}

void Controller::End2() {
  // Silences the train; the last one still rolls out, but no other comes.
  ManagerSound::StopType(ManagerSound::TYPE_EFFECT, 0);
}

void Controller::Restart2() {
  engine::Log::Info("__ Restart2 stub! __");
  ManagerScenes::LoadScene(kScene);
}

void Controller::NextTrain() {
  speedup = false;
  if (trainMovementCR) StopRoutine(trainMovementCR);
  trainMovementCR = {};
  if (engine::Transform* t = Train()) t->SetPosition(trainStartPosition);
  SetInteractableAnswers(true);
  answerBlocked = false;
  DealAnswers();
  SeatPassengers();
  trainMovementCR = StartRoutine(TrainMovement());
  if (hand.Get()) placeHand();
}

void Controller::DealAnswers() {
  // Each field differs from its neighbour and from the count: that needs min(3, fields) numbers.
  // With fewer the draw would never end, so the fields may repeat instead.
  const bool canDiffer = answers.size() < 2 || maxCount >= std::min(3, int(answers.size()));
  if (!canDiffer)
    engine::Log::Warning("Counting: maxCount " + std::to_string(maxCount) + " cannot give " +
                         std::to_string(answers.size()) + " fields different numbers; some repeat");
  answer = engine::Random::Range(1, maxCount + 1);
  if (answers.empty()) return;
  answers[0] = answer;
  for (std::size_t i = 1; i < answers.size(); ++i) {
    int n = engine::Random::Range(1, maxCount + 1);
    while (canDiffer && (n == answers[i - 1] || n == answer)) n = engine::Random::Range(1, maxCount + 1);
    answers[i] = n;
  }
  Quillory::Utils::ShuffleArray(answers);
  std::string shown;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    shown += " " + std::to_string(answers[i]);
    engine::Image* field = answerFields[i].Get();
    if (!field) continue;
    const int n  = answers[i];
    field->sprite = n >= 0 && n < int(numberSprites.size()) ? numberSprites[std::size_t(n)] : nullptr;
    if (!field->sprite) engine::Log::Warning("Counting: no picture of the number " + std::to_string(n));
  }
  engine::Log::Info("Counting: " + std::to_string(answer) + " passengers, answers" + shown);
}

void Controller::SeatPassengers() {
  if (int(windowFields.size()) < maxCount || int(peopleSprites.size()) < maxCount)
    engine::Log::Warning("Counting: " + std::to_string(windowFields.size()) + " windows and " +
                         std::to_string(peopleSprites.size()) + " passengers cannot seat " +
                         std::to_string(maxCount));
  Quillory::Utils::ShuffleArray(windowFields);
  Quillory::Utils::ShuffleArray(peopleSprites);
  for (std::size_t w = 0; w < windowFields.size(); ++w) {
    engine::SpriteRenderer* window = windowFields[w].Get();
    if (!window) continue;
    const bool seated = int(w) < answer && w < peopleSprites.size();
    window->sprite    = seated ? peopleSprites[w] : nullptr;
  }
}

void Controller::placeHand() {
  Hand* h = hand.Get();
  if (!h) return;
  for (std::size_t i = 0; i < answers.size() && i < answerFields.size(); ++i) {
    engine::Image* field = answerFields[i].Get();
    if (answers[i] != answer || !field) continue;
    // The fingertip on the number's lower right, so the hand points at it without hiding it.
    const engine::Rect r  = field->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vec2 at{r.x + r.w * kHandAt.x, r.y + r.h * kHandAt.y};
    h->Pos({at.x, at.y, 0});
    engine::Log::Info("Counting: hand on field " + std::to_string(i) + " " + Str(at) + ", the hand at " +
                      Str(h->position().xy()));
    engine::Log::Info("--");
  }
  h->ClickStatic();
}

engine::Routine Controller::TrainMovement() {
  ManagerSound::PlayEffect(trainSound);
  // The train is looked up every frame: it goes with the scene, and the routine with it.
  auto step = [this](float speed) {
    engine::Transform* t = Train();
    if (!t) return false;
    engine::Vec3 p = t->position();
    p.x += speed * engine::Time::deltaTime();
    t->SetPosition(p);
    return true;
  };
  auto x = [this] { return Train() ? Train()->position().x : 0.0f; };
  while (x() < 0 && step(trainSpeed)) co_await engine::NextFrame();
  // Stands exactly in the middle, whatever the last step's length.
  if (engine::Transform* t = Train()) t->SetPosition({0, t->position().y, t->position().z});
  engine::Log::Info("Counting: the train stands");
  co_await engine::Seconds(trainWaitTime);
  engine::Log::Info("Counting: the train leaves");
  const float leaveAt = -trainStartPosition.x;
  while (x() < leaveAt && step(speedup ? 2 * trainSpeed : trainSpeed)) co_await engine::NextFrame();
  engine::Log::Info("Counting: the train has gone");
  while (!answerBlocked) co_await engine::NextFrame();
  co_await engine::Seconds(waitTimeBetweenTrains);
  if (lifes > 0 && !gameFinished) {
    trainMovementCR = {};  // this routine ends here: the next train must not stop it
    NextTrain();
  }
}

void Controller::Answer(int i) {
  if (answerBlocked) return;
  if (i < 0 || i >= int(answers.size())) {
    engine::Log::Warning("Counting: no answer field " + std::to_string(i));
    return;
  }
  SetInteractableAnswers(false);
  answerBlocked = true;
  if (Hand* h = hand.Get()) engine::GameObject::Destroy(&h->gameObject());
  hand.Reset();
  const bool right = answers[std::size_t(i)] == answer;
  SayNumber(answers[std::size_t(i)], false);
  if (right) CorrectAnswer(i);
  else WrongAnswer();
  speedup = true;
}

void Controller::CorrectAnswer(int i) {
  engine::Log::Info("Correct answer!");
  if (engine::Image* field = answerFields[std::size_t(i)].Get()) {
    if (Wallet* wallet = Wallet::instance.Get())
      wallet->ScorePoints(Quillory::Utils::UI2world(*field->gameObject().GetComponent<engine::RectTransform>()),
                          correctAnswerPoints, 0);
  }
  SayNumber(answer, true);
  AddScore(correctAnswerPoints);
  Level::Answer(true);
  current += 1;
  // Hit may end the level: the bar is filled first so the last right answer shows it full.
  if (ProgressBar* bar = progressBar.Get(); bar && iterations > 0) bar->SetAmount(current / iterations);
  Hit();
}

void Controller::WrongAnswer() {
  engine::Log::Info("Wrong answer!");
  Level::Answer(false);
}

void Controller::SayNumber(int n, bool again) {
  const Clip clip   = n >= 0 && n < int(numberSounds.size()) ? numberSounds[std::size_t(n)] : nullptr;
  const Clip spoken = ManagerSound::FindNarration(clip);  // in the player's language
  if (!spoken) {
    engine::Log::Warning("Counting: the number " + std::to_string(n) + " has no spoken clip in this language");
    return;
  }
  // The pressed number is said at once, over the instruction; the right one once more after it.
  if (again) ManagerSound::PlayNarration(spoken);
  else ManagerSound::PlaySound(spoken, false, 2, ManagerSound::FLAG_CLEAR_CHANNEL, ManagerSound::TYPE_NARRATION);
}

void Controller::SetInteractableAnswers(bool interactable) {
  for (auto& b : answerButtons)
    if (engine::Button* button = b.Get()) button->interactable = interactable;
}

}  // namespace Counting
