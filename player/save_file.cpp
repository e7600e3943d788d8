// POSIX open/fsync/rename: the steps a durable replacement needs, available on every target
// (Linux, Android, iOS, the web's file system).
#include "player/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/platform/folders.h"
#include "frame/main.h"

namespace fs = std::filesystem;

namespace {

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename itself is only durable once the folder's entry is on the disk.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The backup is a second name for the file being replaced (a hard link), or a copy where the
// file system has no links. Failing to keep it does not stop the save.
void KeepBackup(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  const fs::path backup = SaveFile::Backup(file);
  fs::remove(backup, ec);
  fs::create_hard_link(file, backup, ec);
  if (ec) fs::copy_file(file, backup, fs::copy_options::overwrite_existing, ec);
}

std::string Stamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm     local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

SaveFile::Path SaveFile::Folder(const Path& dataDir) { return dataDir / "Saves"; }

SaveFile::Path SaveFile::Record(const Path& dataDir) {
  return Folder(dataDir) / ("UserInfo" + std::string(Main::GameName) + ".binary");
}

SaveFile::Path SaveFile::Backup(const Path& file) { return Path(file.string() + ".bak"); }
SaveFile::Path SaveFile::Temporary(const Path& file) { return Path(file.string() + ".tmp"); }

bool SaveFile::Write(const Path& file, std::span<const std::uint8_t> bytes, std::string& error) {
  const Path temporary = Temporary(file);
  int        fd        = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Errno("cannot create " + temporary.string());
    return false;
  }
  bool written = WriteAll(fd, bytes);
  if (!written) error = Errno("cannot write " + temporary.string());
  if (written && ::fsync(fd) != 0) {
    error   = Errno("cannot flush " + temporary.string());
    written = false;
  }
  if (::close(fd) != 0 && written) {
    error   = Errno("cannot close " + temporary.string());
    written = false;
  }
  std::error_code ec;
  if (!written) {
    fs::remove(temporary, ec);
    return false;
  }
  KeepBackup(file);
  fs::rename(temporary, file, ec);
  if (ec) {
    error = "cannot rename " + temporary.string() + " to " + file.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  SyncFolder(file.parent_path());
  engine::Folders::Persist();
  return true;
}

UserDocument::Decoded SaveFile::Read(const Path& file) {
  // A record is a few hundred bytes; a file far larger is not one, and is not read into memory.
  constexpr std::uintmax_t kMaxRecordBytes = 1 << 20;
  std::error_code ec;
  if (std::uintmax_t size = fs::file_size(file, ec); !ec && size > kMaxRecordBytes)
    return {std::nullopt, "not a player record (" + std::to_string(size) + " bytes)"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, "cannot open " + file.string()};
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {std::nullopt, "cannot read " + file.string()};
  return UserDocument::Decode(bytes);
}

SaveFile::Path SaveFile::SetAside(const Path& file) {
  const std::string base = file.string() + ".unreadable-" + Stamp();
  std::error_code   ec;
  for (int n = 0; n < 1000; ++n) {
    Path target = n == 0 ? Path(base) : Path(base + "-" + std::to_string(n));
    if (fs::exists(target, ec)) continue;
    fs::rename(file, target, ec);
    if (!ec) return target;
    // A rename can fail where a copy works (another device); the original then stays too.
    fs::copy_file(file, target, fs::copy_options::none, ec);
    return ec ? Path() : target;
  }
  return {};
}
