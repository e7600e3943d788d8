/*
 * Turns promotion pictures into sprites, from a file on disk or from a finished download, and
 * writes downloaded bytes to disk. Exists, Load and Save each check the name with IsPlainName
 * before joining it to the folder. Nothing is kept in memory between calls: after Load deletes a
 * file that does not decode, Exists answers false and the picture can be fetched and saved again.
 */
#include "promo/promo_cache.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace fs = std::filesystem;

bool PromoCache::IsPlainName(const std::string& id) {
  if (id.empty() || id == "." || id == "..") return false;
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be -61, count as below
  // 0x20 and be refused.
  for (char c : id)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

bool PromoCache::Exists(const std::string& folder, const std::string& name) {
  std::error_code ec;
  return IsPlainName(name) && fs::is_regular_file(fs::path(folder) / name, ec);
}

std::shared_ptr<engine::Sprite> PromoCache::Load(const std::string& folder, const std::string& name) {
  if (!IsPlainName(name)) return nullptr;
  fs::path path = fs::path(folder) / name;
  // Checked as a download is: a cached file was once outside bytes too.
  std::error_code ec;
  std::shared_ptr<engine::Texture> texture;
  // On an error file_size sets ec, so a missing file is never opened. A size of exactly 8388608
  // bytes (8 << 20) still passes; one byte more is refused unread.
  if (std::uintmax_t size = fs::file_size(path, ec); !ec && size <= kLargestFile) {
    // The stream closes at the end of this block, before the remove below, because Windows
    // normally refuses to delete an open file.
    std::ifstream in(path, std::ios::binary);
    std::string   bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    texture = engine::HttpClient::DecodeImage(bytes);
  }
  if (!texture) {
    engine::Log::Warning("More apps: the cached file " + path.string() + " is not a picture we show; removed");
    fs::remove(path, ec);
    return nullptr;
  }
  return engine::Sprite::CreateWhole(texture);
}

std::shared_ptr<engine::Sprite> PromoCache::FromDownload(const engine::HttpResponse& response) {
  return response.picture ? engine::Sprite::CreateWhole(response.picture) : nullptr;
}

bool PromoCache::Save(const std::string& folder, const std::string& name, const std::string& bytes) {
  std::error_code ec;
  std::string     failure;
  if (!IsPlainName(name)) {
    failure = "not a plain file name: " + name;
  } else {
    if (!fs::is_directory(folder, ec)) {
      engine::Log::Info("Creating directory");
      // An error here is not examined: without the folder the write below fails, and that is what
      // gets reported.
      fs::create_directories(folder, ec);
    }
    // Written beside the file, then renamed over it: a reader never sees half a picture.
    fs::path target = fs::path(folder) / name;
    // For "a.png" this is ".a.png.part". It lies in the same folder so that the rename stays
    // within one file system.
    fs::path part   = fs::path(folder) / ("." + name + ".part");
    {
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), std::streamsize(bytes.size()));
      // Closed before the test, so that an error in flushing the last buffered bytes (a full disk)
      // is seen too.
      out.close();
      if (!out) failure = "could not write " + part.string();
    }
    if (failure.empty()) {
      fs::rename(part, target, ec);
      if (ec) failure = ec.message();
    }
    // This overwrites ec, which is why the rename's message was copied into failure first.
    if (!failure.empty()) fs::remove(part, ec);
  }
  if (!failure.empty()) {
    engine::Log::Warning("Failed To Save Data to: " + Backslashed(folder));
    engine::Log::Warning("Error: " + failure);
    return false;
  }
  engine::Log::Info("Saved Data to: " + Backslashed(folder));
  return true;
}

std::string PromoCache::Backslashed(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}
