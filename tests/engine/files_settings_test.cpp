// Asset lookup rules, the settings file, and the recording audio backend.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/file_utils.h"
#include "engine/user_default.h"
#include "engine_test_support.h"

namespace engine_test {
namespace {

using namespace engine;

// Tests asset lookup, saved settings and audio logging against real files in temporary folders.
// FileUtils, UserDefault and AudioEngine are single shared objects, so each test first points them
// at its own folder and reloads or clears what an earlier test left. The settings tests set
// values, flush them to disk and reload, which separates what was saved from what was merely in
// memory.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.write("assets/gfx/a.png", "picture");
    // Really exists, one level above the assets root, so a lookup that climbed out would find it
    // and fail the test.
    root_.write("secret.txt", "outside the assets");
    files().set_assets_root(root_.file("assets"));
  }
  void TearDown() override { files().set_assets_root(""); }
  static FileUtils& files() { return FileUtils::instance(); }
  TempDir root_;
};

// An unknown name comes back as given, so the returned path alone does not tell whether the file
// exists; is_file_exist does, and reading gives empty data.
TEST_F(Files, KnownNamesResolveUnderTheRootAndUnknownNamesComeBackUnchanged) {
  EXPECT_EQ(files().full_path_for_filename("gfx/a.png"), root_.file("assets/gfx/a.png"));
  EXPECT_EQ(files().get_string_from_file("gfx/a.png"), "picture");
  EXPECT_EQ(files().full_path_for_filename("gfx/missing.png"), "gfx/missing.png");
  EXPECT_FALSE(files().is_file_exist("gfx/missing.png"));
  EXPECT_TRUE(files().get_data_from_file("gfx/missing.png").empty());
  // A full path the engine built is accepted as it is.
  std::string full = files().full_path_for_filename("gfx/a.png");
  EXPECT_EQ(files().full_path_for_filename(full), full);
  EXPECT_EQ(files().get_string_from_file(full), "picture");
}

// Covers a relative climb, a climb through an existing subfolder, a full path outside the root,
// and a full path that begins with the root but leaves it through "..". The last would pass a
// plain prefix comparison. Each name reaches the existing secret.txt if followed literally.
TEST_F(Files, NamesNeverEscapeTheRoot) {
  for (const std::string& name : {std::string("../secret.txt"), std::string("gfx/../../secret.txt"),
                                  root_.file("secret.txt"), root_.file("assets/../secret.txt")}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(files().is_file_exist(name));
    EXPECT_TRUE(files().get_data_from_file(name).empty());
    EXPECT_EQ(files().full_path_for_filename(name), name);
  }
}

