#include "engine/platform/gallery.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <locale>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/folders.h"
#include "engine/render/texture.h"

namespace engine {
namespace fs = std::filesystem;

struct FolderGallery::Job {
  // Set on the main thread before the worker starts.
  std::vector<std::uint32_t> pixels;  // ARGB, top row first, no padding
  int                        width = 0, height = 0;
  fs::path                   album;
  std::string                fileName;
  Done                       done;
  // Written by the worker, read once finished is set.
  std::string       error;
  fs::path          saved;
  std::atomic<bool> finished{false};
  std::thread       worker;
};

namespace {

constexpr int kMaxCandidates = 10000;

std::string ErrnoText(int error) { return std::strerror(error); }

// Makes the written bytes durable before the file gets its real name.
void SyncPath(const fs::path& path, int flags) {
  int fd = ::open(path.c_str(), flags);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteJpeg(FolderGallery::Job& job, const fs::path& path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(job.pixels.data(), job.width, job.height, 32,
                                                            job.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    job.error = std::string("the picture could not be prepared: ") + SDL_GetError();
    return false;
  }
  bool ok = IMG_SaveJPG(surface, path.c_str(), FolderGallery::kQuality) == 0;
  SDL_FreeSurface(surface);
  if (!ok) {
    job.error = "the picture could not be written to " + path.string() + ": " + IMG_GetError();
    return false;
  }
  SyncPath(path, O_RDONLY);
  return true;
}

// Gives the temporary file the first free candidate name; never replaces a file. A hard link
// fails when the name is taken, which makes the check and the naming one step; on a file system
// without hard links the name is checked first and the file renamed.
bool Publish(FolderGallery::Job& job, const fs::path& temporary) {
  for (int n = 1; n <= kMaxCandidates; ++n) {
    fs::path target = job.album / FolderGallery::Candidate(job.fileName, n);
    if (::link(temporary.c_str(), target.c_str()) == 0) {
      ::unlink(temporary.c_str());
      job.saved = target;
      return true;
    }
    int error = errno;
    if (error == EEXIST) continue;
    if (error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS) {
      std::error_code ec;
      if (fs::exists(target, ec) || ec) continue;
      if (::rename(temporary.c_str(), target.c_str()) == 0) {
        job.saved = target;
        return true;
      }
      error = errno;
    }
    job.error = "the picture could not be named " + target.string() + ": " + ErrnoText(error);
    return false;
  }
  job.error = "no free file name for " + job.fileName + " in " + job.album.string();
  return false;
}

void Run(FolderGallery::Job& job, std::uint64_t serial) {
  std::error_code ec;
  fs::create_directories(job.album, ec);
  if (ec || !fs::is_directory(job.album)) {
    job.error = "the album folder " + job.album.string() + " could not be made: " +
                (ec ? ec.message() : std::string("a file is in the way"));
    return;
  }
  fs::path temporary = job.album / ("." + job.fileName + "." + std::to_string(::getpid()) + "-" +
                                    std::to_string(serial) + ".part");
  if (WriteJpeg(job, temporary) && Publish(job, temporary)) {
    SyncPath(job.album, O_RDONLY | O_DIRECTORY);
    return;
  }
  fs::remove(temporary, ec);
}

struct CurrentState {
  std::shared_ptr<Gallery> replaced;
  std::shared_ptr<Gallery> own;
  bool                     subscribed = false;
};
CurrentState& State() {
  static CurrentState state;
  return state;
}

}  // namespace

Gallery& Gallery::Current() {
  CurrentState& s = State();
  if (!s.subscribed) {
    s.subscribed = true;
    // Pictures under way are finished, and their callbacks run while the scene still stands.
    Application::quitting().Subscribe([] {
      Gallery& g = Current();
      g.Finish();
      g.Pump();
    });
  }
  if (s.replaced) return *s.replaced;
  if (!s.own) s.own = std::make_shared<FolderGallery>();
  return *s.own;
}

void Gallery::Replace(std::shared_ptr<Gallery> gallery) { State().replaced = std::move(gallery); }

std::string Gallery::DateTimeText(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  std::locale desktop = std::locale::classic();
  try {
    desktop = std::locale("");
  } catch (const std::exception&) {
    // The desktop names a locale this system lacks: as if it named none.
  }
  // The plain C locale has no date conventions of its own; the ISO order stands in for them.
  const std::string name  = desktop.name();
  const bool        plain = name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
  std::ostringstream text;
  text.imbue(desktop);
  text << std::put_time(&local, plain ? "%Y/%m/%d %H:%M:%S" : "%x %X");
  return text.str();
}

FolderGallery::FolderGallery(std::string root) : root_(std::move(root)) {}

FolderGallery::~FolderGallery() { Finish(); }

std::string FolderGallery::Candidate(const std::string& fileName, int n) {
  if (n <= 1) return fileName;
  std::size_t dot  = fileName.rfind('.');
  std::string stem = dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
  std::string ext  = dot == std::string::npos || dot == 0 ? "" : fileName.substr(dot);
  return stem + " (" + std::to_string(n) + ")" + ext;
}

void FolderGallery::SaveImage(const Texture& picture, const std::string& album, const std::string& fileName,
                              Done done) {
  static std::uint64_t serial = 0;
  auto job      = std::make_shared<Job>();
  job->done     = std::move(done);
  job->fileName = fileName;
  std::string root = root_.empty() ? Folders::pictures() : root_;
  bool badName = fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == ".." ||
                 album.find("..") != std::string::npos;
  if (root.empty()) job->error = "there is no pictures folder";
  else if (badName) job->error = "the name " + album + "/" + fileName + " is not a plain file name";
  if (!job->error.empty()) {
    job->finished = true;
    jobs_.push_back(job);
    return;
  }
  job->album  = album.empty() ? fs::path(root) : fs::path(root) / album;
  job->width  = picture.width();
  job->height = picture.height();
  job->pixels.resize(std::size_t(job->width) * std::size_t(job->height));
  ConstPixelSpan px = picture.pixels();
  for (int row = 0; row < job->height; ++row)
    std::memcpy(job->pixels.data() + std::size_t(row) * job->width, px.row(job->height - 1 - row),
                std::size_t(job->width) * 4);
  // The JPEG support is set up here, on the main thread, where SDL_image expects it.
  IMG_Init(IMG_INIT_JPG);
  Job*          raw   = job.get();
  std::uint64_t count = ++serial;
  // The browser page has one thread; there the picture is written now too.
  bool inline_ = Application::headless();
#ifdef __EMSCRIPTEN__
  inline_ = true;
#endif
  if (inline_) {
    // Headless runs are the same every time: the picture is written now, handed over next Pump.
    Run(*raw, count);
    raw->finished = true;
  } else {
    job->worker = std::thread([raw, count] {
      Run(*raw, count);
      raw->finished = true;
    });
  }
  jobs_.push_back(std::move(job));
}

void FolderGallery::Pump() {
  // Callbacks run in the order the saves started; one still writing holds back the later ones.
  while (!jobs_.empty() && jobs_.front()->finished) {
    std::shared_ptr<Job> job = jobs_.front();
    jobs_.erase(jobs_.begin());
    if (job->worker.joinable()) job->worker.join();
    if (job->error.empty()) {
      Log::Info("Gallery: picture saved as " + job->saved.string());
      Folders::Persist();
    }
    else Log::Warning("Gallery: picture not saved: " + job->error);
    if (job->done) job->done(job->error);
  }
}

void FolderGallery::Finish() {
  for (auto& job : jobs_)
    if (job->worker.joinable()) job->worker.join();
}

}  // namespace engine
