#include <cstdio>
#include "engine/platform/application.h"
int main(int argc, char** argv) {
  auto parsed = engine::ParseOptions(argc, argv);
  if (!parsed.error.empty()) { std::fprintf(stderr, "%s\n", parsed.error.c_str()); return 2; }
  engine::AppInfo info{"railbury", "Railbury", RAILBURY_VERSION, "", ""};
  if (!engine::Application::Start(info, parsed.options)) return 1;
  int rc = engine::Application::Run();
  engine::Application::Shutdown();
  return rc;
}
