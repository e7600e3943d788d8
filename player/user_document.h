// The player record as a document of named, typed fields: CBOR in the save file, JSON for
// people to read. Every field of User and Score is stored under its own name. Every field is
// required except Score's lastPlayed, which came later: missing, it reads as 0 (not known).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "player/user.h"

class UserDocument {
 public:
  struct Decoded {
    std::optional<User> user;   // set when the document is a complete record
    std::string         error;  // why it is not, otherwise
  };

  static std::vector<std::uint8_t> Encode(const User& user);         // CBOR bytes
  static Decoded                   Decode(std::span<const std::uint8_t> bytes);  // strict: every field, right types
  static std::string               ToJsonText(const User& user);     // indented JSON, the same names
};
