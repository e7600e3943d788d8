// Plays one clip once on its object and reports the end: for motion made in code, such as a
// coin flying along position curves to a counter.
//
//   auto clip = std::make_shared<engine::AnimationClip>("ToCounter");
//   clip->SetCurve("", engine::AnimatedProperty::PositionX, engine::AnimationCurve::EaseInOut(0, x0, 0.6f, x1));
//   clip->SetCurve("", engine::AnimatedProperty::PositionY, engine::AnimationCurve::EaseInOut(0, y0, 0.6f, y1));
//   engine::ClipPlayer::PlayOn(*coin, clip, [counter] { if (counter) counter->Add(1); });
//
// Events reach the object's AnimationEventReceiver components and animationEvent listeners.
// The end is reported after the events at the clip's end, by the callback and then finished;
// the last pose stays. Switching the object off or destroying it stops the clip silently,
// with no report. A copy of a ClipPlayer is idle.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_event.h"
#include "engine/animation/clip_playback.h"
#include "engine/animation/own_event.h"
#include "engine/animation/update_mode.h"
#include "engine/core/component.h"

namespace engine {

class AnimationClip;
class GameObject;

class ClipPlayer : public Component {
  ENGINE_COMPONENT(ClipPlayer)
 public:
  ClipPlayer() = default;
  ClipPlayer(const ClipPlayer& other);

  // Plays clip once from its start (the clip's loop flag is ignored) and writes its first pose
  // now; replaces a clip already playing, which then never reports.
  void Play(std::shared_ptr<const AnimationClip> clip, std::function<void()> onFinished = {});
  void Stop();  // silently; the pose stays
  // Moves the clip by seconds now, as Update does (tools, tests).
  void Advance(float seconds);

  bool  playing() const { return playback_.playing(); }
  float time() const { return playing() ? playback_.clipTime() : 0; }

  // Adds a ClipPlayer to object unless it has one, and plays clip on it.
  static ClipPlayer* PlayOn(GameObject& object, std::shared_ptr<const AnimationClip> clip,
                            std::function<void()> onFinished = {});

  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  float              speed      = 1;

  OwnEvent<>                      finished;
  OwnEvent<const AnimationEvent&> animationEvent;

 protected:
  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  bool Alive() const;

  ClipPlayback          playback_;
  std::function<void()> onFinished_;
  unsigned              plays_ = 0;  // counts Play and Stop calls, to notice them from handlers
  std::vector<std::string> unheard_;  // events already warned about
};

}  // namespace engine
