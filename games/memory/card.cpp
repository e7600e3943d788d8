#include "games/memory/card.h"

#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "games/memory/controller.h"
#include "sound/manager_sound.h"

namespace FindPairs {

namespace {

void SetTurn(const engine::Handle<engine::GameObject>& face, float degrees) {
  if (engine::GameObject* f = face.Get()) f->transform().SetLocalEulerAngles({0, degrees, 0});
}

void SetShown(const engine::Handle<engine::GameObject>& face, bool shown) {
  if (engine::GameObject* f = face.Get()) f->SetActive(shown);
}

}  // namespace

void Card::Start() {
  engine::GameObject* model = effectTemplate.Get();
  if (!model) {
    engine::Log::Warning("Memory: " + gameObject().name() + " has no match effect template");
    return;
  }
  engine::GameObject* effect = engine::GameObject::Instantiate(*model, &gameObject());
  effect->SetActive(true);  // templates are kept switched off
  anim = effect->GetComponentInChildren<engine::Animator>(true);
  if (!anim) engine::Log::Warning("Memory: the match effect of " + gameObject().name() + " has no animator");
}

void Card::OnDisable() {
  // Switching the card off ends its flips: it must not stay marked as turning.
  fliping = false;
}

void Card::OnPointerUp(const engine::PointerEvent&) {
  Controller* owner = controller.Get();
  if (blocked || !hidden || fliping || !owner || owner->gameFinished) return;
  engine::Handle<Card> self(this);
  StartRoutine(Flip(flipRevealTime, true, [self] {
    Card* card = self.Get();
    if (!card) return;
    if (Controller* c = card->controller.Get()) c->FlipCard(card->id, card->pos);
  }));
}

void Card::SetImage(int newId, int newPos, std::shared_ptr<engine::Sprite> image, Controller* owner) {
  id         = newId;
  pos        = newPos;
  controller = owner;
  if (engine::GameObject* f = front.Get()) {
    if (auto* r = f->GetComponent<engine::SpriteRenderer>()) r->sprite = std::move(image);
    else engine::Log::Warning("Memory: the front of " + gameObject().name() + " has no sprite renderer");
  }
  blocked = false;
  TurnBack();
}

void Card::TurnBack() {
  hidden = true;
  SetShown(front, false);
  SetShown(back, true);
  transform().SetLocalEulerAngles({0, 0, 0});
  FaceTheViewer(true);
}

void Card::Hide() {
  SetShown(front, false);
  SetShown(back, true);
  hidden  = true;
  blocked = true;
}

void Card::Action() {
  if (engine::Animator* a = anim.Get()) a->SetTrigger(kActionTrigger);
  else engine::Log::Warning("Memory: " + gameObject().name() + " has no match effect to play");
}

void Card::startFlipBack() { StartRoutine(Flip(flipCoverTime, false, {})); }

// The face seen at the end of a flip is turned half a turn beforehand, so that once the card
// has turned by 180 degrees it shows the right way round; the face seen at the start is not.
void Card::FaceTheViewer(bool reveal) {
  SetTurn(front, reveal ? 180 : 0);
  SetTurn(back, reveal ? 0 : 180);
}

engine::Routine Card::Flip(float time, bool reveal, Callback endCallback) {
  hidden = !reveal;
  double elapsed     = 0;  // a double, so 24 frames of 1/60 s reach 0.4 exactly
  bool   beforeHalf  = true;
  fliping            = true;
  // Every flip turns from 0; turning the faces with it keeps the picture as it was.
  transform().SetLocalEulerAngles({0, 0, 0});
  FaceTheViewer(reveal);
  while (elapsed < time) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    transform().SetLocalEulerAngles({0, float(elapsed / time * 180), 0});
    if (beforeHalf && elapsed > time * 0.5) {
      beforeHalf = false;
      SetShown(front, reveal);
      SetShown(back, !reveal);
      Controller* owner = controller.Get();
      ManagerSound::PlayEffect(owner ? owner->cardFlipSound : nullptr);
    }
  }
  if (endCallback) endCallback();
  fliping = false;
}

}  // namespace FindPairs
