/*
 * Shows one side of an album card and answers presses. Set repaints only the side about to be
 * seen, then switches the front and back objects; SetCenter is a separate step for the picture on
 * the back. Parts are reached through handles that are tested first, so one left unset is skipped.
 */
#include "menu/card_button.h"

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "sound/manager_sound.h"

namespace Menu {
namespace {

// A picture not drawn yet leaves its side as a plain card of that colour.
void Show(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite, engine::Color plain) {
  if (!image) return;
  image->sprite = sprite;
  image->color  = sprite ? engine::Color::White() : plain;
}

void Switch(const engine::Handle<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

constexpr engine::Color kPlainFront{1, 0.965f, 0.878f, 1};  // cream
constexpr engine::Color kPlainBack{0.18f, 0.77f, 0.71f, 1};  // teal
constexpr engine::Color kPlainCenter{1, 0.82f, 0.25f, 1};    // sun

}  // namespace

void CardButton::Set(bool isActivated, const std::shared_ptr<engine::Sprite>& sprite,
                     const std::shared_ptr<engine::AudioClip>& clip) {
  activated = isActivated;
  audio     = clip;
  if (activated) Show(imageFront.Get(), sprite, kPlainFront);
  else Show(imageBack.Get(), sprite, kPlainBack);
  Switch(front, activated);
  Switch(back, !activated);
}

void CardButton::SetCenter(const std::shared_ptr<engine::Sprite>& sprite) { Show(imageCenter.Get(), sprite, kPlainCenter); }

void CardButton::OnPointerDown(const engine::PointerEvent&) {
  // The sound needs activated as well as a clip, because the album's main card is handed its clip
  // while still face down.
  if (activated && audio) ManagerSound::PlayEffect(audio);
  if (engine::Animator* a = cardAnimControl.Get()) a->Play(cardAnimation);
}

}  // namespace Menu
