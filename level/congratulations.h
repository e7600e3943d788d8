// One of the five singletons the first scene carries. Its overlay comes with the finish screen;
// until then it only holds its place in the start-up order.
#pragma once
#include "frame/singleton.h"

class Congratulations : public Singleton<Congratulations> {
  ENGINE_COMPONENT(Congratulations)
};
