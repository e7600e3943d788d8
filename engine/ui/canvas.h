// A screen-space UI overlay on a top-level object: its subtree's graphics are drawn after the
// world, in hierarchy order (children over parents, later siblings over earlier ones), and it
// takes the pointer before the world does. Canvases draw and hit in sortingOrder, then in
// creation order (the later on top).
//
// The canvas is laid out for a reference screen of 1334 x 750 canvas units and scaled to the real
// screen: its object's transform holds the scale factor and puts the canvas centre at the
// screen centre, so canvas points have their origin at the centre. Layout runs before each
// draw and each pointer query, and at once through ForceUpdateCanvases.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/raycaster.h"
#include "engine/render/draw_layer.h"
#include "engine/ui/ui_types.h"

namespace engine {

class RectTransform;

class Canvas : public Component, public DrawLayer, public Raycaster {
  ENGINE_COMPONENT(Canvas)
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  // ScaleWithScreenSize: Expand keeps the whole reference area on screen (the smaller ratio),
  // Shrink fills the screen with it (the larger), MatchWidthOrHeight blends the two ratios
  // logarithmically by matchWidthOrHeight (0: width, 1: height).
  enum class ScreenMatchMode { Expand, Shrink, MatchWidthOrHeight };

  ScaleMode       scaleMode = ScaleMode::ScaleWithScreenSize;
  float           scaleFactor = 1;                  // ConstantPixelSize: screen pixels per canvas unit
  Vec2            referenceResolution{1334, 750};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float           matchWidthOrHeight = 0;
  int             sortingOrder = 0;

  float          currentScale() const;  // screen pixels per canvas unit for the screen as it is
  Vec2           size() const;          // the canvas in canvas units
  RectTransform& rectTransform() const;

  // Canvas points: canvas units, origin at the screen's centre, y up.
  Vec2 ScreenToCanvasPoint(Vec2 screen) const;
  Vec2 CanvasToScreenPoint(Vec2 canvasPoint) const;

  void UpdateLayout();                 // lays this canvas out now
  static void ForceUpdateCanvases();   // lays every enabled canvas out now
  // Enabled top-level canvases in drawing order; the list is good until the next call.
  static const std::vector<Canvas*>& all();

  // DrawLayer and Raycaster: the engine's side.
  int  drawOrder() const override { return sortingOrder; }
  void Draw() override;
  int  priority() const override;
  bool isUI() const override { return true; }
  void Raycast(Vec2 screen, std::vector<RaycastHit>& hits) override;

  // The root placement, for RectTransform: writes the root's position and scale.
  bool SyncRoot() const;
  std::uint64_t serial() const { return serial_.value; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Serial {
    std::uint64_t value;
    Serial();
    Serial(const Serial&) : Serial() {}  // a copied canvas is a newer one
    Serial& operator=(const Serial&) { return *this; }
  };
  Serial serial_;
  NotCopied<bool> registered_;
};

}  // namespace engine
