// railbury: the game. With no flags it opens a window; --headless runs it with no display.
#include <cstdio>
#include <string>
#include <vector>

#include "ads/house_ad_network.h"
#include "app/scenes.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/folders.h"
#include "frame/settings_keys.h"
#include "player/record_printer.h"

namespace {

// Goes to the error stream, so standard output stays free for the text printed by help, version
// and the record.
void PrintNoDisplay() {
  std::fprintf(stderr,
               "No display is available, so Railbury cannot open its window.\n"
               "Run it headless instead, for example:\n"
               "  railbury --headless --max-seconds 5 --screenshot-dir shots --script SCRIPT\n"
               "See railbury --help for every option.\n");
}

}  // namespace

int main(int argc, char** argv) {
  // The same list goes to the parser and to the help text, so a flag added here is both accepted
  // and described.
  const std::vector<engine::ExtraFlag> flags = {
      {"print-record", false, "print the saved player record as JSON and exit"},
  };
  engine::ParsedOptions parsed = engine::ParseOptions(argc, argv, flags);
  // A bad command line ends with code 2, before help or version is considered.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "railbury: %s\nTry 'railbury --help'.\n", parsed.error.c_str());
    return 2;
  }
  const engine::Options& options = parsed.options;
  // Help is tested first, so it wins when both help and version are given.
  if (options.help) {
    std::printf("Railbury %s, a railway town of games for young children.\n\n%s", RAILBURY_VERSION,
                engine::OptionsHelp("railbury", flags).c_str());
    return 0;
  }
  if (options.version) {
    std::printf("railbury %s\n", RAILBURY_VERSION);
    return 0;
  }

  // Handled before anything is registered or started, so it opens no window. The folders must be
  // set up first, because dataPath depends on them.
  if (engine::FindExtra(options, "print-record")) {
    // Reads the record where a run would find it, and leaves no folder behind.
    engine::Folders::Init("railbury", options.dataDir, options.cacheDir, options.picturesDir);
    return PrintRecord(engine::Folders::dataPath());
  }

  // The settings keys, scenes and house network are registered before Start, which is given the
  // first scene by name.
  SettingsKeys::Register();
  railbury::RegisterScenes();
  HouseAdNetwork::Register();  // the settings name it for the ad manager's network G
  engine::AppInfo info{"railbury", "Railbury", RAILBURY_VERSION, railbury::kFirstScene, "", "Icon/railbury_256"};
  // A failed start never returns 0. In a window, code 0 prints the hint and becomes 1; headless, 0
  // becomes 1 without the hint; a code such as 3 is kept.
  if (!engine::Application::Start(info, options)) {
    int code = engine::Application::exitCode();
    if (!options.headless && code == 0) {
      PrintNoDisplay();
      code = 1;
    }
    engine::Application::Shutdown();
    return code ? code : 1;
  }
  int code = engine::Application::Run();
  engine::Application::Shutdown();
  return code;
}
