/*
 * Reads parameters by lookup and falls back to a default when the name is absent, so testing an
 * unset name never adds an entry to the maps.
 */
#include "engine/animation/animator_parameters.h"

namespace engine {
namespace {

template <typename Map>
auto ValueOr(const Map& map, const std::string& name, typename Map::mapped_type fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}

}  // namespace

int AnimatorParameters::GetInteger(const std::string& name) const { return ValueOr(ints_, name, 0); }
float AnimatorParameters::GetFloat(const std::string& name) const { return ValueOr(floats_, name, 0.0f); }
bool AnimatorParameters::GetBool(const std::string& name) const { return ValueOr(bools_, name, false); }

}  // namespace engine
