/*
 * Runs the end panel in two phases: Start plays the ticket animation for the ended level's host,
 * then after a fixed wait AfterTicket either leaves for the menu or brings in the buttons. The
 * ended level and the card flag are static fields, so they must be set before Start runs. Both
 * button callbacks share leaving_, which is set once and not cleared here, so the first press
 * decides. The helpers for objects, animators and the counter skip an unset handle.
 */
#include "level/finish_screen.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "frame/main.h"
#include "frame/manager_scenes.h"
#include "frame/transition.h"
#include "frame/utils.h"
#include "player/manager_user.h"
#include "sound/manager_sound.h"

namespace Menu {
namespace {

void SetActive(const FinishScreen::Object& object, bool active) {
  if (object) object->SetActive(active);
}

// A covered scene change; straight away when there is no Transition (headless tests).
void GoToScene(const std::string& scene) {
  if (Transition* t = Transition::Instance()) t->GoToScene(scene);
  else ManagerScenes::LoadScene(scene);
}

// Takes the clip as a member pointer so that Main is looked up in one place; with no Main, a null
// clip is passed on.
void PlayEffect(Main::Clip Main::*clip) {
  Main* main = Main::Instance();
  ManagerSound::PlayEffect(main ? main->*clip : nullptr);
}

void Play(const engine::Handle<engine::Animator>& animator, const std::string& state, const char* what) {
  if (animator) animator->Play(state);
  else engine::Log::Warning(std::string("FinishScreen: no animation controller for ") + what);
}

}  // namespace

void FinishScreen::Awake() { anim = gameObject().GetComponent<engine::Animator>(); }

void FinishScreen::Start() {
  if (!subsceneParent) subsceneParent = &gameObject();
  // Main has added this level's ticket already; the panel counts it in as it arrives.
  ShowMoney(ManagerUser::UserInfo.Money - 1);
  SetActive(replayTransform, false);
  SetActive(ticketTransform, true);
  // Shifts the emitters by the camera's x and y and keeps their z: a parent at (0, 0) with the
  // camera at (3, 1) moves to (3, 1).
  if (confetisParent) {
    if (engine::Camera* camera = engine::Camera::main()) {
      engine::Vec3 view = camera->transform().position();
      engine::Vec3 at   = confetisParent->transform().position();
      confetisParent->transform().SetPosition({at.x + view.x, at.y + view.y, at.z});
    }
  }
  PlayEffect(&Main::crowd);
  Level*       ended = level.Get();
  Level::Train train = ended ? ended->train : Level::Train::Gandle;
  const std::string& ticket = train == Level::Train::Varrow  ? ticketAnimationVarrow
                              : train == Level::Train::Pimsy ? ticketAnimationPimsy
                                                             : ticketAnimationGandle;
  Play(ticketAnimControl, ticket, "the ticket");
  // The wait is timed apart from the clip. A duration shorter than the time of the clip's
  // AddOneToMoney event would hide the ticket group before the count goes up.
  StartRoutine(Quillory::Utils::ActionRoutine(ticketAnimationDuration, [this] { AfterTicket(); }));
}

void FinishScreen::AfterTicket() {
  if (ret) {
    GoToScene("Menu");
    return;
  }
  SetActive(ticketTransform, false);
  SetActive(replayTransform, true);
  Play(anim, replayInAnimationName, "the buttons");
}

// Adds nothing itself but rereads the record: with 7 tickets stored, Start showed 6 and this shows
// 7.
void FinishScreen::AddOneToMoney() {
  ShowMoney(ManagerUser::UserInfo.Money);
  PlayEffect(&Main::coins);
}

void FinishScreen::ShowMoney(int tickets) {
  if (moneyText) moneyText->text = std::to_string(tickets);
}

void FinishScreen::RestartCallback() {
  if (leaving_) return;  // a second tap while the buttons go out
  leaving_ = true;
  if (Level* ended = level.Get()) ended->Restart();
  else engine::Log::Warning("FinishScreen: the level to replay is gone");
  // The way out has to fit in the 2 s before the panel is destroyed.
  Play(anim, replayOutAnimationName, "the buttons");
  StartRoutine(Quillory::Utils::ActionRoutine(2, [this] {
    SetActive(replayTransform, false);
    if (subsceneParent) engine::GameObject::Destroy(subsceneParent.Get());
  }));
}

void FinishScreen::ReturnCallback() {
  if (leaving_) return;
  leaving_ = true;
  GoToScene("Menu");
  Play(anim, replayOutAnimationName, "the buttons");
  StartRoutine(Quillory::Utils::ActionRoutine(1, [this] { SetActive(replayTransform, false); }));
}

}  // namespace Menu
