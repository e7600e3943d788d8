// Which renderer a window is asked to draw with: the flag, its names and the setting's.
#include <gtest/gtest.h>

#include "engine/platform/options.h"
#include "engine/render/renderer.h"

namespace {

using engine::RendererChoice;

// Each name goes through ParseRendererChoice directly and then through ParseOptions as a command
// line, and both must agree on whether it is known. Names match by exact case, so "OpenGL" is
// refused, and so is the empty name.
TEST(RendererChoice, NamesAndTheFlag) {
  struct Case {
    const char*    name;
    bool           known;
    RendererChoice choice;
  } cases[] = {{"auto", true, RendererChoice::Auto},         {"opengl", true, RendererChoice::OpenGL},
               {"software", true, RendererChoice::Software}, {"OpenGL", false, RendererChoice::Auto},
               {"gpu", false, RendererChoice::Auto},         {"", false, RendererChoice::Auto}};
  for (const Case& c : cases) {
    // Starts at Auto for each row, which is also what the rows with unknown names expect to find
    // afterwards.
    RendererChoice got = RendererChoice::Auto;
    EXPECT_EQ(engine::ParseRendererChoice(c.name, got), c.known) << c.name;
    EXPECT_EQ(got, c.choice) << c.name;
    const char* argv[]  = {"railbury", "--renderer", c.name};
    engine::ParsedOptions parsed = engine::ParseOptions(3, argv);
    EXPECT_EQ(parsed.error.empty(), c.known) << c.name << ": " << parsed.error;
    if (c.known) {
      EXPECT_EQ(parsed.options.renderer, c.name);
    }
  }
  // The flag comes last here, so there is no following argument to take as its name.
  const char* missing[] = {"railbury", "--renderer"};
  EXPECT_EQ(engine::ParseOptions(2, missing).error, "--renderer needs a value");
  EXPECT_NE(engine::OptionsHelp("railbury").find("--renderer NAME"), std::string::npos);
}

}  // namespace
