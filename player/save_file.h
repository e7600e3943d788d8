// The player record's file: where it lives, a write that never leaves it half-written, and the
// names of the files kept beside it.
//
// A write goes to "<file>.tmp", is flushed to the disk, and is renamed over the file; the file
// it replaces stays as "<file>.bak". A crash at any point leaves either the old or the new
// record under the file's name, and the one before it as the backup.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "player/user_document.h"

class SaveFile {
 public:
  using Path = std::filesystem::path;

  static Path Folder(const Path& dataDir);  // "Saves" under the data folder
  static Path Record(const Path& dataDir);  // Folder / ("UserInfo" + GameName + ".binary")
  static Path Backup(const Path& file);     // the previous good record
  static Path Temporary(const Path& file);  // a write in progress

  // Writes bytes to file as described above. False, with the reason in error, when it failed;
  // the old file is then untouched.
  static bool Write(const Path& file, std::span<const std::uint8_t> bytes, std::string& error);
  // Reads and decodes a record; the error says why there is none (missing, unreadable, damaged).
  static UserDocument::Decoded Read(const Path& file);
  // Renames an unreadable file to an unused "<file>.unreadable-<date>-<time>[-n]" beside it.
  // Returns the new name, or an empty path (the file stays where it was) when it could not move.
  static Path SetAside(const Path& file);
};
