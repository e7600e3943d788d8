/*
 * Runs the memory game stage by stage. NextLevel deals a stage through CreateCards and moves the
 * camera; the cards then report each finished reveal to FlipCard, which pairs them up, scores, and
 * starts NextLevel again once the stage is cleared, until no stage is left and the game ends.
 * currentLevel counts the stages already dealt, so during play the current one is currentLevel -
 * 1. lastFliped and lastPos hold the first card of an attempt, or -1 between attempts.
 */
#include "games/memory/controller.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "frame/manager_scenes.h"
#include "frame/utils.h"
#include "games/memory/card.h"
#include "games/memory/memory_scene.h"
#include "level/hand.h"
#include "level/progress_bar.h"
#include "player/wallet.h"

namespace FindPairs {

// Null for a position out of range, a destroyed object or one without a Card, so callers must test
// the result.
Card* Controller::CardAt(int pos) const {
  if (pos < 0 || pos >= int(cards.size())) return nullptr;
  engine::GameObject* object = cards[std::size_t(pos)].Get();
  return object ? object->GetComponent<Card>() : nullptr;
}

void Controller::Start2() {
  // Stages deal picture ids from 0 upwards, so shuffling once here decides which pictures the
  // small stages use.
  Quillory::Utils::ShuffleArray(images);
  StartRoutine(NextLevel());
}

void Controller::End2() { StartRoutine(CameraZoomOut(finalZoomOutTime, finalCameraValues, {})); }

void Controller::Restart2() { ManagerScenes::LoadScene(kScene); }

engine::Routine Controller::NextLevel() {
  // The matched cards of the stage just cleared stay in view for a moment.
  if (currentLevel != 0) co_await engine::Seconds(1);
  if (currentLevel >= int(levels.size())) {
    if (ProgressBar* b = bar.Get()) b->SetAmount(1);
    End();
    co_return;
  }
  CreateCards(levels[std::size_t(currentLevel)]);
  if (currentLevel < int(cameraValues.size()))
    StartRoutine(CameraZoomOut(zoomOutTime, cameraValues[std::size_t(currentLevel)], {}));
  co_await engine::NextFrame();
  if (ProgressBar* b = bar.Get(); b && !cameraValues.empty())
    b->SetAmount(float(currentLevel) / float(cameraValues.size()));
  // Raised only after the deal, because CreateCards reads the old value to number the stage and to
  // recognise the first one.
  currentLevel += 1;
}

void Controller::CreateCards(int n) {
  const int count = int(cards.size());
  if (n % 2 != 0 || n > count)
    engine::Log::Warning("Memory: a stage of " + std::to_string(n) + " cards cannot be dealt in pairs from " +
                         std::to_string(count) + " cards; it cannot be cleared");
  std::vector<int> positions;
  for (int p = 0; p < std::min(n, count); ++p) {
    positions.push_back(p);
    if (engine::GameObject* object = cards[std::size_t(p)].Get()) object->SetActive(true);
  }
  // Cards beyond the stage are put out of play: 6 of 12 leaves positions 6 to 11 off. The lower
  // limit of 0 keeps a negative n from becoming an index.
  for (int p = std::max(n, 0); p < count; ++p) {
    if (Card* card = CardAt(p)) card->Hide();
    if (engine::GameObject* object = cards[std::size_t(p)].Get()) object->SetActive(false);
  }
  if (images.empty()) engine::Log::Warning("Memory: no card pictures; every pair is dealt blank");

  int  first = 0, second = 1;  // the last pair dealt
  int  id    = 0;
  // Takes a random position from those still free and removes it, so no card is dealt twice. The
  // picture is the current id's, which changes only after both cards of a pair are dealt.
  auto deal  = [&](int& into) {
    int index = engine::Random::Range(0, int(positions.size()));
    into      = positions[std::size_t(index)];
    std::shared_ptr<engine::Sprite> image = images.empty() ? nullptr : images[std::size_t(id)];
    if (Card* card = CardAt(into)) card->SetImage(id, into, std::move(image), this);
    positions.erase(positions.begin() + index);
  };
  std::ostringstream dealt;  // the deal, for a session's log: the picture id of each position
  while (!positions.empty()) {
    deal(first);
    if (!positions.empty()) deal(second);
    // With 8 pictures the ninth pair gets id 0 again, and any two of those four cards match.
    // Without pictures the id just keeps counting, so blank pairs still differ from one another.
    id = images.empty() ? id + 1 : (id + 1) % int(images.size());
  }
  for (int p = 0; p < std::min(n, count); ++p)
    if (Card* card = CardAt(p)) dealt << ' ' << card->id;
  engine::Log::Info("Memory: stage " + std::to_string(currentLevel + 1) + " dealt" + dealt.str());

  if (currentLevel == 0) ShowHand(first, second);
}

void Controller::ShowHand(int first, int second) {
  Hand* h = hand.Get();
  if (!h) return;
  h->gameObject().SetActive(false);
  engine::Handle<Controller> self(this);
  // Everything is looked up again when the action runs, since a pair found in the meantime
  // destroys the hand.
  StartRoutine(Quillory::Utils::ActionRoutine(2, [self, first, second] {
    Controller* c    = self.Get();
    Hand*       h    = c ? c->hand.Get() : nullptr;
    Card*       from = c ? c->CardAt(first) : nullptr;
    Card*       to   = c ? c->CardAt(second) : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!h || !from || !to || !camera) return;
    h->gameObject().SetActive(true);
    h->ClickTravelClick(camera->WorldToScreenPoint(from->transform().position()),
                        camera->WorldToScreenPoint(to->transform().position()));
  }));
}

