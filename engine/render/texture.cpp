#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/render_context.h"

namespace engine {
namespace {

constexpr int kAlignBytes  = 64;
constexpr int kAlignPixels = kAlignBytes / 4;

std::atomic<std::uint64_t> gNextTextureId{1};  // pictures may be decoded on workers

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// SDL's rows go top-down; ours go bottom-up.
SDL_Rect ToSdlRect(RectInt r, int textureHeight) { return {r.x, textureHeight - (r.y + r.h), r.w, r.h}; }

}  // namespace

void Texture::AlignedFree::operator()(std::uint32_t* p) const { std::free(p); }

Texture::Texture(int width, int height) : width_(width), height_(height), id_(gNextTextureId++) {
  pitch_ = (width + kAlignPixels - 1) / kAlignPixels * kAlignPixels;
  std::size_t bytes = std::size_t(pitch_) * std::size_t(height) * 4;
  pixels_.reset(static_cast<std::uint32_t*>(std::aligned_alloc(kAlignBytes, bytes)));
  if (pixels_) std::memset(pixels_.get(), 0, bytes);
}

Texture::~Texture() {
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
  if (t) t->renderTarget_ = true;
  return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Warning("Texture not loaded: " + path + " (" + IMG_GetError() + ")");
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    Log::Warning("Texture not loaded: " + path + " (" + SDL_GetError() + ")");
    return nullptr;
  }
  std::shared_ptr<Texture> t = Create(argb->w, argb->h);
  if (t) {
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row)
      std::memcpy(t->rowTop(row), static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch,
                  std::size_t(argb->w) * 4);
    SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  return t;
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
  return rowTop(height_ - 1 - y)[x];
}

Color Texture::GetPixel(int x, int y) const { return FromArgb(GetPixelRaw(x, y)); }

void Texture::SetPixelRaw(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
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

PixelSpan Texture::pixels() { return {rowTop(height_ - 1), -std::ptrdiff_t(pitch_), width_, height_}; }

ConstPixelSpan Texture::pixels() const { return {rowTop(height_ - 1), -std::ptrdiff_t(pitch_), width_, height_}; }

void Texture::MarkDirty(RectInt area) { dirty_ = RectInt::Union(dirty_, RectInt::Intersect(area, bounds())); }

void Texture::Apply() {
  if (!dirty_.Empty()) Upload(dirty_);
  dirty_ = {};
}

void Texture::Apply(RectInt area) {
  area = RectInt::Intersect(area, bounds());
  if (area.Empty()) return;
  Upload(area);
  if (RectInt::Union(area, dirty_) == area) dirty_ = {};
}

void Texture::Upload(RectInt area) const {
  ++version_;
  // Without a GPU copy there is nothing to bring up to date: the first draw uploads everything.
  if (!gpu_ || gpuGeneration_ != detail::RendererGeneration()) return;
  SDL_Rect r = ToSdlRect(area, height_);
  SDL_UpdateTexture(gpu_, &r, rowTop(r.y) + r.x, pitch_ * 4);
}

SDL_Texture* Texture::PrepareGpu(Color tint, BlendMode blend) const {
  SDL_Renderer* renderer = detail::SdlRenderer();
  if (!renderer) return nullptr;
  if (!gpu_ || gpuGeneration_ != detail::RendererGeneration()) {
    gpu_ = nullptr;  // an older renderer freed it
    if (gpuFailed_) return nullptr;
    gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                             renderTarget_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!gpu_) {
      gpuFailed_ = true;
      Log::Warning("Texture not drawable (" + std::to_string(width_) + "x" + std::to_string(height_) +
                   "): " + SDL_GetError());
      return nullptr;
    }
    gpuGeneration_ = detail::RendererGeneration();
    gpuMod_        = 0xFFFFFFFF;
    gpuBlend_      = -1;
    SDL_UpdateTexture(gpu_, nullptr, pixels_.get(), pitch_ * 4);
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

bool Texture::ReadBack() {
  SDL_Renderer* renderer = detail::SdlRenderer();
  if (!renderTarget_ || !renderer || !gpu_ || gpuGeneration_ != detail::RendererGeneration()) {
    Log::Warning("Texture not read back (" + std::to_string(width_) + "x" + std::to_string(height_) +
                 "): not a render target that has been drawn into");
    return false;
  }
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
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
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
  if (t) std::memcpy(t->pixels_.get(), pixels_.get(), std::size_t(pitch_) * height_ * 4);
  return t;
}

}  // namespace engine
