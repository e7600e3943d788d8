/*
 * Hands out SDL_ttf fonts from a small cache in which each open font reads from a file buffer held
 * in memory. Get starts the library, searches the open fonts, and only on a miss goes through Open
 * and LoadFile. Everything lives in one state object, which Shutdown empties and resets, so a
 * later Get can start afresh.
 */
#include "engine/render/text_font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine::detail {
namespace {

// A font file's bytes; fonts opened from it read them for as long as they are open.
struct FontFile {
  void*       data   = nullptr;
  std::size_t size   = 0;
  bool        failed = false;  // warned already; not tried again
};

struct OpenFont {
  std::string path;
  int         pixelSize = 0;
  int         outline   = 0;
  TTF_Font*   font      = nullptr;
};

struct CacheState {
  bool                                      started     = false;
  bool                                      startFailed = false;
  std::unordered_map<std::string, FontFile> files;
  // A list lets a used font move to the front without disturbing the others; the back is closed
  // first.
  std::list<OpenFont>                       fonts;  // most recently used first
};
CacheState g;

bool Start() {
  if (g.started) return true;
  if (g.startFailed) return false;
  if (TTF_Init() != 0) {
    // Remembered so that the warning comes once and later calls return at once, until Shutdown
    // resets it.
    g.startFailed = true;
    Log::Warning(std::string("Text is off: SDL_ttf did not start (") + TTF_GetError() + ")");
    return false;
  }
  g.started = true;
  return true;
}

FontFile* LoadFile(const std::string& path) {
  // Creates the entry on first use. Map elements stay put when the table grows, so the returned
  // pointer survives later insertions.
  FontFile& file = g.files[path];
  if (file.failed) return nullptr;
  if (!file.data) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    // The final 1 closes the stream, on failure as well; the buffer is SDL's and goes back through
    // SDL_free.
    file.data     = rw ? SDL_LoadFile_RW(rw, &file.size, 1) : nullptr;
    if (!file.data) {
      file.failed = true;
      Log::Warning("Font not found: " + path + " (" + SDL_GetError() + ")");
      return nullptr;
    }
  }
  return &file;
}

TTF_Font* Open(const std::string& path, int pixelSize, int outline) {
  FontFile* file = LoadFile(path);
  if (!file) return nullptr;
  // Wraps the buffer without copying it. Closing the font closes this stream but leaves the bytes
  // for other sizes.
  SDL_RWops* rw   = SDL_RWFromConstMem(file->data, int(file->size));
  TTF_Font*  font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) {
    // Marks the whole file, so other sizes are refused from then on too; fonts already open from
    // it are still found by Get.
    file->failed = true;
    Log::Warning("Font not opened: " + path + " at " + std::to_string(pixelSize) + " px (" + TTF_GetError() + ")");
    return nullptr;
  }
  // Light hinting loads a glyph about three times faster than the font's own instructions and
  // looks as good at the sizes children read.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  return font;
}

}  // namespace

// The cache keeps ownership: callers must not close the font, and a later call that opens another
// may close it.
TTF_Font* TextFontCache::Get(const std::string& path, int pixelSize, int outline) {
  if (!Start()) return nullptr;
  for (auto it = g.fonts.begin(); it != g.fonts.end(); ++it) {
    if (it->pixelSize != pixelSize || it->outline != outline || it->path != path) continue;
    if (it != g.fonts.begin()) g.fonts.splice(g.fonts.begin(), g.fonts, it);
    return it->font;
  }
  TTF_Font* font = Open(path, pixelSize, outline);
  if (!font) return nullptr;
  g.fonts.push_front({path, pixelSize, outline, font});
  // The new font is at the front, so it is never the one closed here.
  while (g.fonts.size() > std::size_t(kMaxFonts)) {
    TTF_CloseFont(g.fonts.back().font);
    g.fonts.pop_back();
  }
  return font;
}

int TextFontCache::openCount() { return int(g.fonts.size()); }

void TextFontCache::Shutdown() {
  // Fonts close before their file buffers are freed, because they read from them, and before
  // TTF_Quit.
  for (OpenFont& f : g.fonts) TTF_CloseFont(f.font);
  g.fonts.clear();
  for (auto& [path, file] : g.files) SDL_free(file.data);
  g.files.clear();
  if (g.started) TTF_Quit();
  g = CacheState{};
}

}  // namespace engine::detail