void Controller::FlipCard(int id, int pos) {
  if (gameFinished) return;
  if (lastFliped == -1) {
    lastFliped = id;
    lastPos    = pos;
    return;
  }
  // Comparing ids alone is enough: a card lying face up ignores presses, so it cannot be reported
  // twice and match itself.
  if (id == lastFliped) {
    if (Hand* h = hand.Get()) engine::GameObject::Destroy(&h->gameObject());
    Card* second = CardAt(pos);
    Card* first  = CardAt(lastPos);
    if (second) second->Action();
    if (first) first->Action();
    if (Wallet* wallet = Wallet::instance.Get()) {
      if (second) wallet->ScorePoints(second->transform().position(), pointsPair, 0);
      if (first) wallet->ScorePoints(first->transform().position(), pointsPair, 0);
    }
    pairsFound += 1;
    const int stage = currentLevel - 1;
    // A stage of 6 cards is cleared at the third pair. The counter is then reset for the next
    // stage.
    if (stage >= 0 && stage < int(levels.size()) && 2 * pairsFound == levels[std::size_t(stage)]) {
      StartRoutine(NextLevel());
      AddScore(pointsPair + pointsLevel);
      pairsFound = 0;
    } else {
      AddScore(pointsPair);
    }
  } else {
    Answer(false);
    // The positions are passed by value, as lastPos is cleared below while the routine is still
    // waiting. That also lets a new attempt begin during the wait.
    StartRoutine(TurnBackOnError(lastPos, pos));
  }
  lastFliped = -1;
  lastPos    = -1;
}

// Both cards stay marked as face up until their cover flip starts, so they take no presses while
// the player looks at them.
engine::Routine Controller::TurnBackOnError(int card1, int card2) {
  co_await engine::Seconds(waitTimeOnError);
  if (Card* c = CardAt(card1)) c->startFlipBack();
  if (Card* c = CardAt(card2)) c->startFlipBack();
}

engine::Routine Controller::CameraZoomOut(float time, CameraValues value, Action a) {
  double          elapsed = 0;
  engine::Camera* start   = engine::Camera::main();
  if (!start) {
    engine::Log::Warning("Memory: no main camera to frame the stage");
    co_return;
  }
  // The camera may be destroyed between frames, so it is resolved again after each wait and the
  // zoom stops if it has gone.
  engine::Handle<engine::Camera> camera(start);
  const float        fromSize = start->orthographicSize;
  const engine::Vec3 from     = start->transform().position();
  while (elapsed < time) {
    co_await engine::NextFrame();
    engine::Camera* c = camera.Get();
    if (!c) co_return;
    // The fraction is taken before the frame's time is added: the last one stays below 1.
    float k             = float(elapsed / time);
    // Linear from the size at the start: going from 5 to 8, a fraction of 0.5 gives 6.5.
    c->orthographicSize = fromSize + (value.size - fromSize) * k;
    c->transform().SetPosition(engine::Vec3::Lerp(from, value.position, k));
    elapsed += engine::Time::deltaTime();
  }
  if (a) a();
}

}  // namespace FindPairs
