/*
 * Runs the washing level as a chain of timed stages. Start2 puts the scene back to its unwashed
 * look and calls Next, which opens the stage numbered currentLevel, closes the one before it and
 * then counts up, so the stage in play is currentLevel - 1. Drag movements reach the CallbackArea
 * methods; these spend the stage's time through Rub and call Next when it reports the stage done.
 * The cloth's callback also schedules the level's end.
 */
#include "games/washing/controller.h"

#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frame/manager_palette.h"
#include "frame/utils.h"
#include "games/washing/drag_area.h"
#include "games/washing/tool.h"
#include "level/placement.h"
#include "sound/manager_sound.h"
#include "sound/manager_sound_source.h"

namespace Washing {

namespace {

// A stage finishes once this little time is left: the frame that brings the rubbed time to
// dragDuration - 0.05 s ends it. The margin absorbs the rounding of many float subtractions.
constexpr float kDoneAt   = 0.05f;
// Added to kDoneAt when Rub compares. With 4 s and steps of 1/60 s, 237 steps leave 0.05 s on
// paper; a float sum of 0.05001 must still count as done on that step.
constexpr float kRounding = 1e-4f;
constexpr float kFadeFrom = 5;  // a layer's alpha is the time left over this

// Null for an index outside the list as well as for an empty handle, so a stage array shorter than
// goAreas only loses that stage's extras.
template <typename T>
T* At(const std::vector<engine::Handle<T>>& list, int i) {
  return i >= 0 && i < int(list.size()) ? list[std::size_t(i)].Get() : nullptr;
}

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetOpaque(const engine::Handle<engine::Image>& image) {
  if (engine::Image* i = image.Get()) i->color = engine::Color::White();
}

}  // namespace

// A restart can come in the middle of a stage, so the objects of all stages are switched off here,
// not just the current one's.
void Controller::Start2() {
  SetOpaque(dirtImage);
  SetOpaque(stainsImage);
  SetOpaque(mateImage);
  for (auto& area : goAreas) Show(area.Get(), false);
  for (auto& effect : goParticles) Show(effect.Get(), false);
  for (auto& tool : transformTools) Show(tool ? &tool->gameObject() : nullptr, false);
  for (auto& effect : toolParticles) Show(effect.Get(), false);
  for (auto& tool : tools)
    if (Tool* t = tool.Get()) t->Reset();
  Show(shine.Get(), false);
  StopWorking();
  currentTransformTool.Reset();
  currentParticleTool.Reset();
  if (goAreas.empty()) engine::Log::Warning("Washing: no stage areas; the train cannot be washed");
  Next();
}

// The routines must stop first: a pending end would otherwise finish the new play-through.
void Controller::Restart2() {
  StopAllRoutines();  // an end still pending from the last play-through
  Start2();
}

// With six areas, the call after the last stage has k = 6: the opening half is skipped, stage 5 is
// closed and currentLevel becomes 7, which ToolPressed then rejects as out of range.
void Controller::Next() {
  // Must happen before currentParticleTool is pointed at the next stage's effect, or the old one
  // would stay visible.
  Show(currentParticleTool.Get(), false);
  StopWorking();
  const int k = currentLevel;
  if (k < int(goAreas.size())) {
    dragAcc = dragDuration;
    engine::GameObject* area = At(goAreas, k);
    Show(area, true);
    if (Tool* tool = At(tools, k)) tool->Select();
    currentTransformTool = At(transformTools, k);
    if (engine::RectTransform* rt = currentTransformTool.Get()) {
      rt->gameObject().SetActive(true);
      rt->anchoredPosition = {0, 0};
    }
    currentParticleTool = At(toolParticles, k);
    StartRoutine(Sound(k));
    if (engine::Animator* hand = handAnimControl.Get()) {
      if (area) Placement::SetWorldPosition(hand->gameObject(), Placement::WorldPosition(*area));
      hand->Play(animationHandFrotar);
    }
    Show(At(goParticles, k), true);
    LogStage(k);
  }
  // Closing comes after opening, so neighbouring stages must not share an area, tool picture or
  // train effect: it would be switched off again here. Stages further apart may share them.
  if (k > 0) {
    Show(At(goAreas, k - 1), false);
    if (Tool* tool = At(tools, k - 1)) tool->Unselect();
    if (engine::RectTransform* rt = At(transformTools, k - 1)) rt->gameObject().SetActive(false);
    Show(At(goParticles, k - 1), false);
  }
  currentLevel = k + 1;
}

engine::Routine Controller::Sound(int i) {
  co_await engine::NextFrame();
  if (i >= 0 && i < int(audiosActions.size()) && audiosActions[std::size_t(i)])
    ManagerSound::PlayNarration(audiosActions[std::size_t(i)]);
  else
    engine::Log::Warning("Washing: no narration for stage " + std::to_string(i));
}

// Leaves dragAcc alone, so asking again costs no rubbing progress. The pressed icon's number k is
// only logged.
void Controller::ToolPressed(int k) {
  const int current = currentLevel - 1;
  if (gameFinished || current < 0 || current >= int(goAreas.size())) return;
  engine::Log::Info("Washing: Tool" + std::to_string(k) + " pressed; stage " + std::to_string(current) + " again");
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);  // a child taps again and again
  StartRoutine(Sound(current));
  if (Tool* tool = At(tools, current)) tool->Select();
  if (engine::Animator* hand = handAnimControl.Get()) {
    if (engine::GameObject* area = At(goAreas, current))
      Placement::SetWorldPosition(hand->gameObject(), Placement::WorldPosition(*area));
    hand->Play(animationHandFrotar);
  }
}

