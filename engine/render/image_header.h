// The size a PNG or JPEG file declares, read from its header without decoding it, so that a
// picture from outside can be refused before it takes memory and time.
#pragma once
#include <optional>
#include <string_view>

namespace engine {

struct ImageSize {
  int width  = 0;
  int height = 0;
};

// The declared size; none when the bytes are neither a PNG nor a JPEG whose header is whole.
std::optional<ImageSize> ReadImageSize(std::string_view bytes);

}  // namespace engine
