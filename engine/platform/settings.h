// The build's settings: one JSON object shipped with the assets (settings.json), or the file
// given with --settings. A program registers each key it reads with its type and default,
// before Application::Start. The file is checked against the registered keys when a setting
// is first read after loading: an unknown key or a value of the wrong type is a warning naming
// the key, and the key keeps its default. A program that reads no setting checks nothing.
#pragma once
#include <string>

namespace engine {

class Settings {
 public:
  enum class Type { Bool, Int, Number, Text };

  // Declares a key with its type and default; registering it again replaces both.
  static void RegisterBool(const std::string& key, bool defaultValue);
  static void RegisterInt(const std::string& key, int defaultValue);
  static void RegisterNumber(const std::string& key, double defaultValue);
  static void RegisterText(const std::string& key, const std::string& defaultValue);
  static bool IsRegistered(const std::string& key);

  // Reads a settings file in place of the previous one. False, with a warning naming the file,
  // when it is missing or not a JSON object; every key then has its default.
  static bool Load(const std::string& path);
  static const std::string& loadedFile();  // empty when none was read
  static void Clear();                     // forgets the file's values (keys stay registered)

  // The file's value of a registered key, or its default. Reading an unregistered key or one of
  // another type is a warning naming it, and gives false, 0 or "".
  static bool        GetBool(const std::string& key);
  static int         GetInt(const std::string& key);
  static double      GetNumber(const std::string& key);  // an Int key reads as a number too
  static std::string GetText(const std::string& key);
};

}  // namespace engine
