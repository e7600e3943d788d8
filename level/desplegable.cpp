/*
 * Runs the menu's fold-out row of option buttons, the corner button that differs inside and
 * outside a level, and the strip behind them. Start-up waits for the grid's layout, then
 * ResizeDisplay measures it and sets the folded state. From then on, taps and Level events switch
 * slots on or off and start moves: buttons fly to slots or back to the corner, and the strip
 * slides to the last active slot. Moves are started through StartMove, so StopMoves can cancel
 * them together.
 */
#include "level/desplegable.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/manager_scenes.h"
#include "frame/transition.h"
#include "frame/utils.h"
#include "layout/grid_layout_resize.h"
#include "level/level.h"
#include "level/placement.h"
#include "localization/autotranslated_text.h"
#include "localization/lenguage.h"
#include "player/manager_user.h"
#include "sound/manager_sound.h"

namespace {

using Object = Desplegable::Object;

// Missing objects are skipped, so callers need not test for them.
void SetActive(const Object& object, bool active) {
  if (object) object->SetActive(active);
}

void SetAll(const std::vector<Object>& objects, bool active) {
  for (const Object& o : objects) SetActive(o, active);
}

// A covered scene change; straight away when there is no Transition (headless tests of the menu).
// False when no change will come of it.
bool GoToScene(const std::string& scene) {
  if (Transition* t = Transition::Instance()) return t->GoToScene(scene);
  ManagerScenes::LoadScene(scene);
  return true;
}

void SetSize(engine::GameObject& object, engine::Vec2 size) {
  auto* rt = object.GetComponent<engine::RectTransform>();
  if (!rt) return;
  rt->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, size.x);
  rt->SetSizeWithCurrentAnchors(engine::Axis::Vertical, size.y);
}

}  // namespace

void Desplegable::OnAwakeCallback() {
  inGame    = false;
  collapsed = true;
  if (backgroundDisplay) {
    // Puts the strip at its rest place, from which ResizeDisplay later takes backgroundOffsetX and
    // backgroundY.
    if (auto* rt = backgroundDisplay->GetComponent<engine::RectTransform>()) rt->anchoredPosition = {0, 0};
    else engine::Log::Warning("Desplegable: the strip " + backgroundDisplay->name() + " is not a UI object");
  }

  // The menu lives for the whole run and never unsubscribes; the handle guards the calls all the same.
  engine::Handle<Desplegable> self(this);
  auto bind = [self](void (Desplegable::*handler)(Level*)) {
    return [self, handler](Level* level) {
      if (Desplegable* d = self.Get()) (d->*handler)(level);
    };
  };
  Level::OnStart.Subscribe(bind(&Desplegable::OnStartLevel));
  Level::OnEnd.Subscribe(bind(&Desplegable::OnEndLevel));
  Level::OnRestart.Subscribe(bind(&Desplegable::OnReplayLevel));
  Menu::Lenguage::OnLenguageChange.Subscribe([self](const std::string& code) {
    if (Desplegable* d = self.Get()) d->OnLanguageChange(code);
  });

  // If the record is loaded already, its event may have passed and a subscription made now would
  // miss it.
  if (ManagerUser::READY) {
    RefreshLanguageLabel();
  } else {
    ManagerUser::OnDataLoad.Subscribe([self](User& record) {
      if (Desplegable* d = self.Get()) d->OnDataLoad(record);
    });
  }

  // Each of the three paths leads to ResizeDisplay, since it also places the corner buttons and
  // hides the row.
  if (!gridLayoutResize) {
    engine::Log::Warning("Desplegable: no grid layout; the buttons keep their own size");
    ResizeDisplay();
  } else if (gridLayoutResize->finished) {
    ResizeDisplay();
  } else {
    StartRoutine(WaitForLayout());  // measuring now would read the sizes before the layout
  }
}

engine::Routine Desplegable::WaitForLayout() {
  while (gridLayoutResize && !gridLayoutResize->finished) co_await engine::NextFrame();
  // A grid destroyed during the wait ends the loop too; the sizing part is then skipped.
  ResizeDisplay();
}

