// Whether this machine shows a graphics device to programs. Without one, OpenGL can only be a
// software rasterizer, so the renderer choice need not load a GL driver to find that out.
#pragma once
#include <string>

namespace engine {

// A DRM node (/dev/dri/card*, renderD*) or NVIDIA's control device under devRoot.
bool HasGpuDevice(const std::string& devRoot = "/dev");

}  // namespace engine
