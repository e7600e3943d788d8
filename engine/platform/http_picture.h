// Downloaded pictures: decoding checked against the size their header declares, and the
// texture made from the decoded rows. Shared by the desktop's and the browser's HTTP clients.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

// Decodes a PNG or JPEG into ARGB rows, top first, after checking the size its header declares.
// Safe on any thread. False with the reason in error.
bool DecodePixels(const std::string& bytes, int largestSide, std::vector<std::uint32_t>& pixels, int& wide, int& high,
                  std::string& error);

// The decoded rows as a texture (main thread).
std::shared_ptr<Texture> ToTexture(const std::vector<std::uint32_t>& pixels, int wide, int high);

}  // namespace engine
