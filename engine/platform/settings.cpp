/*
 * Holds one process-wide table of registered keys beside the JSON object loaded last. Load only
 * parses the file and marks it unchecked; the first read runs Check, which warns about unknown
 * keys and converts each registered key's value. The getters go through Read, which picks the
 * file's value or the default. The table has no lock, so calls from several threads need their own
 * ordering.
 */
#include "engine/platform/settings.h"

#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

using Value = std::variant<bool, int, double, std::string>;  // in the order of Settings::Type

// Both values hold the variant alternative that belongs to type; the getters rely on this when
// they call std::get.
struct Key {
  Settings::Type       type;
  Value                defaultValue;
  std::optional<Value> fileValue;  // set when the file holds a value of the right type
};

// Starts as checked because there is no file to match yet; only a successful Load clears the flag.
struct SettingsState {
  std::map<std::string, Key> keys;     // registrations last for the whole process
  nlohmann::json             file;     // the loaded object, or null
  std::string                path;
  bool                       checked = true;  // the file was matched against the keys
};
SettingsState gSettings;

const char* TypeName(Settings::Type type) {
  switch (type) {
    case Settings::Type::Bool: return "true or false";
    case Settings::Type::Int: return "whole number";
    case Settings::Type::Number: return "number";
    case Settings::Type::Text: return "text";
  }
  return "?";
}

std::string Show(const Value& v) {
  std::ostringstream s;
  // The bool branch is needed because a stream would print 1 or 0, and text is quoted so that an
  // empty default still shows in the warning.
  std::visit([&s](const auto& x) {
    if constexpr (std::is_same_v<std::decay_t<decltype(x)>, bool>) s << (x ? "true" : "false");
    else if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) s << '"' << x << '"';
    else s << x;
  }, v);
  return s.str();
}

// Conversion is strict: for an Int key 3 is accepted but 3.0 and "3" are not, while a Number key
// takes both 3 and 3.0. An empty result tells Apply to warn.
std::optional<Value> Convert(Settings::Type type, const nlohmann::json& j) {
  switch (type) {
    case Settings::Type::Bool:
      if (j.is_boolean()) return Value(j.get<bool>());
      break;
    case Settings::Type::Int:
      if (j.is_number_integer()) {
        // Unsigned JSON numbers above the int range fail both checks below.
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())) break;
        // An unsigned value is known to fit an int by now. Without the test above,
        // 18446744073709551615 would turn into -1 here and pass the range check.
        auto n = j.get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return Value(int(n));
      }
      break;
    case Settings::Type::Number:
      if (j.is_number()) return Value(j.get<double>());
      break;
    case Settings::Type::Text:
      if (j.is_string()) return Value(j.get<std::string>());
      break;
  }
  return std::nullopt;
}

// Takes the file's value for one registered key, warning when it has the wrong type.
void Apply(const std::string& name, Key& key) {
  // Dropped first, so a key that the current file lacks or gives with the wrong type falls back to
  // its default.
  key.fileValue.reset();
  if (!gSettings.file.is_object()) return;
  auto it = gSettings.file.find(name);
  if (it == gSettings.file.end()) return;
  key.fileValue = Convert(key.type, *it);
  if (!key.fileValue)
    Log::Warning("Setting " + name + " in " + gSettings.path + " should be a " + TypeName(key.type) + ", not " +
                 it->dump() + "; the default " + Show(key.defaultValue) + " is used");
}

void Check() {
  if (gSettings.checked) return;
  // Set before the work, so the file is matched, and its warnings logged, once per Load rather
  // than at each read.
  gSettings.checked = true;
  if (!gSettings.file.is_object()) return;
  for (auto& [name, _] : gSettings.file.items())
    if (!gSettings.keys.count(name)) Log::Warning("Unknown setting " + name + " in " + gSettings.path + ": ignored");
  for (auto& [name, key] : gSettings.keys) Apply(name, key);
}

void Register(const std::string& name, Settings::Type type, Value defaultValue) {
  Key& key         = gSettings.keys[name];
  key.type         = type;
  key.defaultValue = std::move(defaultValue);
  // A value converted for an earlier type must not outlive a change of type. If the file was
  // already checked, it is converted again just below, so keys registered late still get their
  // value.
  key.fileValue.reset();
  if (gSettings.checked) Apply(name, key);  // otherwise the first read applies it
}

// The value of a key read as type; null (after a warning) when it cannot be.
const Value* Read(const std::string& name, Settings::Type type) {
  // Waiting until the first read lets a program load the file before it registers its keys without
  // those keys being reported as unknown.
  Check();
  auto it = gSettings.keys.find(name);
  if (it == gSettings.keys.end()) {
    Log::Warning("Setting not registered: " + name);
    return nullptr;
  }
  const Key& key   = it->second;
  // Widening is the one mismatch allowed: an Int key can be read as a number, but a Number key
  // cannot be read as an int, since its fraction would be lost.
  bool       fits  = key.type == type || (type == Settings::Type::Number && key.type == Settings::Type::Int);
  if (!fits) {
    Log::Warning("Setting " + name + " is a " + TypeName(key.type) + ", not a " + TypeName(type));
    return nullptr;
  }
  // The pointer leads into the table, so it is good only until the key is registered again or the
  // file's values are cleared; the getters copy from it at once.
  return key.fileValue ? &*key.fileValue : &key.defaultValue;
}

}  // namespace

void Settings::RegisterBool(const std::string& key, bool defaultValue) { Register(key, Type::Bool, defaultValue); }
void Settings::RegisterInt(const std::string& key, int defaultValue) { Register(key, Type::Int, defaultValue); }
void Settings::RegisterNumber(const std::string& key, double defaultValue) {
  Register(key, Type::Number, defaultValue);
}
void Settings::RegisterText(const std::string& key, const std::string& defaultValue) {
  Register(key, Type::Text, defaultValue);
}
bool Settings::IsRegistered(const std::string& key) { return gSettings.keys.count(key) != 0; }

bool Settings::Load(const std::string& path) {
  // Clearing comes first, so a failed load leaves the defaults and not the previous file's values.
  Clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("Settings file not found: " + path + "; every setting has its default");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // catches.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warning("Settings file is not a JSON object: " + path + "; every setting has its default");
    return false;
  }
  gSettings.file    = std::move(doc);
  gSettings.path    = path;
  // Makes the next read match the new file against the keys.
  gSettings.checked = false;
  Log::Info("Settings from " + path);
  return true;
}

const std::string& Settings::loadedFile() { return gSettings.path; }

void Settings::Clear() {
  gSettings.file    = nullptr;
  gSettings.path.clear();
  gSettings.checked = true;
  for (auto& [_, key] : gSettings.keys) key.fileValue.reset();
}

bool Settings::GetBool(const std::string& key) {
  const Value* v = Read(key, Type::Bool);
  return v ? std::get<bool>(*v) : false;
}

int Settings::GetInt(const std::string& key) {
  const Value* v = Read(key, Type::Int);
  return v ? std::get<int>(*v) : 0;
}

double Settings::GetNumber(const std::string& key) {
  const Value* v = Read(key, Type::Number);
  if (!v) return 0;
  // An Int key passes Read with its int still in the variant, and std::get<double> would throw on
  // it.
  return std::holds_alternative<int>(*v) ? double(std::get<int>(*v)) : std::get<double>(*v);
}

std::string Settings::GetText(const std::string& key) {
  const Value* v = Read(key, Type::Text);
  return v ? std::get<std::string>(*v) : std::string();
}

}  // namespace engine
