/*
 * Runs a round of pictures: FillLeftItems queues the templates, Next decides whether to go on, In
 * takes one from the queue and LoadDraw puts a copy of it on the sheet. A finished picture comes
 * back through Next, and OutRoutine takes it away before the next one enters or the game ends.
 * Between those steps SetColors fits the buttons to a palette and SelectColor writes the choice
 * into the current Draw, where the areas read it.
 */
#include "games/colouring/controller.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/utils.h"
#include "games/colouring/area.h"
#include "games/colouring/draw.h"
#include "level/hand.h"
#include "level/placement.h"
#include "level/progress_bar.h"
#include "sound/manager_sound.h"

namespace Areas {

namespace {

// What a script needs to colour the picture: its name and the colour number of each area.
void LogPicture(engine::GameObject& picture) {
  std::vector<Area*> areas;
  picture.GetComponentsInChildren<Area>(areas, true);
  std::ostringstream line;
  line << "Colouring: picture " << picture.name() << " areas";
  for (Area* area : areas)
    if (area->paintable) line << ' ' << area->colorId + 1;
  engine::Log::Info(line.str());
}

}  // namespace

// The pointer belongs to the Draw class, not to one picture, so each copy made later reaches this
// same controller.
void Controller::Awake() { Draw::controller = this; }

void Controller::FillLeftItems(bool inStoredOrder) {
  leftItems.clear();
  if (inStoredOrder) {
    leftItems = items;
    return;
  }
  // Shuffling indices leaves items in its stored order: with three items, indices 2, 0, 1 queue
  // the third, the first and the second.
  for (int i : Quillory::Utils::ShuffledIndexArray(int(items.size()))) leftItems.push_back(items[std::size_t(i)]);
}

void Controller::Start2() {
  // In debug the round covers the whole list in stored order, so each picture can be checked once.
  if (debug) iterations = int(items.size());
  FillLeftItems(debug);
  Next(nullptr);
  ShowHand();
}

void Controller::Restart2() {
  FillLeftItems(false);
  // Must be reset before Next, which would otherwise still find the level at the limit and end the
  // new round at once.
  currentLevel = 0;
  Next(nullptr);
}

void Controller::ShowHand() {
  Hand* h = hand.Get();
  if (!h) return;
  h->gameObject().SetActive(false);
  // The hand waits until the first picture has had time to move in, because its path ends at an
  // area of that picture. Everything is looked up again after the wait, since the hand, the
  // picture or the controller may be gone by then.
  engine::Handle<Controller> self(this);
  StartRoutine(Quillory::Utils::ActionRoutine(durationAnimation, [self] {
    Controller* c      = self.Get();
    Hand*       h      = c ? c->hand.Get() : nullptr;
    Draw*       draw   = c ? c->currentDraw.Get() : nullptr;
    engine::GameObject* first = c && !c->colorsButtons.empty() ? c->colorsButtons.front().Get() : nullptr;
    if (!h || !draw || !first) return;
    h->gameObject().SetActive(true);
    h->ClickTravelClick(Placement::WorldPosition(*first), draw->GetFirstAreaPos());
  }));
}

// A null draw means the start of a round, otherwise draw is the picture just finished. With
// iterations 3 the bar is set to 0, 1/3 and 2/3 as pictures are called in, and the call after the
// third sets it to 1 and ends the game. A queue shorter than iterations ends the round early.
void Controller::Next(Draw* draw) {
  engine::Handle<Draw> finished(draw);
  if (currentLevel >= iterations || leftItems.empty()) {
    if (ProgressBar* bar = progressBar.Get()) bar->SetAmount(1);
    engine::Handle<Controller> self(this);
    StartRoutine(OutRoutine(finished, [self] {
      if (Controller* c = self.Get()) c->End();
    }));
    return;
  }
  // The check above has already returned when iterations is 0, so the division is never by zero.
  if (ProgressBar* bar = progressBar.Get()) bar->SetAmount(float(currentLevel) / float(iterations));
  if (!draw) {
    In();
  } else {
    Answer(true);
    ManagerSound::PlayEffect(draw->sound);
    engine::Handle<Controller> self(this);
    StartRoutine(OutRoutine(finished, [self] {
      if (Controller* c = self.Get()) c->In();
    }));
  }
  // Counts pictures called for, not finished. After a finished picture this runs before the
  // delayed In, since OutRoutine waits before calling back.
  currentLevel += 1;
}

// Shows the finished picture for 2 seconds, plays its exit, and destroys it only after the exit's
// duration; the callback comes last so that the next picture does not enter while the old one is
// leaving. The handle is read again after the waits because the picture may have been destroyed
// meanwhile.
engine::Routine Controller::OutRoutine(engine::Handle<Draw> draw, Callback endCallback) {
  // With no picture there is nothing to show off: a game without pictures ends on the next frame.
  if (!draw) {
    co_await engine::NextFrame();
    if (endCallback) endCallback();
    co_return;
  }
  co_await engine::Seconds(2);
  PlayAnimation(outAnimation);
  co_await engine::Seconds(durationAnimation);
  if (Draw* d = draw.Get()) engine::GameObject::Destroy(&d->gameObject());
  if (endCallback) endCallback();
}

void Controller::In() {
  if (leftItems.empty()) return;
  engine::GameObject* next = leftItems.front().Get();
  // Removed as it is used, so no queue entry comes up twice in a round.
  leftItems.erase(leftItems.begin());
  if (next) LoadDraw(*next);
  else engine::Log::Warning("Colouring: a picture template is gone");
  PlayAnimation(inAnimation);
}

// Works on a copy, so OutRoutine can destroy the picture while the template stays ready for
// another round.
void Controller::LoadDraw(engine::GameObject& drawing) {
  engine::GameObject* copy = engine::GameObject::Instantiate(drawing, itemParent.Get());
  copy->SetActive(true);  // templates are kept switched off
  currentDraw = copy->GetComponent<Draw>();
  if (!currentDraw) engine::Log::Warning("Colouring: the picture " + drawing.name() + " has no Draw");
  LogPicture(*copy);
  PlayAnimation(inAnimation);
}

void Controller::AreaPainted() {
  ManagerSound::PlayEffect(areaSound);
  // The first coloured area ends the tutorial; after that the handle is empty and only the sound
  // remains.
  if (Hand* h = hand.Get()) engine::GameObject::Destroy(&h->gameObject());
}

// The button, swatch, label and mark lists run in parallel: entry i of each stands for palette
// colour i, and each length is checked on its own. With 5 colours and 8 buttons, buttons 0 to 4
// are shown and 5 to 7 switched off.
void Controller::SetColors(const std::vector<engine::Color>& colors) {
  for (auto& mark : colorsSelection)
    if (engine::GameObject* m = mark.Get()) m->SetActive(false);
  if (Draw* draw = currentDraw.Get()) draw->selectedColor = -1;
  for (std::size_t i = 0; i < colorsButtons.size(); ++i) {
    engine::GameObject* button = colorsButtons[i].Get();
    if (!button) continue;
    if (i >= colors.size()) {
      button->SetActive(false);
      continue;
    }
    const engine::Color c = colors[i];
    if (i < colorsAreas.size())
      if (engine::Image* swatch = colorsAreas[i].Get()) swatch->color = {c.r, c.g, c.b, 1};
    if (i < textButtons.size())
      if (engine::Text* label = textButtons[i].Get()) {
        // Approximates the mean of the three channels to choose a readable label: pure blue gives
        // 0.33 and pure yellow 0.66, and values below the threshold get white text.
        const bool dark = (c.r + c.g + c.b) * 0.33f < whiteColorTextThreshold;
        label->color    = dark ? engine::Color::White() : engine::Color{0, 0, 0, 1};
      }
    button->SetActive(true);
  }
  if (colors.size() > colorsButtons.size())
    engine::Log::Warning("Colouring: " + std::to_string(colors.size()) + " colours for " +
                         std::to_string(colorsButtons.size()) + " colour buttons; the rest cannot be chosen");
}

void Controller::SelectColor(int i) {
  Draw* draw = currentDraw.Get();
  if (!draw || i < 0 || i >= int(draw->colors.size())) return;
  ManagerSound::PlayEffect(selectSound);
  engine::Log::Info("Colouring: colour " + std::to_string(i + 1) + " chosen");
  // The old mark goes off before the new one comes on, so choosing the same colour again leaves
  // its mark showing.
  const int previous = draw->selectedColor;
  if (previous >= 0 && previous < int(colorsSelection.size()))
    if (engine::GameObject* mark = colorsSelection[std::size_t(previous)].Get()) mark->SetActive(false);
  draw->selectedColor = i;
  if (i < int(colorsSelection.size()))
    if (engine::GameObject* mark = colorsSelection[std::size_t(i)].Get()) mark->SetActive(true);
}

void Controller::PlayAnimation(const std::string& state) {
  // Without an animator only the movement is lost: OutRoutine waits by time, not for the animation
  // to finish, so the round still advances.
  if (engine::Animator* a = areaAnimControl.Get()) a->Play(state);
  else engine::Log::Warning("Colouring: no animator moves the pictures");
}

}  // namespace Areas
