// TEMP scaffold, replaced by the drawing work.
#include "engine/render/renderer.h"
namespace engine {
bool Renderer::Init(bool, int, int, const std::string&) { return true; }
void Renderer::Shutdown() {}
bool Renderer::FrameWanted() { return false; }
void Renderer::RequestFrame() {}
void Renderer::SetDrawEveryFrame(bool) {}
void Renderer::DrawFrame() {}
void Renderer::RequestScreenshot(std::string, std::function<void(bool)> done) { if (done) done(false); }
void Renderer::OnWindowResized(int, int) {}
}  // namespace engine
