// Every language's player reads only their language: the consent screens,
// the map with its option slide, consent settings, shop, challenge, spin and
// exit popups, the game screen with every popup it builds, its exit
// question, purchase popups and both results, and the versus screen carry no
// English text, and every captioned picture shows its caption from the
// language's row.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/scenario_runner.h"
#include "engine/file_utils.h"
#include "state/host_language.h"

namespace {

// The host's code of each language index.
constexpr const char* kCodes[kLanguageCount] = {"ko", "en",    "ja", "zh_TW", "es", "ru", "pt", "fr",
                                                "de", "zh_CN", "it", "th",    "id", "vi", "hi", "tr"};

// Each step ends with the check of what the screen holds, built or shown.
constexpr const char* kVisit = R"(country de
boot
frames 6
expect untranslated []
clock 1000000
menu
frames 4
expect untranslated []
press 9
frames 40
expect untranslated []
press 51
frames 10
expect ex_cPopup 31
expect untranslated []
menu
press 0
frames 10
expect untranslated []
press 13
frames 10
press 1
frames 10
expect ex_cPopup 6
expect untranslated []
press 13
frames 10
press 10
frames 10
expect ex_cPopup 3
expect untranslated []
press 13
frames 10
key back
frames 10
expect ex_cPopup 2
expect untranslated []
stage clear0.txt
progress 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 4
index 20
items 0 0 2 2 2
gold 0
start
press 0
expect untranslated []
press 14
expect ex_cPopup 12
expect untranslated []
press 18
press 16
press 1
expect untranslated []
press 19
expect untranslated []
press 17
expect untranslated []
press 18
press 18
tap 1 1
frames 340
expect untranslated []
stage pairs.txt
index 20
gold 150
start
tap 0 1
frames 120
expect untranslated []
press 18
frames 60
expect untranslated []
mode versus
start
frames 10
expect untranslated []
)";

TEST(EveryLanguage, NoScreenShowsAnotherLanguagesText) {
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  for (int language = 0; language < kLanguageCount; ++language) {
    std::ostringstream out, err;
    ScenarioOptions options;
    options.script_dir = std::string(TESS_SOURCE_DIR) + "/tests/result/scenarios";
    ScenarioRunner runner(options, out, err);
    std::istringstream script(std::string("lang ") + kCodes[language] + "\nexpect ex_cLanguage " +
                              std::to_string(language) + "\n" + kVisit);
    EXPECT_EQ(runner.run(script, "every_language.scn"), 0) << kCodes[language] << ": " << err.str();
  }
}

}  // namespace
