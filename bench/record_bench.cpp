// Saving and loading the player record: a well-played record of 50 score entries and 60 cards.
// A save runs on the main thread inside a frame (after a game, a card, a toggle), so its time,
// flush to the disk included, is time taken from that frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "player/manager_user.h"
#include "player/user_document.h"


namespace {

namespace fs = std::filesystem;

User WellPlayed() {
  User u;
  u.Money = 99;
  for (int i = 0; i < 50; ++i) u.Scores.emplace_back("Game" + std::to_string(i), 1 + i % 7, 1 + i);
  for (int i = 0; i < 60; ++i) u.Items.push_back(i * 3);
  return u;
}

// A fresh data folder with the record saved once; removed by the returned guard's caller.
fs::path StartRecord() {
  engine::Log::SetEcho(false);
  fs::path dir = fs::temp_directory_path() / ("railbury-record-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  engine::Folders::Init("railbury-bench", dir.string(), (dir / "cache").string(), (dir / "pictures").string());
  engine::Device::Init("railbury-bench", "en", true);
  ManagerUser::Forget();
  ManagerUser::DataLoad();
  ManagerUser::UserInfo = WellPlayed();
  ManagerUser::DataSave();
  return dir;
}

void Finish(const fs::path& dir, benchmark::State& state) {
  state.counters["bytes"] = static_cast<double>(fs::file_size(ManagerUser::SavePath()));
  ManagerUser::Forget();
  engine::Log::Clear();
  fs::remove_all(dir);
}

// One whole save: encode, write the temporary file, flush it, keep the backup, rename.
void BM_RecordSave(benchmark::State& state) {
  fs::path dir = StartRecord();
  for (auto _ : state) {
    ManagerUser::UserInfo.Items.back() += 1;  // a real change each time
    ManagerUser::DataSave();
  }
  Finish(dir, state);
}
BENCHMARK(BM_RecordSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up's load: read, decode and check every field.
void BM_RecordLoad(benchmark::State& state) {
  fs::path dir = StartRecord();
  for (auto _ : state) {
    ManagerUser::Forget();
    benchmark::DoNotOptimize(ManagerUser::DataLoad().Scores.size());
  }
  Finish(dir, state);
}
BENCHMARK(BM_RecordLoad)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A save followed by a load, as a restart after a change would see them.
void BM_RecordSaveThenLoad(benchmark::State& state) {
  fs::path dir = StartRecord();
  for (auto _ : state) {
    ManagerUser::UserInfo.Money ^= 1;
    ManagerUser::DataSave();
    ManagerUser::Forget();
    benchmark::DoNotOptimize(ManagerUser::DataLoad().Items.size());
  }
  Finish(dir, state);
}
BENCHMARK(BM_RecordSaveThenLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// The document alone, no disk: what a save costs besides the flush.
void BM_RecordEncodeDecode(benchmark::State& state) {
  const User u = WellPlayed();
  for (auto _ : state) {
    auto bytes = UserDocument::Encode(u);
    benchmark::DoNotOptimize(UserDocument::Decode(bytes).user->Items.size());
  }
}
BENCHMARK(BM_RecordEncodeDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