void Desplegable::ResizeDisplay() {
  if (GridLayoutResize* grid = gridLayoutResize.Get()) {
    engine::GridLayoutGroup* layout = grid->layout.Get();
    if (!layout) layout = grid->gameObject().GetComponent<engine::GridLayoutGroup>();
    if (layout) {
      for (const Object& button : {optionsDisplay, returnDisplay})
        if (button) SetSize(*button, layout->cellSize);
      for (const Object& button : expandedDisplay)
        if (button) SetSize(*button, layout->cellSize);
    } else {
      engine::Log::Warning("Desplegable: the grid " + grid->gameObject().name() + " has no grid layout group");
    }
  }
  // Comes after the button sizes and before any position is read, so that the measurements below
  // see the new layout.
  if (forceLayoutPass) engine::Canvas::ForceUpdateCanvases();
  if (backgroundDisplay && optionsPos) {
    engine::Vec3 strip = Placement::WorldPosition(*backgroundDisplay);
    // Keeps the strip's distance from the corner slot, less 20. A strip at 150 and a slot at 100
    // give 30, so a last slot at 300 later puts the strip at 330.
    backgroundOffsetX  = strip.x - Placement::WorldPosition(*optionsPos).x - 20;
    backgroundY        = strip.y;
  }
  if (optionsPos) {
    engine::Vec3 corner = Placement::WorldPosition(*optionsPos);
    // Both buttons share the one corner, as only one of them is shown at a time.
    for (const Object& button : {optionsDisplay, returnDisplay})
      if (button) Placement::SetWorldPosition(*button, corner);
  }
  // A level may have started before the layout was done: keep its layout.
  Options(!inGame);
  Return(inGame);
  SetAll(expandedPos, false);
  SetAll(expandedDisplay, false);
}

void Desplegable::Show() { SetActive(groupDisplay, true); }

void Desplegable::Hide() { SetActive(groupDisplay, false); }

void Desplegable::Callback() {
  if (collapsed) Expand();
  else Collapse();
  // Must follow Expand or Collapse: both begin by stopping all moves, which would cancel the
  // slide, and both change which slots are active, which decides where it ends.
  Background();
}

void Desplegable::CallbackSound() {
  bool muted                  = ManagerSound::Mute();
  // The value returned by Mute feeds both the saved record and the icon, so the two agree.
  ManagerUser::UserInfo.Muted = muted;
  if (soundImage) soundImage->sprite = muted ? soundOff : soundOn;
  ManagerUser::DataSave();
}

void Desplegable::CallbackLenguage() { ClickLenguage.Raise(this); }
void Desplegable::CallbackPrivacy() { ClickPrivacy.Raise(this); }

void Desplegable::CallbackReturn() {
  // Leave the game as it is (its sound, its layout) unless the menu really is coming.
  if (!GoToScene("Menu")) return;
  inGame = false;
  Collapse();
  Return(false);
  Options(true);
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 1);
  ManagerSound::StopType(ManagerSound::TYPE_EFFECT, 1);
  ManagerSound::StopType(ManagerSound::TYPE_BACKGROUND, 1);
}

// The row is folded at once. Flights still under way stop, or an unfolding one would leave its
// button showing in the game layout.
void Desplegable::FoldRowAway() {
  StopMoves();
  SetAll(expandedPos, false);
  SetAll(expandedDisplay, false);
  collapsed = true;
}

void Desplegable::OnStartLevel(Level*) {
  inGame = true;
  FoldRowAway();
  Options(false);
  Return(true);
  // Registered as a move, so a later StopMoves also cancels this delayed slide. It comes after the
  // slots are switched, because the strip's end depends on them.
  StartMove(Quillory::Utils::ActionRoutine(0.1f, [this] { Background(); }));
}

void Desplegable::OnEndLevel(Level*) {
  inGame = false;
  FoldRowAway();
  Options(true);
  Return(false);
}

// A restart needs the same layout as a start, with an opened row folded away again.
void Desplegable::OnReplayLevel(Level* level) { OnStartLevel(level); }

void Desplegable::Expand() {
  StopMoves();
  engine::Vec3 start = optionsPos ? Placement::WorldPosition(*optionsPos) : engine::Vec3{};
  for (std::size_t k = 0; k < expandedDisplay.size(); ++k) {
    // With more buttons than slots, the extra ones get an empty slot: they stay at the corner and
    // are still left switched on.
    Object slot = k < expandedPos.size() ? expandedPos[k] : Object();
    // Switched on before the flight so that the layout can give the slot its place; the button
    // follows while the row settles.
    SetActive(slot, true);
    if (!expandedDisplay[k]) {
      engine::Log::Warning("Desplegable: option button " + std::to_string(k) + " is missing");
      continue;
    }
    StartMove(Fly(expandedDisplay[k], start, slot, true));
  }
  collapsed = false;
}

