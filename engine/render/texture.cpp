/*
 * Holds a picture as ARGB8888 pixels in memory with a matching SDL texture that is built when it
 * is first drawn. Rows lie top-down in memory, while callers count y from the bottom. A picture
 * loaded from a file starts as its size and a way to decode it: EnsurePixels decodes on demand,
 * PrepareGpu uploads, possibly at reduced size, and LetPixelsGo then frees the memory unless
 * someone still wants it. Edits collect in a dirty rectangle until Apply sends it to the GPU copy.
 * SDL textures die with their renderer, so the stored copy counts as valid only while its
 * generation matches the current renderer's.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/image_header.h"
#include "engine/render/render_context.h"

namespace engine {
namespace {

constexpr int kAlignBytes  = 64;
// Row lengths are rounded up to this many pixels, which makes the total byte count a multiple of
// kAlignBytes, as std::aligned_alloc expects.
constexpr int kAlignPixels = kAlignBytes / 4;

std::atomic<std::uint64_t> gNextTextureId{1};  // pictures may be decoded on workers

// Rounds to nearest rather than truncating: 0.5 gives 127.5 and so 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// SDL's rows go top-down; ours go bottom-up.
SDL_Rect ToSdlRect(RectInt r, int textureHeight) { return {r.x, textureHeight - (r.y + r.h), r.w, r.h}; }

// Enough of a file for its header: a PNG's comes first, a JPEG's after its metadata.
constexpr std::size_t kHeaderBytes = 256 * 1024;

// Empty when the file can't be opened or has no bytes; a file shorter than kHeaderBytes comes back
// at its real length.
std::string ReadHead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string bytes(kHeaderBytes, '\0');
  in.read(bytes.data(), std::streamsize(bytes.size()));
  bytes.resize(std::size_t(in.gcount()));
  return bytes;
}

// The file as ARGB8888, or null with the reason in error.
SDL_Surface* DecodeArgb(const std::string& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) error = SDL_GetError();
  return argb;
}

// Beyond this, drawing a reduced copy would blur the picture visibly.
int ShiftFor(float drawScale) {
  // Both limits sit a tenth above the exact quarter and half, so a reduced copy is stretched by at
  // most 1.1 times: at 0.55 a half-size copy is drawn 0.55 / 0.5 = 1.1 times its size.
  if (drawScale <= 0.275f) return 2;
  if (drawScale <= 0.55f) return 1;
  return 0;
}

// Each 2x2 block averaged with its alpha as weight, so transparent pixels lend no colour to the edge.
std::vector<std::uint32_t> Halve(const std::uint32_t* src, int w, int h, std::ptrdiff_t pitch, int& outW, int& outH) {
  // Odd sizes round up, and the last column or row then stands in for its absent neighbour: a
  // width of 5 gives 3, whose last pixel reads column 4 twice. The pitch is in pixels, not bytes.
  outW = (w + 1) / 2;
  outH = (h + 1) / 2;
  std::vector<std::uint32_t> out(std::size_t(outW) * std::size_t(outH));
  for (int y = 0; y < outH; ++y) {
    const std::uint32_t* r0 = src + std::ptrdiff_t(2 * y) * pitch;
    const std::uint32_t* r1 = src + std::ptrdiff_t(std::min(2 * y + 1, h - 1)) * pitch;
    for (int x = 0; x < outW; ++x) {
      int                 x0 = 2 * x, x1 = std::min(2 * x + 1, w - 1);
      const std::uint32_t p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
      std::uint32_t       a = 0, r = 0, g = 0, b = 0;
      for (std::uint32_t v : p) {
        std::uint32_t pa = v >> 24;
        a += pa;
        r += ((v >> 16) & 0xFF) * pa;
        g += ((v >> 8) & 0xFF) * pa;
        b += (v & 0xFF) * pa;
      }
      std::uint32_t value = 0;
      if (a > 0) {
        // Adding half the divisor rounds to nearest. One opaque red pixel among three clear ones
        // gives a = 255 and r = 65025, so alpha (255 + 2) / 4 = 64 and red (65025 + 127) / 255 =
        // 255: full red at a quarter of the opacity.
        std::uint32_t half = a / 2;
        value = ((a + 2) / 4) << 24 | ((r + half) / a) << 16 | ((g + half) / a) << 8 | ((b + half) / a);
      }
      out[std::size_t(y) * std::size_t(outW) + std::size_t(x)] = value;
    }
  }
  return out;
}

// Copies an ARGB8888 surface into pixels of the same size.
void CopyRows(SDL_Surface* from, PixelSpan to) {
  // The surface's first row is the picture's top, which is the highest row of the span. Rows are
  // copied singly because the two sides may have different pitches.
  SDL_LockSurface(from);
  for (int y = 0; y < to.height; ++y)
    std::memcpy(to.row(to.height - 1 - y), static_cast<const std::uint8_t*>(from->pixels) + y * from->pitch,
                std::size_t(to.width) * 4);
  SDL_UnlockSurface(from);
}

// The path is captured by value because the function is kept in the texture and may run long after
// LoadFile has returned, and more than once.
Texture::Remake DecodeInto(const std::string& path) {
  return [path](PixelSpan out, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
      error = IMG_GetError();
      return false;
    }
    // The buffer was sized from the dimensions read earlier, so a file that decodes to another
    // size must be refused before a row is written. Otherwise the span's stride is negative, and
    // the conversion below starts at its top row with the stride negated to give SDL a positive
    // pitch in bytes.
    bool fits = loaded->w == out.width && loaded->h == out.height;
    if (!fits) {
      error = "decoded " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) + ", its header said " +
              std::to_string(out.width) + "x" + std::to_string(out.height);
    } else if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) ||
               SDL_ConvertPixels(out.width, out.height, loaded->format->format, loaded->pixels, loaded->pitch,
                                 SDL_PIXELFORMAT_ARGB8888, out.row(out.height - 1), int(-out.stride * 4)) != 0) {
      // Straight into our rows where SDL can; a palette goes through a converted copy.
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb) CopyRows(argb, out);
      else error = SDL_GetError();
      // From here on this is the result: a failed direct conversion still counts as success if the
      // converted copy worked.
      fits = argb != nullptr;
      if (argb) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(loaded);
    return fits;
  };
}

}  // namespace

void Texture::AlignedFree::operator()(std::uint32_t* p) const { std::free(p); }

Texture::Texture(int width, int height, bool allocate) : width_(width), height_(height), id_(gNextTextureId++) {
  // A width of 100 gives (100 + 15) / 16 * 16 = 112 pixels, or 448 bytes a row.
  pitch_ = (width + kAlignPixels - 1) / kAlignPixels * kAlignPixels;
  if (!allocate) return;
  std::size_t bytes = std::size_t(pitch_) * std::size_t(height) * 4;
  pixels_.reset(static_cast<std::uint32_t*>(std::aligned_alloc(kAlignBytes, bytes)));
  if (pixels_) std::memset(pixels_.get(), 0, bytes);
}

Texture::~Texture() {
  // A renderer destroys its textures along with itself, so a pointer from an earlier generation
  // must not be destroyed again.
  if (gpu_ && gpuGeneration_ == detail::RendererGeneration()) SDL_DestroyTexture(gpu_);
}

std::shared_ptr<Texture> Texture::Create(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Warning("Texture not created: bad size " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  std::shared_ptr<Texture> t(new Texture(width, height));
  if (!t->pixels_) {
    Log::Warning("Texture not created: out of memory for " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  return t;
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height) {
  std::shared_ptr<Texture> t = Create(width, height);
  // PrepareGpu picks the SDL access mode from this flag when it makes the GPU copy, so it has to
  // be set before the first draw.
  if (t) t->renderTarget_ = true;
  return t;
}

std::shared_ptr<Texture> Texture::CreateRemakable(int width, int height, std::string what, Remake remake) {
  if (width < 1 || height < 1) {
    Log::Warning("Texture not created: bad size " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  // No pixels are allocated yet; the remake function fills them when EnsurePixels first needs
  // them.
  std::shared_ptr<Texture> t(new Texture(width, height, false));
  t->what_   = std::move(what);
  t->remake_ = std::move(remake);
  return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
  std::string head = ReadHead(path);
  if (head.empty()) {
    Log::Warning("Texture not loaded: " + path + " (not readable)");
    return nullptr;
  }
  // Only the header has been looked at here, so a file with damaged picture data still yields a
  // texture; the failure appears in EnsurePixels, at the first use of its pixels.
  if (std::optional<ImageSize> size = ReadImageSize(head)) return CreateRemakable(size->width, size->height, path, DecodeInto(path));
  // Not a PNG or JPEG whose header we read: decode it now to learn its size.
  std::string  error;
  SDL_Surface* argb = DecodeArgb(path, error);
  if (!argb) {
    Log::Warning("Texture not loaded: " + path + " (" + error + ")");
    return nullptr;
  }
  std::shared_ptr<Texture> t = CreateRemakable(argb->w, argb->h, path, DecodeInto(path));
  if (t) {
    // EnsureAllocated instead of EnsurePixels, which would decode the file a second time. The
    // surface already decoded fills the memory, and the remake function serves if the pixels are
    // later let go.
    t->EnsureAllocated();
    CopyRows(argb, {t->rowTop(t->height_ - 1), -std::ptrdiff_t(t->pitch_), t->width_, t->height_});
  }
  SDL_FreeSurface(argb);
  return t;
}

void Texture::EnsureAllocated() const {
  if (pixels_) return;
  std::size_t bytes = std::size_t(pitch_) * std::size_t(height_) * 4;
  pixels_.reset(static_cast<std::uint32_t*>(std::aligned_alloc(kAlignBytes, bytes)));
  if (!pixels_) {
    Log::Warning("Texture not made: out of memory for " + std::to_string(width_) + "x" + std::to_string(height_));
    std::abort();  // every caller reads the pixels next; there is nothing safe to hand it
  }
  std::memset(pixels_.get(), 0, bytes);
}

void Texture::EnsurePixels() const {
  if (pixels_) return;
  EnsureAllocated();
  std::string error;
  // Row 0 of the span is the bottom one, last in memory, and the negative stride steps upwards
  // from it.
  PixelSpan   out{rowTop(height_ - 1), -std::ptrdiff_t(pitch_), width_, height_};
  if (remake_ && !remake_(out, error)) {
    // A failed decode may have written some rows, so they are cleared again. The warning is given
    // once, though the decode is retried whenever the pixels have been freed and are needed again.
    std::memset(pixels_.get(), 0, std::size_t(pitch_) * std::size_t(height_) * 4);
    if (!fileFailed_) {
      fileFailed_ = true;
      Log::Warning("Texture not loaded: " + what_ + " (" + error + "); it stays transparent");
    }
  }
}

void Texture::DoneReading() const {
  pixelsWanted_ = false;
  LetPixelsGo();
}

void Texture::Edited() {
  // The picture has to be in memory before it is changed, or the edit would land in an empty
  // buffer. Marking the pixels as wanted then keeps LetPixelsGo from dropping them after an
  // upload.
  EnsurePixels();
  pixelsWanted_ = true;
  if (edited_) return;
  edited_ = true;
  // A reduced GPU copy cannot take a rectangle of whole pixels: make it again whole.
  if (gpu_ && gpuShift_ != 0 && gpuGeneration_ == detail::RendererGeneration()) {
    SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
  }
}

void Texture::NoteRegionUse() const {
  // Averaged blocks can straddle a region's edge and mix in its neighbour's pixels, so from now on
  // PrepareGpu uses whole size. A reduced copy already made is dropped and rebuilt at the next
  // draw.
  regions_ = true;
  if (gpu_ && gpuShift_ != 0 && gpuGeneration_ == detail::RendererGeneration()) {
    SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
  }
}

void Texture::LetPixelsGo() const {
  if (remakable() && !pixelsWanted_) pixels_.reset();
}

std::uint32_t Texture::ToArgb(Color c) {
  return std::uint32_t(ToByte(c.a)) << 24 | std::uint32_t(ToByte(c.r)) << 16 | std::uint32_t(ToByte(c.g)) << 8 |
         std::uint32_t(ToByte(c.b));
}

Color Texture::FromArgb(std::uint32_t argb) {
  return {float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f, float(argb & 0xFF) / 255.0f,
          float(argb >> 24) / 255.0f};
}

std::uint32_t Texture::GetPixelRaw(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  EnsurePixels();
  // Keeps the pixels across draws until DoneReading, so that a run of single reads does not decode
  // the file over and over.
  pixelsWanted_ = true;
  // y counts from the bottom: in a texture 100 high, y = 0 reads stored row 99.
  return rowTop(height_ - 1 - y)[x];
}

Color Texture::GetPixel(int x, int y) const { return FromArgb(GetPixelRaw(x, y)); }

void Texture::SetPixelRaw(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Edited();
  rowTop(height_ - 1 - y)[x] = argb;
  dirty_ = RectInt::Union(dirty_, {x, y, 1, 1});
}

void Texture::SetPixel(int x, int y, Color c) { SetPixelRaw(x, y, ToArgb(c)); }

void Texture::Fill(Color c) { FillRect(bounds(), c); }

void Texture::FillRect(RectInt area, Color c) {
  area = RectInt::Intersect(area, bounds());
  if (area.Empty()) return;
  std::uint32_t v = ToArgb(c);
  PixelSpan     px = pixels();
  for (int y = area.y; y < area.y + area.h; ++y) std::fill_n(px.row(y) + area.x, area.w, v);
  dirty_ = RectInt::Union(dirty_, area);
}

PixelSpan Texture::pixels() {
  // Writing through the span marks nothing dirty: the caller follows up with MarkDirty and Apply,
  // or with Apply(area), for the change to reach the GPU copy.
  Edited();
  return {rowTop(height_ - 1), -std::ptrdiff_t(pitch_), width_, height_};
}

ConstPixelSpan Texture::pixels() const {
  EnsurePixels();
  pixelsWanted_ = true;
  return {rowTop(height_ - 1), -std::ptrdiff_t(pitch_), width_, height_};
}

void Texture::MarkDirty(RectInt area) {
  Edited();
  dirty_ = RectInt::Union(dirty_, RectInt::Intersect(area, bounds()));
}

void Texture::Apply() {
  if (!dirty_.Empty()) Upload(dirty_);
  dirty_ = {};
}

void Texture::Apply(RectInt area) {
  area = RectInt::Intersect(area, bounds());
  if (area.Empty()) return;
  Upload(area);
  // The pending rectangle is forgotten only if this upload covered all of it. With 10x10 dirty and
  // just its 5x5 corner applied, the whole 10x10 stays pending.
  if (RectInt::Union(area, dirty_) == area) dirty_ = {};
}

void Texture::Upload(RectInt area) const {
  // Counted even when nothing is uploaded below, so the version tells of applied changes whether
  // or not a GPU copy exists.
  ++version_;
  if (!pixels_) return;
  // Without a GPU copy there is nothing to bring up to date: the first draw uploads everything.
  if (!gpu_ || gpuGeneration_ != detail::RendererGeneration()) return;
  // In a texture 100 high, an area at y = 10 with height 20 becomes SDL row 100 - 30 = 70, which
  // is also the stored row the upload starts from.
  SDL_Rect r = ToSdlRect(area, height_);
  SDL_UpdateTexture(gpu_, &r, rowTop(r.y) + r.x, pitch_ * 4);
}

SDL_Texture* Texture::PrepareGpu(Color tint, BlendMode blend, float drawScale) const {
  SDL_Renderer* renderer = detail::SdlRenderer();
  if (!renderer) return nullptr;
  bool current = gpu_ && gpuGeneration_ == detail::RendererGeneration();
  int  shift   = remakable() && !regions_ ? ShiftFor(drawScale) : 0;
  // A copy finer than needed is kept, so shrinking a picture costs nothing. One made at scale 0.25
  // (shift 2) and then drawn at 0.5 (shift 1) is rebuilt at shift 0.
  if (current && shift < gpuShift_) {
    // Drawn larger than its copy allows: straight to whole size, so that a picture growing in
    // is decoded once more at most.
    SDL_DestroyTexture(gpu_);
    current = false;
    shift   = 0;
  }
  if (!current) {
    gpu_ = nullptr;  // an older renderer freed it, or it was too coarse
    // Remembered so that a texture SDL refused is not decoded and logged again at each draw.
    if (gpuFailed_) return nullptr;
    EnsurePixels();
    std::vector<std::uint32_t> reduced;
    int                        w = width_, h = height_;
    const std::uint32_t*       from  = pixels_.get();
    std::ptrdiff_t             pitch = pitch_;
    for (int i = 0; i < shift; ++i) {
      int nw = 0, nh = 0;
      // From the second round on, the source is the buffer being replaced; that works because
      // Halve returns a new vector before the old one is released.
      reduced = Halve(from, w, h, pitch, nw, nh);
      w = nw, h = nh, pitch = nw;
      from = reduced.data();
    }
    gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                             renderTarget_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!gpu_) {
      gpuFailed_ = true;
      Log::Warning("Texture not drawable (" + std::to_string(width_) + "x" + std::to_string(height_) +
                   "): " + SDL_GetError());
      return nullptr;
    }
    gpuGeneration_ = detail::RendererGeneration();
    // Opaque white is what a new SDL texture starts with, so an untinted draw needs no call, while
    // the -1 below makes the first draw set its blend mode.
    gpuMod_        = 0xFFFFFFFF;
    gpuBlend_      = -1;
    gpuShift_      = shift;
    SDL_UpdateTexture(gpu_, nullptr, from, int(pitch) * 4);
    LetPixelsGo();
  }
  std::uint32_t mod = ToArgb(tint);
  if (mod != gpuMod_) {
    SDL_SetTextureColorMod(gpu_, (mod >> 16) & 0xFF, (mod >> 8) & 0xFF, mod & 0xFF);
    SDL_SetTextureAlphaMod(gpu_, mod >> 24);
    gpuMod_ = mod;
  }
  if (int(blend) != gpuBlend_) {
    SDL_SetTextureBlendMode(gpu_, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    gpuBlend_ = int(blend);
  }
  return gpu_;
}

SDL_Rect Texture::GpuRect(const SDL_Rect& source) const {
  // The shift belongs to the current GPU copy, so this is meaningful after PrepareGpu has chosen
  // it.
  if (gpuShift_ == 0) return source;
  int step = 1 << gpuShift_;
  // The near edge rounds down and the far edge up, so the source stays covered. At shift 2, x = 5
  // with w = 6 gives x0 = 1 and x1 = 14 >> 2 = 3, which spans whole pixels 4 to 11.
  int x0 = source.x >> gpuShift_, y0 = source.y >> gpuShift_;
  int x1 = (source.x + source.w + step - 1) >> gpuShift_, y1 = (source.y + source.h + step - 1) >> gpuShift_;
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Texture::ReadBack() {
  SDL_Renderer* renderer = detail::SdlRenderer();
  if (!renderTarget_ || !renderer || !gpu_ || gpuGeneration_ != detail::RendererGeneration()) {
    Log::Warning("Texture not read back (" + std::to_string(width_) + "x" + std::to_string(height_) +
                 "): not a render target that has been drawn into");
    return false;
  }
  // SDL reads from the current render target, so this texture is made the target for the read and
  // the caller's is put back even on failure.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  bool ok = SDL_SetRenderTarget(renderer, gpu_) == 0 &&
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.get(), pitch_ * 4) == 0;
  if (!ok) Log::Warning(std::string("Texture not read back: ") + SDL_GetError());
  SDL_SetRenderTarget(renderer, previous);
  if (ok) dirty_ = {};  // the pixels are what the GPU copy holds
  return ok;
}

bool Texture::SavePng(const std::string& path) const {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The error code is not looked at: if the folder can't be made, saving the file fails below and
  // is logged there.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  EnsurePixels();
  // Wraps the stored pixels without copying, which works because they already lie top-down;
  // freeing the surface leaves them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.get(), width_, height_, 32, pitch_ * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::Warning("PNG not saved: " + path + " (" + SDL_GetError() + ")");
    return false;
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) Log::Warning("PNG not saved: " + path + " (" + IMG_GetError() + ")");
  return ok;
}

std::shared_ptr<Texture> Texture::Copy() const {
  std::shared_ptr<Texture> t = Create(width_, height_);
  if (!t) return t;
  EnsurePixels();
  // Equal widths give equal pitches, so one block copy takes all rows, padding included. The copy
  // has no remake function and keeps its own pixels.
  std::memcpy(t->pixels_.get(), pixels_.get(), std::size_t(pitch_) * height_ * 4);
  LetPixelsGo();
  return t;
}

}  // namespace engine
