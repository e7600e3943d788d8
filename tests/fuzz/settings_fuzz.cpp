// A settings file as a user could hand it over with --settings.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The process id keeps fuzzers running side by side from overwriting each other's file; each
  // input reuses the same path.
  static const std::string path = "/tmp/railbury-fuzz-settings-" + std::to_string(::getpid()) + ".json";
  // Keys are registered once, before the first load, one for each kind of value.
  static bool              once = [] {
    engine::Log::SetEcho(false);
    engine::Settings::RegisterBool("AdvertismentEnabled", false);
    engine::Settings::RegisterInt("interstitialTime", 180);
    engine::Settings::RegisterNumber("crossPromotionTime", 300);
    engine::Settings::RegisterText("uriButton", "");
    return true;
  }();
  (void)once;
  // The unnamed stream closes with this statement, so Load finds the complete input.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  engine::Settings::Load(path);
  engine::Settings::GetBool("AdvertismentEnabled");
  engine::Settings::GetInt("interstitialTime");
  engine::Settings::GetNumber("crossPromotionTime");
  engine::Settings::GetText("uriButton");
  // A key nobody registered must be survived as well.
  engine::Settings::GetText("notRegistered");
  engine::Log::Clear();
  return 0;
}
