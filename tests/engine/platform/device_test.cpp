/*
 * Checks which language code Device settles on and which addresses OpenURL accepts. The language
 * cases pass an override to Init and set the locale variables through ScopedEnv, so the machine's
 * own locale does not decide the result. The address test compares the return value, the log line
 * and the record in openedURLs. Init also empties that record, so it starts anew with each call.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "tests/engine/platform/scoped_env.h"

namespace {

using engine::Device;

// One row of the language table, with an empty string for a source that says nothing. The rows
// expect the override to win, then LC_ALL, then LANG, and "en" when none of them names a language.
struct LanguageCase {
  const char* override;
  const char* lcAll;
  const char* lang;
  const char* expected;
};

// GoogleTest finds this overload by the argument's type and uses it to show the row when a case
// fails.
void PrintTo(const LanguageCase& c, std::ostream* os) {
  *os << "lang override '" << c.override << "', LC_ALL '" << c.lcAll << "', LANG '" << c.lang << "'";
}

class DeviceLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(DeviceLanguageTest, ChoosesTheLanguage) {
  const LanguageCase c = GetParam();
  engine::Log::SetEcho(false);
  ScopedEnv env;
  // Both are emptied because they could otherwise bring in the tester's own language; LC_MESSAGES,
  // for one, ranks above LANG.
  env.Set("LANGUAGE", "");
  env.Set("LC_MESSAGES", "");
  env.Set("LC_ALL", c.lcAll);
  env.Set("LANG", c.lang);
  Device::Init("app.id", c.override, true);
  EXPECT_EQ(Device::systemLanguage(), c.expected);
}

// Only the language part is kept, in lower case: "pt_BR" gives "pt", "es-419" gives "es" and "UK"
// gives "uk". "C" and "POSIX" name no language and end at "en". An override that is no code, such
// as "x" or "english", is passed over and LANG decides.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceLanguageTest,
                         ::testing::Values(LanguageCase{"pt_BR", "", "de_DE.UTF-8", "pt"},
                                           LanguageCase{"UK", "", "", "uk"},
                                           LanguageCase{"es-419", "", "", "es"},
                                           LanguageCase{"", "", "de_DE.UTF-8", "de"},
                                           LanguageCase{"", "", "pl_PL", "pl"},
                                           LanguageCase{"", "", "C", "en"},
                                           LanguageCase{"", "", "POSIX", "en"},
                                           LanguageCase{"", "", "C.UTF-8", "en"},
                                           LanguageCase{"", "", "", "en"},
                                           LanguageCase{"", "fr_FR.UTF-8", "C", "fr"},
                                           LanguageCase{"x", "", "it_IT.UTF-8", "it"},      // not a code
                                           LanguageCase{"english", "", "ru_RU", "ru"}));

TEST(DeviceTest, BadOverrideIsAWarning) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  Device::Init("app.id", "english", true);
  // back() on an empty list is undefined, so the test has to stop here if nothing was logged.
  ASSERT_FALSE(engine::Log::Lines().empty());
  EXPECT_EQ(engine::Log::Lines().back().text, "Language code not understood: english; using the system's");
  EXPECT_EQ(Device::applicationId(), "app.id");
}

// Headless, an accepted address is logged and recorded; nothing else is opened.
TEST(DeviceTest, OpenUrlOnlyWebAndMailAddresses) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  Device::Init("app.id", "en", true);
  struct Case {
    std::string url;
    bool        opens;
  };
  // The scheme is matched without regard to case, something must follow it, and a line break
  // inside an otherwise good address makes it refused.
  const std::vector<Case> cases = {
      {"https://example.org/privacy", true}, {"http://example.org", true},    {"HTTPS://EXAMPLE.ORG", true},
      {"mailto:hello@example.org", true},    {"file:///etc/passwd", false},   {"javascript:alert(1)", false},
      {"example.org", false},                {"", false},                     {"https:", false},
      {"mailto:", false},                    {"ftp://example.org", false},    {"https://a.org/\nx", false},
  };
  std::vector<std::string> opened;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    engine::Log::Clear();
    EXPECT_EQ(Device::OpenURL(c.url), c.opens);
    // The log is cleared for each case, so this also proves that one call writes exactly one line,
    // accepted or not.
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    const engine::LogLine& line = engine::Log::Lines().back();
    if (c.opens) {
      opened.push_back(c.url);
      EXPECT_EQ(line.level, engine::LogLevel::Info);
      EXPECT_EQ(line.text, "Open URL: " + c.url);
    } else {
      EXPECT_EQ(line.level, engine::LogLevel::Warning);
    }
  }
  EXPECT_EQ(Device::openedURLs(), opened);
  Device::Init("app.id", "en", true);
  EXPECT_TRUE(Device::openedURLs().empty());
}

}  // namespace
