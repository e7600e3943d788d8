// Album folders for tests: kept paintings written as real JPEG files with their write times a
// second apart (the first written is the oldest), and a broken one among them when asked.
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace AlbumFixture {

namespace fs = std::filesystem;

// A w x h JPEG of one colour (0xRRGGBB).
inline void WriteJpeg(const fs::path& path, int w, int h, std::uint32_t rgb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xff000000u | rgb);
  IMG_Init(IMG_INIT_JPG);
  IMG_SaveJPG(s, path.c_str(), 90);
  SDL_FreeSurface(s);
}

// A file named like ours whose bytes are not a JPEG past its first marker.
inline void WriteBroken(const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "\xFF\xD8\xFF\xE0 this is not a picture at all";
}

inline void SetAge(const fs::path& path, int secondsAgo) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

// count kept paintings "Railbury <i>.jpg" in album, i = 0 the oldest; brokenAt (when in range)
// is written broken.
inline void WriteAlbum(const fs::path& album, int count, int brokenAt = -1, int w = 320, int h = 180) {
  fs::create_directories(album);
  for (int i = 0; i < count; ++i) {
    fs::path file = album / ("Railbury " + std::to_string(i) + ".jpg");
    if (i == brokenAt) WriteBroken(file);
    else WriteJpeg(file, w, h, 0x204080u + std::uint32_t(i) * 0x030201u);
    SetAge(file, 1000 - i);
  }
}

}  // namespace AlbumFixture
