// The seven care steps of the scene, in the order they are played: what each asks for, with
// which tool, where, and how the dog answers.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/pet-care/action_type.h"

namespace Tamagochi {

enum class Effect { Hearts, Drops, Bubbles, Sparkles };

struct StepSetup {
  std::string  name;        // the step's object: MangueraStep and HairStep are known by name
  ActionType   type;
  std::string  tool;        // picture under games/pet-care/tools/
  engine::Vec2 target;      // the target area's centre, world units from the dog's feet
  engine::Vec2 targetSize;  // its box, world units
  Effect       effect;
  std::string  soundStart, soundEnd, instruction;
  int          dogIndex;
  std::string  dogAnimation, dogLoop, idleDog;
  float        dogLoopTime;
  float        endWait;
  float        dragNeeded = 0;  // pixels of the reference screen, where a world unit is 100
  float        stayNeeded = 0;  // seconds
};

const std::vector<StepSetup>& Steps();

}  // namespace Tamagochi
