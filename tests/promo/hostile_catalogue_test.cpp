// A catalogue server that answers more than any catalogue needs: a catalogue too large to read,
// thousands of entries, and pictures declaring sizes no banner has. The game takes what it
// needs and refuses the rest, with bounded memory and log.
#include <string>
#include <vector>

#include "promo/more_apps_catalogue.h"
#include "tests/promo/more_apps_fixture.h"

namespace {

constexpr engine::Color kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class HostileCatalogue : public MoreAppsFixture {
 protected:
  // A PNG header declaring w x h with a little noise after it: refused before any decoding.
  static std::string HugePngHeader(std::uint32_t w, std::uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The length is passed because the literal contains zero bytes, at which a plain C string
    // would end.
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores its numbers with the highest byte first, so 16000 goes out as 00 00 3e 80.
    for (std::uint32_t v : {w, h})
      for (int shift = 24; shift >= 0; shift -= 8) b.push_back(char((v >> shift) & 0xff));
    return b + std::string("\x08\x06\0\0\0", 5) + std::string(1000, '\x42');
  }
  // Guards against server data being copied whole into the log; the tests hold the result under
  // 400 characters.
  std::size_t LongestLogLine() const {
    std::size_t longest = 0;
    for (auto& line : engine::Log::Lines()) longest = std::max(longest, line.text.size());
    return longest;
  }
};

// The pictures are held back by the server until let go, which makes the number of simultaneous
// requests something the test can count.
TEST_F(HostileCatalogue, ThousandsOfEntriesGiveTheFirstSixtyFourDownloadedFourAtATime) {
  std::vector<std::pair<std::string, std::string>> apps;
  for (int i = 0; i < 3000; ++i) apps.push_back({"p" + std::to_string(i), server_.Url("/p" + std::to_string(i) + ".png")});
  server_.Serve("/button.xml", ButtonXml(apps), "text/xml");
  server_.Serve("/popup.xml", PanelXml({}), "text/xml");
  const std::string green = PngBytes(kGreen);
  for (int i = 0; i < 3000; ++i) server_.ServeWhenLet("/p" + std::to_string(i) + ".png", green);
  LoadMenu();
  // The two catalogues plus the first batch of pictures. None of those pictures has been answered
  // yet, so the extra second that follows gives a request beyond the limit time to show itself.
  ASSERT_TRUE(StepUntil([&] { return server_.TotalRequests() >= 2 + MoreAppsCatalogue::kMaxDownloads; }, 5));
  Advance(1);
  EXPECT_EQ(server_.TotalRequests(), 2 + MoreAppsCatalogue::kMaxDownloads) << "four pictures at a time";
  for (int i = 0; i < 3000; ++i) server_.Let("/p" + std::to_string(i) + ".png");
  ASSERT_TRUE(StepUntil([&] { return apps_ && apps_->appsButton.size() == MoreAppsCatalogue::kMostEntries; }, 20));
  Advance(1);
  // Two catalogues and 64 pictures make 66 requests, though the other 2936 pictures were available
  // as well.
  EXPECT_EQ(server_.TotalRequests(), 2 + int(MoreAppsCatalogue::kMostEntries)) << "the rest never asked for";
  EXPECT_TRUE(Logged("More apps: a catalogue of 3000 entries; the first 64 are used"));
  EXPECT_LT(LongestLogLine(), 400u) << "the catalogue is logged by its size and first line";
  EXPECT_EQ(LinesWith("Content button: "), 1);
}

TEST_F(HostileCatalogue, ACatalogueLargerThanAMegabyteIsRefusedAndAHugePictureIsNeverDecoded) {
  std::string big = "<?xml version=\"1.0\"?>\n<moreapps>\n";
  while (big.size() < 2 * MoreAppsCatalogue::kLargestCatalogue) big += "  <app id=\"x\"><icon active=\"1\">x</icon></app>\n";
  // The closing tag keeps the document well formed, so size is the only ground for refusing it. It
  // is built to at least twice the limit.
  big += "</moreapps>\n";
  server_.Serve("/popup.xml", big, "text/xml");
  server_.Serve("/button.xml",
                ButtonXml({{"huge", server_.Url("/huge.png")}, {"wide", server_.Url("/wide.png")},
                           {"fine", server_.Url("/fine.png")}}),
                "text/xml");
  // Each file is only about a kilobyte long. Nothing but the declared width and height can give it
  // away, and the check has to come before memory is set aside for 256 million pixels.
  server_.Serve("/huge.png", HugePngHeader(16000, 16000), "image/png");
  server_.Serve("/wide.png", HugePngHeader(8192, 8192), "image/png");
  server_.Serve("/fine.png", PngBytes(kBlue));
  ASSERT_TRUE(LoadAndWait([](MoreAppsButton& m) { return m.appsButton.size() == 1; }));
  // The three pictures answer in any order; the refusals are logged as each arrives.
  ASSERT_TRUE(StepUntil([&] { return LinesWith("pixels is larger than 2048 x 2048") == 2; }, 10));

  // The good picture is last in the catalogue yet stands at index 0, so refused entries leave no
  // gap in the list.
  EXPECT_EQ(apps_->appsButton[0].id, "fine");
  EXPECT_TRUE(Logged("the picture huge from " + server_.Url("/huge.png") +
                     " is refused (a picture of 16000 x 16000 pixels is larger than 2048 x 2048); skipped"));
  EXPECT_TRUE(Logged("8192 x 8192 pixels is larger than 2048 x 2048"));
  // Caching a refused picture would bring it back from disk on a later run.
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{"fine"}) << "a refused picture is not cached";
  ASSERT_TRUE(StepUntil([&] { return LinesWith("larger than 1048576 bytes") > 0; }, 10))
      << "the big catalogue fails as a download";
  // A refused catalogue leaves the panel empty, while the button, fed by the other catalogue,
  // keeps its picture.
  EXPECT_TRUE(apps_->appsPanel.empty());
  EXPECT_LT(LongestLogLine(), 400u);
}

}  // namespace
