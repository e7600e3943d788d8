// A picture whose pixels stay readable and writable on the CPU, copied to the GPU on demand.
//
// Pixel coordinates are like the world's: x to the right, y UP, (0, 0) the bottom-left pixel.
// Pixels are ARGB8888 as one 32-bit value (0xAARRGGBB). Writes are seen in the drawing after
// Apply(): it uploads only the rectangle changed since the last upload. The GPU copy is made
// lazily, on the first draw, from all the pixels.
//
// A picture that can be made again (one loaded from a file, a scaled copy of another) takes no
// memory until it is first needed: a draw makes it into the GPU copy, at a half or a quarter of
// its size when it is only drawn that small, and lets the CPU copy go again; reading its pixels
// makes them in full and keeps them. Once written to, it keeps its pixels and draws at full size.
//
// A render target (CreateRenderTarget) is drawn into by a camera (Camera::targetTexture): its
// picture lives in the GPU copy, and its pixels catch up with it only through ReadBack().
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <SDL_rect.h>

#include "engine/core/math.h"
#include "engine/render/blend_mode.h"

struct SDL_Texture;

namespace engine {

// A view of pixels by rows, y up. Rows are stored top row first, so the stride (in pixels,
// from one row to the row above) is negative.
template <typename Pixel>
struct PixelSpanOf {
  Pixel*         bottomRow = nullptr;
  std::ptrdiff_t stride    = 0;
  int            width = 0, height = 0;

  Pixel* row(int y) const { return bottomRow + y * stride; }
  Pixel& at(int x, int y) const { return row(y)[x]; }
};
using PixelSpan      = PixelSpanOf<std::uint32_t>;
using ConstPixelSpan = PixelSpanOf<const std::uint32_t>;

class Texture {
 public:
  // A transparent texture; null (and a warning) for a size below 1.
  static std::shared_ptr<Texture> Create(int width, int height);
  // A transparent render target that cameras can draw into; null (and a warning) below 1.
  static std::shared_ptr<Texture> CreateRenderTarget(int width, int height);
  // A PNG (or any picture SDL_image reads); null and a warning naming the path on failure. A PNG
  // or JPEG is only measured here; a body that fails to decode later warns then and stays
  // transparent.
  static std::shared_ptr<Texture> LoadFile(const std::string& path);
  // Fills a transparent picture of the texture's size; false, with the reason, when it cannot.
  using Remake = std::function<bool(PixelSpan pixels, std::string& error)>;
  // A texture whose pixels remake makes whenever they are needed; what names it in warnings.
  static std::shared_ptr<Texture> CreateRemakable(int width, int height, std::string what, Remake remake);

  static std::uint32_t ToArgb(Color c);
  static Color         FromArgb(std::uint32_t argb);

  ~Texture();
  Texture(const Texture&)            = delete;
  Texture& operator=(const Texture&) = delete;

  int     width() const { return width_; }
  int     height() const { return height_; }
  RectInt bounds() const { return {0, 0, width_, height_}; }
  bool    renderTarget() const { return renderTarget_; }

  // Outside the texture: reads are transparent, writes are ignored.
  Color         GetPixel(int x, int y) const;
  std::uint32_t GetPixelRaw(int x, int y) const;
  void          SetPixel(int x, int y, Color c);
  void          SetPixelRaw(int x, int y, std::uint32_t argb);
  void          Fill(Color c);
  void          FillRect(RectInt area, Color c);  // clipped to the texture

  // Direct access; writes through it are uploaded after MarkDirty or by Apply(area).
  PixelSpan      pixels();
  ConstPixelSpan pixels() const;
  void           MarkDirty(RectInt area);
  RectInt        dirtyRect() const { return dirty_; }  // changed since the last upload

  void Apply();              // uploads the dirty rectangle
  void Apply(RectInt area);  // uploads that rectangle; the dirty one is kept unless inside it

  // Render targets: copies the drawn picture into the pixels; false (and a warning) when
  // nothing has been drawn into it under the current renderer.
  bool ReadBack();

  bool SavePng(const std::string& path) const;  // false and a warning naming the path on failure
  std::shared_ptr<Texture> Copy() const;        // same pixels, its own GPU copy

  // Engine-internal: a number no other texture of this run has, and one that moves on whenever the
  // drawn picture may have changed (an upload, a camera drawing into it). The renderer compares
  // them to see which frames changed.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  void          NoteDrawnInto() const { ++version_; }

  // Engine-internal: the GPU copy for the current renderer with this tint and blend set,
  // created (from all the pixels) when missing; null without a renderer. drawScale is screen
  // pixels per texture pixel of the draw it is for: a loaded picture drawn small enough is
  // kept reduced on the GPU, and made again finer when a larger draw needs it.
  SDL_Texture* PrepareGpu(Color tint, BlendMode blend, float drawScale = 1) const;
  // Engine-internal: a source rectangle (SDL's, y down, texture pixels) on the GPU copy.
  SDL_Rect GpuRect(const SDL_Rect& source) const;
  // Engine-internal: a sprite draws part of it, so its GPU copy stays whole-sized (a reduced
  // copy would bleed neighbouring regions into each other).
  void NoteRegionUse() const;
  // A one-off reader is done with the pixels: a remakable picture need not keep them for it.
  void DoneReading() const;
  // Whether the pixels are in memory now (tests, memory figures).
  bool pixelsInMemory() const { return bool(pixels_); }
  // The GPU copy's reduction: 0 whole, 1 half, 2 quarter (tests).
  int gpuReduction() const { return gpuShift_; }

 private:
  Texture(int width, int height, bool allocate = true);
  std::uint32_t* rowTop(int memoryRow) const { return pixels_.get() + std::ptrdiff_t(memoryRow) * pitch_; }
  void           Upload(RectInt area) const;
  // The pixels, decoded from the file when they are not in memory (transparent if that fails).
  void EnsurePixels() const;
  void EnsureAllocated() const;  // zeros when newly allocated
  void Edited();  // a write: the file no longer holds the picture
  // An unwritten picture that can be made again: its GPU copy may be reduced, its pixels let go.
  bool remakable() const { return remake_ && !edited_ && !renderTarget_; }
  void LetPixelsGo() const;

  struct AlignedFree {
    void operator()(std::uint32_t* p) const;
  };

  int                                        width_ = 0, height_ = 0;
  int                                        pitch_ = 0;  // pixels per stored row (64-byte multiple)
  mutable std::unique_ptr<std::uint32_t[], AlignedFree> pixels_;  // 64-byte aligned, top row first
  RectInt                                    dirty_;
  bool                                       renderTarget_ = false;
  std::string                                what_;    // names a remakable picture in warnings
  Remake                                     remake_;
  bool                                       edited_       = false;
  mutable bool                               pixelsWanted_ = false;  // a reader asked: keep them
  mutable bool                               regions_      = false;
  mutable bool                               fileFailed_   = false;  // warned once already
  mutable int                                gpuShift_     = 0;
  std::uint64_t                              id_;
  mutable std::uint64_t                      version_ = 0;

  mutable SDL_Texture*  gpu_           = nullptr;
  mutable std::uint32_t gpuGeneration_ = 0;           // renderer generation gpu_ belongs to
  mutable std::uint32_t gpuMod_        = 0xFFFFFFFF;  // colour and alpha mod set on gpu_
  mutable int           gpuBlend_      = -1;
  mutable bool          gpuFailed_     = false;       // warned once already
};

}  // namespace engine
