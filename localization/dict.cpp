/*
 * Finds a display name by string_view, without building a key string.
 */
#include "localization/dict.h"

namespace Quillory {

std::string Dict::FromCode(std::string_view code) {
  auto it = lenguages.find(code);
  return it == lenguages.end() ? "Missing" : it->second;
}

}  // namespace Quillory