// Two missing folder levels are created, and the slash is added so that a file name can be
// appended directly.
TEST(WritablePath, EndsWithASlashAndIsCreated) {
  TempDir dir;
  FileUtils::instance().set_writable_path(dir.file("save/here"));
  std::string path = FileUtils::instance().writable_path();
  EXPECT_EQ(path, dir.file("save/here/"));
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(Settings, RoundTripThroughTheFile) {
  TempDir dir;
  FileUtils::instance().set_writable_path(dir.path());
  UserDefault& settings = UserDefault::instance();
  // Drops values held from an earlier test. The new folder has no settings file yet, so the next
  // read gives its default, 7.
  settings.reload();
  EXPECT_EQ(settings.get_integer_for_key("level", 7), 7);
  settings.set_integer_for_key("level", 42);
  settings.set_bool_for_key("sound", true);
  settings.set_string_for_key("name", "Tess \"quoted\"");
  ASSERT_TRUE(settings.flush());

  settings.set_integer_for_key("level", 1);  // not flushed: lost on reload
  settings.reload();
  EXPECT_EQ(settings.get_integer_for_key("level"), 42);
  EXPECT_TRUE(settings.get_bool_for_key("sound"));
  EXPECT_EQ(settings.get_string_for_key("name"), "Tess \"quoted\"");
  // A value of another type reads as the default.
  EXPECT_EQ(settings.get_string_for_key("level", "none"), "none");
  // "name" holds a string, so reading it as a bool gives the default too.
  EXPECT_FALSE(settings.get_bool_for_key("name", false));

  // One plain JSON file and no temporary left behind.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
  // Parsed without UserDefault, to check that the level is stored as a JSON number under its own
  // key.
  auto json = nlohmann::json::parse(FileUtils::instance().get_string_from_file(dir.file("settings.json")));
  EXPECT_EQ(json["level"], 42);
}

// The country the host gives is stored as it comes; bytes that are not UTF-8
// stopped the game with an exception when the file was written.
TEST(Settings, TextThatIsNotUtf8IsSavedWithItsBadBytesReplaced) {
  TempDir dir;
  FileUtils::instance().set_writable_path(dir.path());
  UserDefault& settings = UserDefault::instance();
  settings.reload();
  // 0xC4 opens a two-byte UTF-8 sequence, but 'S' cannot continue it. Only the bad byte is
  // replaced, by U+FFFD (EF BF BD), and the 'S' survives. The replacement is seen after the
  // reload, once the text has been through the file.
  settings.set_string_for_key("country", "\xC4S");
  settings.set_integer_for_key("level", 5);
  ASSERT_TRUE(settings.flush());
  settings.reload();
  EXPECT_EQ(settings.get_string_for_key("country"), "\xEF\xBF\xBDS");
  EXPECT_EQ(settings.get_integer_for_key("level"), 5);
}

// Text that does not parse counts as no settings, so the default 3 is returned. It does not block
// saving either: the flush writes a readable file, and the next reload finds 4.
TEST(Settings, CorruptFileReadsAsEmpty) {
  TempDir dir;
  dir.write("settings.json", "{ not json");
  FileUtils::instance().set_writable_path(dir.path());
  UserDefault::instance().reload();
  EXPECT_EQ(UserDefault::instance().get_integer_for_key("level", 3), 3);
  UserDefault::instance().set_integer_for_key("level", 4);
  EXPECT_TRUE(UserDefault::instance().flush());
  UserDefault::instance().reload();
  EXPECT_EQ(UserDefault::instance().get_integer_for_key("level"), 4);
}

// A file nested deeper than any settings file would overflow the stack when
// written back out; it is refused, kept aside, and the defaults are used.
TEST(Settings, DeeplyNestedFileIsKeptAsideAndDefaultsUsed) {
  TempDir dir;
  // The brackets balance, so this is valid JSON and is refused for its depth, not its syntax.
  const std::string deep = "{\"level\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  dir.write("settings.json", deep);
  FileUtils::instance().set_writable_path(dir.path());
  UserDefault::instance().reload();
  EXPECT_EQ(UserDefault::instance().get_integer_for_key("level", 3), 3);
  EXPECT_EQ(FileUtils::instance().get_string_from_file(dir.file("settings.json.bad")), deep);
  UserDefault::instance().set_integer_for_key("level", 4);
  EXPECT_TRUE(UserDefault::instance().flush());
  UserDefault::instance().reload();
  EXPECT_EQ(UserDefault::instance().get_integer_for_key("level"), 4);
  // Saving and reloading good settings leaves the copy set aside unchanged, byte for byte.
  EXPECT_EQ(FileUtils::instance().get_string_from_file(dir.file("settings.json.bad")), deep);

  // Brackets inside strings are text, not nesting.
  const std::string quoted = "{\"name\": \"" + std::string(200, '[') + "\"}";
  dir.write("settings.json", quoted);
  UserDefault::instance().reload();
  EXPECT_EQ(UserDefault::instance().get_string_for_key("name"), std::string(200, '['));
}

TEST(Audio, RecordingBackendLogsAssetNames) {
  TempDir dir;
  dir.write("snd/1.ogg", "sound");
  FileUtils::instance().set_assets_root(dir.path());
  AudioEngine& audio = AudioEngine::instance();
  // A null backend selects the recording one, whose log is shared and so is cleared before use.
  audio.set_backend(nullptr);
  RecordingAudioBackend& rec = audio.recording_backend();
  rec.clear();
  audio.preload_effect("snd/1.ogg");
  unsigned first = audio.play_effect("snd/1.ogg");
  // This file was never written, yet the call is logged: the recording backend works from names
  // alone.
  unsigned second = audio.play_effect("snd/7.ogg", true);
  audio.play_background_music("snd/31.ogg");
  EXPECT_TRUE(audio.is_background_music_playing());
  audio.pause_background_music();
  EXPECT_FALSE(audio.is_background_music_playing());
  audio.resume_background_music();
  EXPECT_TRUE(audio.is_background_music_playing());
  audio.stop_background_music();
  EXPECT_FALSE(audio.is_background_music_playing());
  audio.stop_all_effects();
  audio.unload_effect("snd/1.ogg");
  audio.set_effects_volume(0.25f);
  EXPECT_NE(first, second);
  EXPECT_FLOAT_EQ(rec.effects_volume(), 0.25f);
  // Music is logged as looping although the call passes no loop argument. The volume change leaves
  // no log entry and is read back separately.
  EXPECT_EQ(rec.log(), (std::vector<std::string>{"preload snd/1.ogg", "play snd/1.ogg", "play snd/7.ogg loop",
                                                 "music snd/31.ogg loop", "pause_music", "resume_music", "stop_music",
                                                 "stop_effects", "unload snd/1.ogg"}));
  // There is no fixture here to restore the shared root. The checks above are EXPECTs, which do
  // not leave the body, so this line is reached even when one fails.
  FileUtils::instance().set_assets_root("");
}

}  // namespace
}  // namespace engine_test
