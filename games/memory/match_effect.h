// The effect a matched card plays: a warm glow swells behind it, a ring of little stars pops
// out around it and sparkles fly off. One switched-off template per scene; every card copies
// it under itself when it starts, and the copy's animator plays the match on the trigger
// "action" (again on every later match).
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace FindPairs {

class MatchEffect {
 public:
  static constexpr const char* kIdleState  = "Idle";
  static constexpr const char* kMatchState = "Match";
  static constexpr float       kLength     = 1.3f;  // seconds of the match
  static constexpr int         kGlowOrder  = 5;     // under the cards
  static constexpr int         kStarsOrder = 30;    // over them

  // A switched-off "MatchEffect" under parent (or at the top level), ready to copy.
  static engine::GameObject* CreateTemplate(engine::GameObject* parent = nullptr);
};

}  // namespace FindPairs
