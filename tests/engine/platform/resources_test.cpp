/*
 * Loads assets by name from a throwaway tree and checks which file answers, what gets logged, and
 * how long a loaded object stays cached. SetUp makes the tree and points Resources at it; a test
 * then fills it with Write, the sound helpers or saved textures and loads by names without an
 * extension. Resources keeps its root and cache for the whole process, so TearDown unloads before
 * it deletes the folder. Warnings are checked by counting log lines, and cache behaviour by
 * comparing pointers or clip lengths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "tests/engine/audio/test_sounds.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/engine/test_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

// An assets root of the test's own, with a file just outside it.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = FreshTestDir("railbury-resources");
    root_ = base_ / "assets";
    fs::create_directories(root_);
    // A real file one level above the root: a name that climbs out would find it, so an empty
    // result shows a refusal and not just an absent file.
    std::ofstream(base_ / "secret.txt") << "outside";
    Resources::SetRoot(root_.string());
  }
  void TearDown() override {
    Resources::UnloadAll();
    fs::remove_all(base_);
  }
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }
  // Counts over every line the log holds. SetUp does not clear the log, so a test looks for text
  // carrying its own asset name or clears first.
  int Count(const std::string& text) const {
    int n = 0;
    for (auto& l : engine::Log::Lines()) n += l.text.find(text) != std::string::npos;
    return n;
  }

  fs::path base_, root_;
};

TEST_F(ResourcesTest, FindFileTriesExtensionsInOrder) {
  Write("Texts/a.txt", "t");
  Write("Texts/a.json", "j");
  // Both files exist, so the order of the list decides: .json comes first and wins. In the next
  // call .xml has no file and the search falls through to .txt.
  EXPECT_EQ(Resources::FindFile("Texts/a", {".json", ".txt"}), (root_ / "Texts/a.json").string());
  EXPECT_EQ(Resources::FindFile("Texts/a", {".xml", ".txt"}), (root_ / "Texts/a.txt").string());
  EXPECT_EQ(Resources::FindFile("Texts/a", {".xml"}), "");
  EXPECT_EQ(Resources::FindFile("Texts", {""}), "");  // a folder is not a file
}

TEST_F(ResourcesTest, LoadTextAndMissingText) {
  Write("Data/settings.json", "{\"ads\": false}");
  Write("Data/catalogue.xml", "<apps/>");
  // LoadText takes no extension list; it finds both the .json and the .xml file by itself.
  EXPECT_EQ(Resources::LoadText("Data/settings"), "{\"ads\": false}");
  EXPECT_EQ(Resources::LoadText("Data/catalogue"), "<apps/>");
  EXPECT_EQ(Resources::LoadText("Data/nothing"), std::nullopt);
  EXPECT_EQ(Count("Missing text: Data/nothing"), 1);
}

TEST_F(ResourcesTest, MissingClipWarnsByName) {
  EXPECT_EQ(Resources::LoadClip("Sounds/nothing"), nullptr);
  EXPECT_EQ(Count("Missing clip: Sounds/nothing"), 1);
}

TEST_F(ResourcesTest, NamesMayNotLeaveTheRoot) {
  for (const std::string name : {"../secret", "Texts/../../secret", "/etc/hostname", ".."}) {
    SCOPED_TRACE(name);
    // Cleared for each name, so the counts below belong to this name alone.
    engine::Log::Clear();
    EXPECT_EQ(Resources::LoadText(name), std::nullopt);
    EXPECT_EQ(Resources::LoadClip(name), nullptr);
    EXPECT_EQ(Resources::FindFile(name, {".txt", ""}), "");
    // One refusal for each of the three calls above. A refused name is not reported as missing as
    // well.
    EXPECT_EQ(Count("refused"), 3);
    EXPECT_EQ(Count("Missing"), 0);
  }
  EXPECT_TRUE(Resources::LoadAllClips("../").empty());
  // The log still holds the last name's three refusals, and the folder load adds the fourth.
  EXPECT_EQ(Count("refused"), 4);
}

TEST_F(ResourcesTest, LoadAllClipsSortedAndNamedByFolder) {
  test_sounds::WriteWav(root_ / "Sounds/charlie.wav", 0.3);
  test_sounds::WriteWav(root_ / "Sounds/alpha.wav", 0.1);
  test_sounds::WriteWav(root_ / "Sounds/bravo.wav", 0.2);
  test_sounds::WriteWav(root_ / "Sounds/Deeper/delta.wav", 0.4);  // not directly inside
  Write("Sounds/readme.txt", "not a clip");
  // The OGG is written only where an encoder is at hand. Its length differs from the WAV's, 0.25
  // against 0.2 seconds, so the length tells which file was read.
  bool ogg = test_sounds::HaveOggenc() && test_sounds::WriteOgg(root_ / "Sounds/bravo.ogg", 0.25);

  auto clips = Resources::LoadAllClips("Sounds/");
  // Five or six files give three clips: the two bravo files share one name, delta lies a folder
  // deeper and the text file is no clip.
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0]->name(), "Sounds/alpha");
  EXPECT_EQ(clips[1]->name(), "Sounds/bravo");
  EXPECT_EQ(clips[2]->name(), "Sounds/charlie");
  EXPECT_NEAR(clips[0]->length(), 0.1, 1e-3);
  EXPECT_NEAR(clips[1]->length(), ogg ? 0.25 : 0.2, 1e-3);  // the OGG wins over its WAV
  EXPECT_EQ(clips[2], Resources::LoadClip("Sounds/charlie"));  // shared with single loads

  EXPECT_TRUE(Resources::LoadAllClips("Nowhere").empty());
  EXPECT_EQ(Count("Missing clip folder: Nowhere"), 1);
}

// Cached names belong to a tree: a new root must not hand out the old tree's clips.
TEST_F(ResourcesTest, NewRootDropsTheCache) {
  // The same name in both trees with different lengths, so a stale cached clip would show as 0.1
  // instead of 0.4.
  test_sounds::WriteWav(root_ / "tone.wav", 0.1);
  test_sounds::WriteWav(base_ / "other/tone.wav", 0.4);
  ASSERT_NEAR(Resources::LoadClip("tone")->length(), 0.1, 1e-3);
  Resources::SetRoot((base_ / "other/").string());
  // The root is kept without the trailing slash it was given.
  EXPECT_EQ(Resources::root(), (base_ / "other").string());
  ASSERT_TRUE(Resources::LoadClip("tone"));
  EXPECT_NEAR(Resources::LoadClip("tone")->length(), 0.4, 1e-3);
}

// After a scene change: what only the cache holds goes, a sprite and its texture together;
// what something still holds stays the same object.
TEST_F(ResourcesTest, UnloadUnusedDropsOnlyWhatNothingHolds) {
  for (const char* name : {"Pictures/kept", "Pictures/gone"}) {
    fs::create_directories(root_ / "Pictures");
    ASSERT_TRUE(engine::Texture::Create(4, 4)->SavePng((root_ / (std::string(name) + ".png")).string()));
  }
  std::shared_ptr<engine::Sprite> kept = Resources::LoadSprite("Pictures/kept");
  // A weak pointer watches the texture without holding it. The sprite returned here is a temporary
  // that dies with the statement, which leaves the cache as the only owner.
  std::weak_ptr<engine::Texture>  gone = Resources::LoadSprite("Pictures/gone")->texture();
  ASSERT_TRUE(kept);
  ASSERT_FALSE(gone.expired()) << "the cache holds it";

  // The sprite holds its texture, so the texture becomes unused only once the sprite is dropped;
  // one call has to manage both. The kept texture survives through the sprite held above.
  EXPECT_EQ(Resources::UnloadUnused(), 2);  // gone's sprite, then its texture
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(Resources::LoadSprite("Pictures/kept"), kept);
  EXPECT_EQ(Resources::LoadTexture("Pictures/kept"), kept->texture());
  EXPECT_EQ(Resources::UnloadUnused(), 0);
}

}  // namespace
