/*
 * Tries the record file, then its backup, through SaveFile::Read, and prints whichever decodes
 * first with UserDocument::ToJsonText.
 */
#include "player/record_printer.h"

#include <filesystem>

#include "player/save_file.h"
#include "player/user_document.h"

int PrintRecord(const std::string& dataDir, std::ostream& out) {
  namespace fs = std::filesystem;
  const fs::path  file   = SaveFile::Record(dataDir);
  const fs::path  backup = SaveFile::Backup(file);
  std::error_code ec;
  // The error_code overloads return false instead of throwing, so a path that cannot be examined
  // counts as absent.
  if (!fs::exists(file, ec) && !fs::exists(backup, ec)) {
    out << "No player record in " << dataDir << "\n";
    return 1;
  }
  // The order the game's own load uses: the file, then its backup.
  UserDocument::Decoded read = SaveFile::Read(file);
  if (!read.user) {
    UserDocument::Decoded fromBackup = SaveFile::Read(backup);
    if (!fromBackup.user) {
      // The reason printed is the main file's, not the backup's.
      out << "No readable player record in " << dataDir << ": " << read.error << "\n";
      return 1;
    }
    read = std::move(fromBackup);
  }
  out << UserDocument::ToJsonText(*read.user) << "\n";
  return 0;
}