void Controller::CallbackAreaBegin() {
  Show(currentParticleTool.Get(), true);
  // working_ holds a single sound; starting another without stopping the first would leave a loop
  // that nothing here can stop.
  StopWorking();
  const int k = currentLevel - 1;
  if (k >= 0 && k < int(toolSounds.size()) && toolSounds[std::size_t(k)])
    working_ = ManagerSound::PlaySound(toolSounds[std::size_t(k)], true, 1, ManagerSound::FLAG_PRIORITY_HIGH,
                                       ManagerSound::TYPE_EFFECT);
}

void Controller::CallbackAreaEnd() {
  Show(currentParticleTool.Get(), false);
  StopWorking();
}

void Controller::CallbackAreaStopAnimControl() {
  if (engine::Animator* hand = handAnimControl.Get()) hand->Play(animationHandStop);
}

void Controller::CallbackAreaManguera1(DragArea&) {
  if (!Rub(stainsImage.Get())) return;
  // Rub stops at an alpha of about 0.01, so the last trace is removed here.
  if (engine::Image* layer = stainsImage.Get()) layer->color = ManagerPalette::TransparentWhite;
  Next();
}

void Controller::CallbackAreaManguera2(DragArea&) {
  if (Rub(nullptr)) Next();
}

void Controller::CallbackAreaEnjabonar(DragArea&) {
  if (Rub(nullptr)) Next();
}

void Controller::CallbackAreaAbrillantar(DragArea&) {
  if (Rub(nullptr)) Next();
}

void Controller::CallbackAreaCepillar(DragArea&) {
  if (!Rub(dirtImage.Get())) return;
  if (engine::Image* layer = dirtImage.Get()) layer->color = ManagerPalette::TransparentWhite;
  Next();
}

// Nothing here checks the stage number: the area wired to this callback must be the last one,
// since the level's end is scheduled whatever Next does.
void Controller::CallbackAreaFrotar(DragArea&) {
  if (!Rub(mateImage.Get())) return;
  Next();  // the film keeps its last, all but invisible, alpha
  Show(shine.Get(), true);
  if (shineSound) ManagerSound::PlayEffect(shineSound);
  engine::Log::Info("Washing: the train is clean");
  // The routine outlives this call, so it holds a handle and looks the controller up again after
  // the delay; gameFinished keeps it from ending a level that is already over.
  engine::Handle<Controller> self(this);
  StartRoutine(Quillory::Utils::ActionRoutine(endDelay, [self] {
    if (Controller* c = self.Get(); c && !c->gameFinished) c->End();
  }));
}

// Time is spent only when a movement arrives, so a finger held still makes no progress. With
// dragDuration 4 the layer drops from opaque to just under 0.8 on the first movement, then fades
// evenly to about 0.01.
bool Controller::Rub(engine::Image* layer) {
  dragAcc -= engine::Time::deltaTime();
  if (layer) layer->color = {1, 1, 1, dragAcc / kFadeFrom};
  const engine::Vec2 pointer = engine::Input::pointerPosition();
  if (engine::RectTransform* tool = currentTransformTool.Get())
    Placement::SetWorldPosition(tool->gameObject(), {pointer.x, pointer.y, 0});
  if (engine::GameObject* effect = currentParticleTool.Get()) {
    // Screen to world through the main camera: the effect lands under the finger wherever the
    // camera stands.
    if (engine::Camera* camera = engine::Camera::main()) {
      engine::Vec3 at = camera->ScreenToWorldPoint(pointer);
      effect->transform().SetPosition({at.x, at.y, 0});
    }
  }
  return dragAcc <= kDoneAt + kRounding;
}

void Controller::StopWorking() {
  if (ManagerSoundSource* sound = working_.Get()) ManagerSound::StopSound(sound);
  working_.Reset();
}

void Controller::LogStage(int k) {
  const std::string name = k < int(stageNames.size()) ? stageNames[std::size_t(k)] : "stage";
  std::string where;
  if (engine::GameObject* area = At(goAreas, k))
    if (auto* rt = area->GetComponent<engine::RectTransform>()) {
      // In script pixels: the reference screen stretched over the real one, origin top-left.
      const engine::Rect r  = rt->screenRect();
      const float        sx = float(engine::Screen::kReferenceWidth) / float(engine::Screen::width());
      const float        sy = float(engine::Screen::kReferenceHeight) / float(engine::Screen::height());
      // Example for y: on a screen 600 high, an area with y 100 and height 200 has its centre 600
      // - 100 - 100 = 400 below the top, before scaling by sy.
      auto n = [](float v) { return std::to_string(std::lround(v)); };
      where = ", " + area->name() + " at " + n((r.x + r.w / 2) * sx) + " " +
              n((float(engine::Screen::height()) - r.y - r.h / 2) * sy) + " size " + n(r.w * sx) + " " + n(r.h * sy);
    }
  engine::Log::Info("Washing: stage " + std::to_string(k) + " " + name + where);
}

}  // namespace Washing
