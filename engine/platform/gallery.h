// The device's photo gallery, as the game sees it: a picture saved under an album and a file
// name, and a completion callback that receives an error text (empty when the picture was saved).
//
// The real gallery (FolderGallery) writes JPEG files into the pictures folder, one subfolder per
// album. It never replaces an earlier picture: a name already taken gets " (2)", " (3)", ...
// before its extension. Each file is written under a temporary name and then linked into place,
// so a half-written picture never carries the real name. The encoding and writing run on a
// worker thread (headless runs write at once, so they play the same every time); callbacks run
// on the main thread, from Pump, which the owner calls once a frame.
#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

class Gallery {
 public:
  using Done = std::function<void(const std::string& error)>;  // error empty: saved

  virtual ~Gallery() = default;

  // Starts saving a copy of picture's pixels as fileName in album; done runs from a later Pump.
  virtual void SaveImage(const Texture& picture, const std::string& album, const std::string& fileName,
                         Done done) = 0;
  // Runs the callbacks of the saves that finished (main thread, once a frame).
  virtual void Pump() {}
  // Waits until every save under way has finished; their callbacks still wait for Pump.
  virtual void Finish() {}

  // The gallery the game uses: the pictures folder's unless replaced.
  static Gallery& Current();
  static void     Replace(std::shared_ptr<Gallery> gallery);  // null: the pictures folder's again

  // The device's usual text for a date and time: the desktop locale's date and time ("%x %X");
  // "2026/12/22 00:00:00" under the plain C locale, which has no conventions of its own.
  static std::string DateTimeText(std::time_t when);
};

class FolderGallery : public Gallery {
 public:
  static constexpr int kQuality = 92;  // JPEG quality, 0..100

  // root: the folder that holds the albums; empty: the pictures folder (Folders::pictures()).
  explicit FolderGallery(std::string root = {});
  ~FolderGallery() override;  // waits for the saves under way; their callbacks are dropped

  void SaveImage(const Texture& picture, const std::string& album, const std::string& fileName,
                 Done done) override;
  void Pump() override;
  void Finish() override;

  // "name.jpg", "name (2).jpg", ...: the n-th candidate for a file name (n from 1).
  static std::string Candidate(const std::string& fileName, int n);

  struct Job;  // one save; the worker's side

 private:
  std::string                       root_;
  std::vector<std::shared_ptr<Job>> jobs_;  // in the order they started
};

}  // namespace engine
