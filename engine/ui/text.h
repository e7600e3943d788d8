// A text label (engine/render/text_renderer.h): UTF-8 in Andika, in its rectangle by alignment.
// Sizes are canvas units; the text is set at the canvas's real pixel size so it stays crisp on
// any screen. The picture is cached and set again only when what it shows changes (text,
// sizes, colours, style or the rectangle's pixel size), never for a move or a fade.
#pragma once
#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_quad.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Texture;

class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  std::string text;
  float       fontSize    = 32;  // canvas units
  Alignment   alignment   = Alignment::UpperLeft;
  bool        wrap        = true;   // break lines to fit the width
  bool        bestFit     = false;  // shrink to fit the rectangle, down to minFontSize
  float       minFontSize = 10;
  float       lineSpacing = 1;      // times the font's line height
  bool        bold        = false;
  float       outline     = 0;      // canvas units; 0: none
  Color       outlineColor{0, 0, 0, 1};

  Text() { color = {0.2f, 0.2f, 0.2f, 1}; }

  int  renderCount() const { return renderCount_; }  // times the picture was set
  int  renderedPixelSize() const { return cacheKey_.usedPixelSize; }  // after best fit; 0: none yet
  // Sets the picture now if it is out of date; the drawing does it otherwise.
  const std::shared_ptr<Texture>& Rebuild();

  // The text's extent at fontSize: its width on one line, its height wrapped to the width.
  Vec2 preferredSize() const override;
  void DrawGraphic(float alpha) override;

 private:
  struct Key {
    std::string   text;
    int           pixelSize = 0, minPixelSize = 0, outline = 0, boxW = 0, boxH = 0;
    std::uint32_t color = 0, outlineColor = 0;
    Alignment     alignment = Alignment::UpperLeft;
    bool          wrap = false, bestFit = false, bold = false;
    float         lineSpacing = 0;
    int           usedPixelSize = 0;  // result, not compared
    bool SameLook(const Key& o) const;
  };
  Key CurrentKey() const;
  // Layout groups ask for the extent every pass: measured again only when it can differ.
  struct Measured {
    std::string text;
    int         pixelSize = 0, outline = 0, width = 0;
    bool        bold = false, wrap = false;
    float       lineSpacing = 0;
    Vec2        extent;
    bool        valid = false;
  };
  mutable Measured measured_;

  Key                      cacheKey_;
  std::shared_ptr<Texture> cached_;
  bool                     hasCache_    = false;
  int                      renderCount_ = 0;
  detail::BakedCopy        bake_;
};

}  // namespace engine
