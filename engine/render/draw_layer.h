// Something drawn over the world after every camera, such as a UI canvas. Layers draw in
// ascending drawOrder, equal orders in the order they were added (Renderer::AddLayer).
#pragma once

namespace engine {

class DrawLayer {
 public:
  virtual ~DrawLayer() = default;
  virtual int  drawOrder() const { return 0; }
  virtual void Draw() = 0;  // draws with ScreenDraw (engine/render/draw.h)
};

}  // namespace engine
