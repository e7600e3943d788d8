/*
 * Runs a series of additions that can be solved in two ways: AddOne loads rocks one by one until
 * CheckAnswer compares the load with operation.z, or Answer takes a number directly. Both
 * successes go through SolveSum and then NextSum, which empties the wagon and sets a new sum after
 * the celebration. accumulatedDisabled holds back loading and checking while something plays;
 * sumSolved blocks answers and resets until the next sum. The delayed steps of AddOne and
 * ResetAnswer remember pressId_ and do nothing once it has changed.
 */
#include "games/sums/controller.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/main.h"
#include "frame/operations.h"
#include "frame/utils.h"
#include "games/sums/number.h"
#include "games/sums/visual_number.h"
#include "level/hand.h"
#include "level/progress_bar.h"
#include "sound/manager_sound.h"

namespace Sums {

namespace {

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}

// With n at 3, indexes 0 to 2 are on and the rest off, so a smaller n also takes objects away. An
// n above the list's size shows all there are; an empty handle still uses up its place.
void ShowFirst(const std::vector<Controller::Object>& objects, int n) {
  for (std::size_t k = 0; k < objects.size(); ++k)
    if (engine::GameObject* o = objects[k].Get()) o->SetActive(int(k) < n);
}

}  // namespace

void Controller::Start2() {
  Number::controller = this;
  if (VisualNumber* v = x_Visual.Get()) xDots = v->GetDots();
  if (VisualNumber* v = y_Visual.Get()) yDots = v->GetDots();
  if (int(rocks.size()) < maxSumValue)
    engine::Log::Warning("Sums: " + std::to_string(rocks.size()) + " rocks for a wagon of " +
                         std::to_string(maxSumValue) + "; the last loads stay unseen");
  // Clips are looked up by the number itself and 0 takes the first place, hence one more than the
  // maximum.
  if (int(numbers.size()) < maxSumValue + 1)
    engine::Log::Warning("Sums: " + std::to_string(numbers.size()) + " spoken numbers; counting to " +
                         std::to_string(maxSumValue) + " needs " + std::to_string(maxSumValue + 1));

  accumulatedAnswer   = 0;
  accumulatedDisabled = false;
  sumSolved           = false;
  lifes               = iterations;
  currentLevel        = 0;
  GenerateSum();

  if (Hand* h = hand.Get()) {
    if (engine::RectTransform* canon = canonTransform.Get()) {
      h->Pos(engine::Vec3(canon->screenCenter()));
    }
    h->ClickStatic();
  }
}

void Controller::Restart2() {
  accumulatedAnswer = 0;
  lifes             = iterations;
  if (ProgressBar* b = bar.Get()) b->SetAmount(0);
  accumulatedDisabled = false;
  sumSolved           = false;
  currentLevel        = 0;
  // Delayed steps of a press or reset from the old game become stale here, so they cannot show
  // rocks or free the canon in the new one.
  ++pressId_;
  ShowRocks(0);
  GenerateSum();
}

// The counter's text is written from accumulatedAnswer, so callers set that to 0 first.
void Controller::GenerateSum() {
  operation = Quillory::Operations::Addition(minSumValue, maxSumValue);
  SetText(x_Text, std::to_string(operation.x));
  SetText(y_Text, std::to_string(operation.y));
  SetText(z_Text, "");
  SetText(accumulatedT, std::to_string(accumulatedAnswer));
  // Each row on its own: a row shorter than the addend shows what it has.
  ShowFirst(xDots, operation.x);
  ShowFirst(yDots, operation.y);
  engine::Log::Info("Sums: " + std::to_string(operation.x) + " + " + std::to_string(operation.y) + " = " +
                    std::to_string(operation.z));
}

void Controller::AddOne() {
  if (accumulatedDisabled || gameFinished) return;
  // A full wagon refuses the rock before anything is blocked, so the load can still be checked or
  // reset.
  if (accumulatedAnswer >= maxSumValue) {
    if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->wrongAnswer);
    return;
  }
  accumulatedDisabled = true;
  // The count rises at the press, but the rock shows when it lands: going from 2 to 3, the label
  // reads 3 while the rock at index 2 is still hidden.
  accumulatedAnswer += 1;

  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
  Say(accumulatedAnswer);
  ManagerSound::PlayEffect(canonSound);

  if (currentLevel == 0 && hand.Get()) {
    // During the first sum the hand points to the next step: with a result of 5, the fifth rock
    // sends it to the check and the sixth to the reset.
    if (accumulatedAnswer == operation.z) ShowHandAt(checkTransform);
    else if (accumulatedAnswer > operation.z) ShowHandAt(resetTransform);
  }
  SetText(accumulatedT, std::to_string(accumulatedAnswer));
  if (engine::Animator* a = canonAnimControl.Get()) a->Play(canonAddAnimation);

  // A reset or a solved sum while the rock flies makes this press stale: it lands nothing and
  // leaves the canon to whoever blocked it since.
  const int press = ++pressId_;
  engine::Handle<Controller> self(this);
  StartRoutine(Quillory::Utils::ActionRoutine(canonAddDuration, [self, press] {
    Controller* c = self.Get();
    if (!c || c->pressId_ != press) return;
    if (c->accumulatedAnswer > 0) {
      ShowFirst(c->rocks, c->accumulatedAnswer);
      ManagerSound::PlayEffect(c->rockLandSound);
      if (engine::Animator* a = c->trainAnimControl.Get()) a->SetTrigger(c->trainAddTrigger);
    }
    c->StartRoutine(Quillory::Utils::ActionRoutine(c->trainAddDuration, [self, press] {
      Controller* c = self.Get();
      if (c && c->pressId_ == press) c->accumulatedDisabled = false;
    }));
  }));
}

