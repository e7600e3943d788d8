// The name each language code is shown by on the language panel, in that language.
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace Quillory {

class Dict {
 public:
  // Code to display name, for every code of Main::Languages.
  static inline const std::map<std::string, std::string, std::less<>> lenguages{
      {"br", "BRITISH ENGLISH"}, {"es", "ESPAÑOL"},   {"en", "AMERICAN ENGLISH"}, {"it", "ITALIANO"},
      {"de", "DEUTSCH"},         {"fr", "FRANÇAIS"},  {"ru", "русский"},          {"pt", "PORTUGUÊS"},
      {"la", "ESPAÑOL LATINO"},  {"pl", "POLSKI"},
  };

  // The display name of code, or "Missing" for a code not in the table.
  static std::string FromCode(std::string_view code);
};

}  // namespace Quillory
