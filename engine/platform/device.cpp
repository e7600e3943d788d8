/*
 * Picks the run's language once and hands web and mail addresses to the desktop. Init rebuilds the
 * one shared state, so it has to run before the getters mean anything. The language comes from the
 * override, then SDL, then the environment, then English, with each source passed through the same
 * locale parser. Addresses are filtered before SDL sees them, and the accepted ones are kept in a
 * list.
 */
#include "engine/platform/device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace engine {
namespace {

struct DeviceState {
  std::string              appId;
  std::string              language = "en";
  bool                     headless = false;
  std::vector<std::string> opened;
};
DeviceState gDevice;

// The language part of a locale ("pt_BR.UTF-8", "de-AT", "uk"): two letters, lower case.
// "C", "POSIX" and anything that is not a two-letter code mean unknown.
std::optional<std::string> LanguageOf(const std::string& locale) {
  std::size_t n = 0;
  while (n < locale.size() && std::isalpha(static_cast<unsigned char>(locale[n]))) ++n;
  // A separator must follow the letters, so "pt_BR" gives "pt" while "en1" is refused; "POSIX"
  // fails on its length.
  bool ends = n == locale.size() || locale[n] == '_' || locale[n] == '-' || locale[n] == '.' || locale[n] == '@';
  if (n != 2 || !ends) return std::nullopt;
  std::string code = locale.substr(0, 2);
  for (char& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
  return code;
}

std::optional<std::string> SdlLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return std::nullopt;
  std::optional<std::string> code;
  // Only the first preference is read; if it has no two-letter code, the environment is asked
  // next.
  if (locales[0].language) code = LanguageOf(locales[0].language);
  SDL_free(locales);
  return code;
}

// The POSIX order: the first of these that is set decides.
std::optional<std::string> EnvironmentLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    // An empty variable counts as unset, but LC_ALL="C" ends the search with no language even when
    // LANG is "de_DE".
    if (v && *v) return LanguageOf(v);
  }
  return std::nullopt;
}

std::string ChooseLanguage(const std::string& override) {
  if (!override.empty()) {
    if (auto code = LanguageOf(override)) return *code;
    Log::Warning("Language code not understood: " + override + "; using the system's");
  }
  if (auto code = SdlLanguage()) return *code;
  if (auto code = EnvironmentLanguage()) return *code;
  return "en";
}

bool AllowedScheme(const std::string& url) {
  std::size_t colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  std::string rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.compare(0, 2, "//") == 0;
  if (scheme == "mailto") return !rest.empty();
  return false;
}

}  // namespace

void Device::Init(const std::string& appId, const std::string& langOverride, bool headless) {
  gDevice          = DeviceState{};
  gDevice.appId    = appId;
  gDevice.headless = headless;
  gDevice.language = ChooseLanguage(langOverride);
}

const std::string& Device::systemLanguage() { return gDevice.language; }
const std::string& Device::applicationId() { return gDevice.appId; }
const std::vector<std::string>& Device::openedURLs() { return gDevice.opened; }

bool Device::OpenURL(const std::string& url) {
  // The cast keeps bytes above 127 from reaching iscntrl as negative values, which is undefined.
  bool control = std::any_of(url.begin(), url.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
  if (control || !AllowedScheme(url)) {
    Log::Warning("URL refused (only http, https and mailto open): " + url);
    return false;
  }
  if (!gDevice.headless && SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("URL not opened: " + url + ": " + SDL_GetError());
    return false;
  }
  Log::Info("Open URL: " + url);
  // Headless runs get here without calling SDL; a failed open has already returned and is not
  // listed.
  gDevice.opened.push_back(url);
  return true;
}

// Only the first quit sets the exit code, so an earlier failure code survives this call.
void Device::Quit() { Application::Quit(0); }

}  // namespace engine
