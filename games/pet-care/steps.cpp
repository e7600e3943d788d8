/*
 * Holds the game's care steps as one constant table, built on the first call and returned by
 * reference afterwards. The scene builder turns each row into a step and a tool button, and the
 * row's place becomes the index shared by both. The names of FoodStep and BoneStep also choose
 * their completion pictures in the scene.
 */
#include "games/pet-care/steps.h"

namespace Tamagochi {

// A rub asks for about three strokes across the dog; a hold for a slow count of two.
const std::vector<StepSetup>& Steps() {
  using A = ActionType;
  // Values go by position. Drops leave out the last two, which stay 0; rubs add dragNeeded, and
  // the hold writes a 0 for it to reach its stayNeeded of 2. A dogLoopTime of 0 with a dogLoop
  // lets that animation complete once.
  static const std::vector<StepSetup> steps = {
      {"FoodStep", A::ACTION_PLACE, "food", {3.0f, 0.3f}, {1.9f, 1.3f}, Effect::Hearts, "petCarePour", "petCareBark",
       "petCareFood", 0, "Dog01 Happy", "Dog01 Lick", "Dog01 Idle", 2.0f, 2.5f},
      {"MangueraStep", A::ACTION_DRAG, "hose", {0, 1.45f}, {2.8f, 2.6f}, Effect::Drops, "petCareSpray", "petCareShake",
       "petCareHose", 1, "Dog02 Wash", "", "Dog02 Idle", 0, 1.6f, 900},
      {"SoapStep", A::ACTION_DRAG, "soap", {0, 1.45f}, {2.8f, 2.6f}, Effect::Bubbles, "petCareSquish", "petCarePop",
       "petCareSoap", 1, "Dog02 Scrub", "Dog02 Shake", "Dog02 Idle", 0, 2.0f, 900},
      {"TowelStep", A::ACTION_DRAG, "towel", {0, 1.4f}, {2.6f, 2.6f}, Effect::Sparkles, "petCareRub", "petCareShake",
       "petCareTowel", 0, "Dog01 Wiggle", "Dog01 Happy", "Dog01 Idle", 0, 2.0f, 900},
      {"HairStep", A::ACTION_DRAG, "brush", {0, 1.4f}, {2.6f, 2.6f}, Effect::Sparkles, "petCareBrush", "petCareChime",
       "petCareBrush", 0, "Dog01 Enjoy", "Dog01 Happy", "Dog01 Idle", 0, 1.8f, 900},
      {"StethoscopeStep", A::ACTION_STAY, "stethoscope", {0, 1.15f}, {1.4f, 1.4f}, Effect::Hearts, "petCareHeartbeat",
       "petCareBark", "petCareStethoscope", 0, "Dog01 Listen", "Dog01 Happy", "Dog01 Idle", 1.0f, 1.8f, 0, 2.0f},
      {"BoneStep", A::ACTION_PLACE, "bone", {0, 1.15f}, {2.2f, 1.8f}, Effect::Sparkles, "petCareSqueak", "petCareChew",
       "petCareBone", 2, "Dog03 Chew", "Dog03 Chew", "Dog03 Idle", 2.0f, 2.5f},
  };
  return steps;
}

}  // namespace Tamagochi
