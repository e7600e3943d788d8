/*
 * Animates the colour of two images in coroutines, calling back after each stage. FadeTo and its
 * black and white forms run the full cycle of rise, hold and fall; FadeHalf and FadeBack run only
 * the rise, with or without a hold. The image is looked up through its handle after each wait, so
 * if it goes away the colour steps are skipped while the waits and callbacks still run.
 */
#include "frame/fade.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "frame/manager_palette.h"

namespace {

// Leaves the image on only while its resting colour can be seen.
void Rest(engine::Image* image, engine::Color c) {
  // An alpha of 0.04 switches the object off, while 0.05 or more leaves it on, so a cover that
  // ends opaque stays up.
  if (image) image->gameObject().SetActive(c.a >= 0.05f);
}

// Calling an empty std::function throws, and the callbacks are empty by default.
void Call(const Fade::Callback& c) {
  if (c) c();
}

// Blends the image's colour from a to b over seconds of game time, a frame at a time.
engine::Routine Blend(engine::Handle<engine::Image> image, engine::Color a, engine::Color b, float seconds) {
  // The clamp makes the last step land exactly on b: with 0.5 seconds, an elapsed 0.51 counts as
  // 1. At zero seconds the loop is skipped, so no frame passes and the colour is left alone.
  for (float elapsed = 0; elapsed < seconds;) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    if (engine::Image* i = image.Get()) i->color = engine::Color::Lerp(a, b, engine::Clamp01(elapsed / seconds));
  }
}

}  // namespace

void Fade::OnAwakeCallback() {
  for (engine::Image* i : {imageStandard.Get(), imageAdditive.Get()})
    if (i) i->gameObject().SetActive(false);
}

engine::Image* Fade::Pick(Option option) const {
  return option == Option::Additive ? imageAdditive.Get() : imageStandard.Get();
}

// The caller must start the returned routine. It comes to rest on c1, the colour it began with, so
// a clear c1 ends with the image switched off.
engine::Routine Fade::Routine(engine::Color c1, engine::Color c2, Option option, float r, float d, Callback rC,
                              Callback dC, Callback eC) {
  engine::Handle<engine::Image> image(Pick(option));
  if (engine::Image* i = image.Get()) {
    i->color = c1;
    i->gameObject().SetActive(true);
  }
  co_await Blend(image, c1, c2, r);
  Call(rC);
  co_await engine::RealSeconds(d);
  Call(dC);
  co_await Blend(image, c2, c1, r);
  Call(eC);
  Rest(image.Get(), c1);
}

// Unlike the full cycle it comes to rest on end: a rise to opaque keeps covering the screen, and
// one to clear switches the image off.
engine::Routine Fade::Half(engine::Color start, engine::Color end, float raise, bool hold, float duration,
                           Callback raiseCallback, Callback durationCallback) {
  engine::Handle<engine::Image> image(imageStandard);
  if (engine::Image* i = image.Get()) {
    i->color = start;
    i->gameObject().SetActive(true);
  }
  co_await Blend(image, start, end, raise);
  Call(raiseCallback);
  if (hold) {
    co_await engine::RealSeconds(duration);
    Call(durationCallback);
  }
  Rest(image.Get(), end);
}

void Fade::FadeTo(engine::Color start, engine::Color end, Option option, float raise, float duration,
                  Callback raiseCallback, Callback durationCallback, Callback endCallback) {
  StartRoutine(Routine(start, end, option, raise, duration, std::move(raiseCallback), std::move(durationCallback),
                       std::move(endCallback)));
}

void Fade::FadeToBlack(Option option, float raise, float duration, Callback raiseCallback, Callback durationCallback,
                       Callback endCallback) {
  FadeTo(ManagerPalette::TransparentBlack, {0, 0, 0, 1}, option, raise, duration, std::move(raiseCallback),
         std::move(durationCallback), std::move(endCallback));
}

void Fade::FadeToWhite(Option option, float raise, float duration, Callback raiseCallback, Callback durationCallback,
                       Callback endCallback) {
  FadeTo(ManagerPalette::TransparentWhite, {1, 1, 1, 1}, option, raise, duration, std::move(raiseCallback),
         std::move(durationCallback), std::move(endCallback));
}

void Fade::FadeHalf(engine::Color start, engine::Color end, float raise, float duration, Callback raiseCallback,
                    Callback durationCallback) {
  StartRoutine(Half(start, end, raise, true, duration, std::move(raiseCallback), std::move(durationCallback)));
}

void Fade::FadeBack(engine::Color start, engine::Color end, float raise, Callback raiseCallback) {
  // With hold false, neither the zero duration nor the empty callback is used.
  StartRoutine(Half(start, end, raise, false, 0, std::move(raiseCallback), {}));
}
