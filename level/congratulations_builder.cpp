/*
 * Builds the overlay's canvas, a group for each host and the controller that shows one group at a
 * time. CheerClip animates the parts of a group by path, so the names Stars and Confetti and their
 * counts must agree with the objects built below. A cheer state plays once and falls back to Idle,
 * and entering it also restarts that host's figure.
 */
#include "level/congratulations_builder.h"

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "level/cheer_parts.h"
#include "level/congratulations.h"

namespace {

using engine::AnimatedProperty;

constexpr int   kStars    = 10;
constexpr int   kConfetti = 16;
constexpr float kRestX    = -250;  // the host's centre from the right edge while it cheers
constexpr float kAwayX    = 260;   // past the right edge
// In seconds from the start of the cheer: the host has arrived at 0.45, stands for 1.6 and starts
// to leave at 2.05.
constexpr float kArrive   = 0.45f;
constexpr float kLeave    = 2.05f;

// One host's cheer: its group in and out along the bottom, the others off, a burst behind it.
std::shared_ptr<engine::AnimationClip> CheerClip(const std::string& host) {
  auto clip = std::make_shared<engine::AnimationClip>(host);
  clip->SetLength(kCheerDuration);
  // The comparison is by text. Switching the other hosts off here means a cheer that interrupts
  // another also clears the earlier host.
  for (const char* other : Cheer::kHosts) clip->SetActiveKeys(other, {{0, other == host}});
  clip->SetCurve(host, AnimatedProperty::PositionX,
                 Cheer::Smooth({{0, kAwayX}, {kArrive, kRestX}, {kLeave, kRestX}, {kCheerDuration, kAwayX}}));
  // The stars open at 0.35, just before the host comes to rest, and are gone at 1.7, before it
  // leaves.
  Cheer::AddStarRingTracks(*clip, host + "/Stars", kStars, kArrive - 0.1f, 1.7f);
  Cheer::AddConfettiSprayTracks(*clip, host + "/Confetti", kConfetti, 230, kArrive, 2.0f);
  return clip;
}

}  // namespace

void BuildCongratulationsContent(Congratulations& overlay) {
  engine::GameObject& root = overlay.gameObject();
  root.AddComponent<engine::Canvas>()->sortingOrder = kCongratulationsSortingOrder;

  engine::RectTransform* area = engine::RectTransform::Create("Area", &root);
  area->StretchToParent();
  engine::GameObject* a = &area->gameObject();

  std::vector<engine::SkeletonGraphic*> figures;
  for (const char* host : Cheer::kHosts) {
    engine::RectTransform* group = engine::RectTransform::Create(host, a);
    // Waits outside the view: the middle is 260 past the right edge, so with a width of 360 the
    // group's left side is still 80 beyond it.
    group->PlaceAt({1, 0}, {kAwayX, 24}, {360, 340});
    group->pivot = {0.5f, 0};
    engine::GameObject* g = &group->gameObject();
    // Stars and confetti are added before the figure so that they are drawn behind it.
    Cheer::AddStarRing(g, "Stars", {0, 0}, kStars, 170, 64);
    Cheer::AddConfettiSpray(g, "Confetti", {0, 10}, kConfetti);
    figures.push_back(Cheer::AddHostFigure(g, "Figure", host, {0, -165}, 0.7f, true));
    g->SetActive(false);
  }
  auto* animator = a->AddComponent<engine::Animator>();
  auto  idle     = std::make_shared<engine::AnimationClip>("Idle");
  for (const char* host : Cheer::kHosts) idle->SetActiveKeys(host, {{0, false}});
  animator->AddState("Idle", idle);
  animator->SetDefaultState("Idle");
  // Must keep the order of Cheer::kHosts, because names[i] is paired below with kHosts[i] for the
  // clip and with figures[i] for the restart. Another order would bring in the wrong host.
  const std::string names[] = {overlay.varrowAnimation, overlay.pimsyAnimation, overlay.gandleAnimation};
  for (int i = 0; i < 3; ++i) {
    animator->AddState(names[i], CheerClip(Cheer::kHosts[i])).loop = false;
    // Leaves at the clip's end, and Idle then switches every host off.
    animator->AddTransition(names[i], "Idle").AtExitTime(1);
  }
  // Each cheer starts the host's hop from its first frame, in step with its entrance.
  engine::Handle<engine::SkeletonGraphic> handles[] = {figures[0], figures[1], figures[2]};
  // The handler outlives this function, so it takes its own copies of the names and handles.
  animator->stateEntered.Subscribe([names = std::vector<std::string>(std::begin(names), std::end(names)),
                                    handles = std::vector<engine::Handle<engine::SkeletonGraphic>>(
                                        std::begin(handles), std::end(handles))](const std::string& state) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (state == names[i]) Cheer::RestartCheer(handles[i].Get());
  });
  overlay.areaAnimControl = animator;
}
