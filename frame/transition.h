// One of the five singletons the first scene carries. Its screen work comes with the screen
// fades and scene changes; until then it only holds its place in the start-up order.
#pragma once
#include "frame/singleton.h"

class Transition : public Singleton<Transition> {
  ENGINE_COMPONENT(Transition)
};