void Controller::CheckAnswer() {
  if (accumulatedDisabled || sumSolved || gameFinished) return;
  if (accumulatedAnswer != operation.z) {
    // Named through Level because false would also convert to int and fit Answer(int) as the
    // number 0. The load stays, so the player can add to it or reset it.
    Level::Answer(false);
    return;
  }
  SetText(z_Text, std::to_string(operation.z));
  SolveSum();
  if (engine::Animator* a = trainAnimControl.Get()) a->Play(trainGoodAnimation);
  ManagerSound::PlayEffect(trainGoodSound);
  ShowRocks(accumulatedAnswer);
  NextSum(trainGoodDuration);
}

// Works while a rock still flies, as the new pressId_ cancels its landing. The count drops to 0 at
// once, so a second reset during the animation returns early.
void Controller::ResetAnswer() {
  // Not while a solved sum is celebrated: its load is what the success shows.
  if (accumulatedAnswer == 0 || sumSolved || gameFinished) return;
  accumulatedDisabled = true;
  if (engine::Animator* a = trainAnimControl.Get()) a->Play(trainResetAnimation);
  ManagerSound::PlayEffect(trainResetSound);
  const int press = ++pressId_;
  engine::Handle<Controller> self(this);
  StartRoutine(Quillory::Utils::ActionRoutine(trainResetDuration, [self, press] {
    Controller* c = self.Get();
    if (!c || c->pressId_ != press) return;
    c->ShowRocks(0);  // the animation took them out of view; they are gone
    c->accumulatedDisabled = false;
  }));
  accumulatedAnswer = 0;
  SetText(accumulatedT, "0");
  if (currentLevel == 0 && hand.Get()) ShowHandAt(canonTransform);
}

void Controller::Answer(int i) {
  if (sumSolved || gameFinished) return;
  if (i != operation.z) {
    Level::Answer(false);
    return;
  }
  SetText(z_Text, std::to_string(i));
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
  Say(i);
  AddScore(1);
  SolveSum();
  // Whatever was loaded goes with the celebration; a rock still flying lands nothing.
  ++pressId_;
  // The count already includes a rock in flight, so that rock appears in the wagon here.
  ShowRocks(accumulatedAnswer);
  if (engine::Animator* a = trainAnimControl.Get()) a->Play(trainGoodAnimation);
  ManagerSound::PlayEffect(trainGoodSound);
  NextSum(numberGoodDuration);
}

void Controller::SolveSum() {
  sumSolved           = true;
  accumulatedDisabled = true;
  currentLevel += 1;
  // With iterations at 5, the second solved sum gives 2 / 5 = 0.4; without the casts the integer
  // division would give 0.
  if (ProgressBar* b = bar.Get()) b->SetAmount(float(currentLevel) / float(iterations));
  Level::Answer(true);
  Hit();
  // The hand serves the first sum only. Restart2 makes no new one, so code that uses the hand
  // checks its handle first.
  if (currentLevel == 1)
    if (Hand* h = hand.Get()) engine::GameObject::Destroy(&h->gameObject());
}

void Controller::NextSum(float after) {
  engine::Handle<Controller> self(this);
  StartRoutine(Quillory::Utils::ActionRoutine(after, [self] {
    Controller* c = self.Get();
    if (!c) return;
    c->accumulatedDisabled = false;
    c->sumSolved           = false;
    c->accumulatedAnswer   = 0;
    c->ShowRocks(0);
    c->GenerateSum();
  }));
}

void Controller::ShowRocks(int n) { ShowFirst(rocks, n); }

void Controller::ShowHandAt(const engine::Handle<engine::RectTransform>& target) {
  Hand*                  h  = hand.Get();
  engine::RectTransform* to = target.Get();
  if (!h || !to) return;
  // The tapping loop stops whatever step runs when it starts again: end it first, and start it
  // again where the hand arrives.
  h->Stop();
  // Solving the first sum can destroy the hand on its way, so the callback keeps a handle instead
  // of the pointer.
  h->TravelTo(engine::Vec3(to->screenCenter()), kHandTravel, [hand = engine::Handle<Hand>(h)] {
    if (Hand* arrived = hand.Get()) arrived->ClickStatic();
  });
}

void Controller::Say(int n) {
  if (n < 0 || n >= int(numbers.size()) || !numbers[std::size_t(n)]) {
    engine::Log::Warning("Sums: no spoken number " + std::to_string(n));
    return;
  }
  ManagerSound::PlayNarration(numbers[std::size_t(n)]);
}

}  // namespace Sums
