// The save file's bytes, as a damaged or hostile disk could leave them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "player/user_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  UserDocument::Decoded d = UserDocument::Decode(std::span<const std::uint8_t>(data, size));
  // Whatever is accepted must survive the trip back unchanged.
  if (d.user) {
    UserDocument::Decoded again = UserDocument::Decode(UserDocument::Encode(*d.user));
    if (!again.user || !(*again.user == *d.user)) __builtin_trap();
  }
  return 0;
}