void Desplegable::Collapse() {
  StopMoves();
  for (std::size_t k = 0; k < expandedDisplay.size(); ++k) {
    const Object& button = expandedDisplay[k];
    if (!button) {
      engine::Log::Warning("Desplegable: option button " + std::to_string(k) + " is missing");
      continue;
    }
    // Starts from where the button is now, so folding halfway through an unfolding carries on
    // without a jump.
    StartMove(Fly(button, Placement::WorldPosition(*button), optionsPos, false));
  }
  // The slots can go at once because the flights aim at the corner. The slide that Callback starts
  // next then sees the shortened row.
  SetAll(expandedPos, false);
  collapsed = true;
}

void Desplegable::Options(bool active) {
  // Slot and button are switched together, so the strip does not make room for a button that is
  // hidden.
  SetActive(optionsPos, active);
  SetActive(optionsDisplay, active);
}

void Desplegable::Return(bool active) {
  SetActive(returnPos, active);
  SetActive(returnDisplay, active);
}

void Desplegable::Background() {
  if (!backgroundDisplay || !groupPos) return;
  StartMove(Slide());
}

// From start to the target's current position, read every frame, so the button follows a slot
// that moves; then left switched on or off.
engine::Routine Desplegable::Fly(Object button, engine::Vec3 start, Object target, bool endActive) {
  // Shown and placed before the first wait, so the button does not appear for a frame at its old
  // position.
  button->SetActive(true);
  Placement::SetWorldPosition(*button, start);
  float t = 0;
  while (t < moveDuration) {
    co_await engine::NextFrame();
    // The button may have been destroyed during the wait.
    if (!button) co_return;
    t += engine::Time::deltaTime();
    if (target) {
      // With moveDuration 0.5 and t at 0.2, p is 0.4. The clamp stops the last frame, where t can
      // pass the duration, from overshooting.
      float p = moveDuration > 0 ? std::clamp(t / moveDuration, 0.0f, 1.0f) : 1.0f;
      Placement::SetWorldPosition(*button, engine::Vec3::Lerp(start, Placement::WorldPosition(*target), p));
    }
  }
  // With a moveDuration of 0 the loop is skipped, and this line alone brings the button to its
  // target.
  if (target) Placement::SetWorldPosition(*button, Placement::WorldPosition(*target));
  button->SetActive(endActive);
}

// The strip's end: past the last visible slot by backgroundOffsetX, at the measured height.
engine::Routine Desplegable::Slide() {
  // Worked out anew each frame, because the last active slot can move or change during the slide.
  // With no active slot the strip stays at its start; its depth is kept in either case.
  auto end = [this](engine::Vec3 fallback) {
    engine::GameObject* last = groupPos ? Quillory::Utils::GetLastActive(*groupPos) : nullptr;
    if (!last) return fallback;
    engine::Vec3 p = Placement::WorldPosition(*last);
    return engine::Vec3{p.x + backgroundOffsetX, backgroundY, fallback.z};
  };
  engine::Vec3 start = Placement::WorldPosition(*backgroundDisplay);
  float        t     = 0;
  while (t < moveDuration) {
    co_await engine::NextFrame();
    if (!backgroundDisplay) co_return;
    t += engine::Time::deltaTime();
    float p = moveDuration > 0 ? std::clamp(t / moveDuration, 0.0f, 1.0f) : 1.0f;
    Placement::SetWorldPosition(*backgroundDisplay, engine::Vec3::Lerp(start, end(start), p));
  }
  if (backgroundDisplay) Placement::SetWorldPosition(*backgroundDisplay, end(start));
}

void Desplegable::StartMove(engine::Routine routine) {
  // Drops the handles of finished routines first, so the list does not grow with every tap.
  std::erase_if(moves_, [](engine::RoutineHandle h) { return !engine::Routines::IsRunning(h); });
  moves_.push_back(StartRoutine(std::move(routine)));
}

void Desplegable::StopMoves() {
  // Flights stop where they are and do not reach their final SetActive, so callers must set the
  // buttons' visibility or start new flights.
  for (engine::RoutineHandle h : moves_) StopRoutine(h);
  moves_.clear();
}

void Desplegable::OnLanguageChange(const std::string&) { RefreshLanguageLabel(); }

void Desplegable::OnDataLoad(User&) { RefreshLanguageLabel(); }

void Desplegable::RefreshLanguageLabel() {
  // A menu without a language label is accepted silently; only a label lacking its component is
  // reported.
  if (!lenguageText) return;
  auto* text = lenguageText->gameObject().GetComponent<AutotranslatedText>();
  if (!text) {
    engine::Log::Warning("Desplegable: the language label " + lenguageText->gameObject().name() +
                         " has no AutotranslatedText");
    return;
  }
  text->marked = true;
  // Ends the routines the label still has running before its text is changed again.
  text->StopAllRoutines();
  text->changeText();
}
