// The translator's tools: the dump a translator reads and the picture of one
// entry.
#include "cli/texts_commands.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/file_utils.h"
#include "state/globals.h"
#include "state/text_boxes.h"
#include "state/text_tables.h"

namespace {

// Each line is parsed on its own, so an entry whose text broke across lines would make the parse
// throw and fail the test.
TEST(TextsCommandsTest, DumpPrintsEveryEntryAsOneJsonLine) {
  std::ostringstream out, err;
  ASSERT_EQ(run_texts_command({"dump"}, out, err), 0) << err.str();
  std::istringstream lines(out.str());
  std::set<std::string> tables;
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    nlohmann::json entry = nlohmann::json::parse(line);
    ASSERT_EQ(entry.size(), 4u) << line;
    tables.insert(entry.at("table").get<std::string>());
    // One known entry is compared with the table in memory, which ties the dumped numbers to the
    // table's own indexes: language first, then entry.
    if (entry["lang"] == 14 && entry["table"] == "desc" && entry["entry"] == 6)
      EXPECT_EQ(entry["text"], ex_cLangDesc[14][6]);
  }
  // Sixteen languages (0 to 15), each with 21 tutorial and 10 desc entries plus the host and
  // caption ones; a table that grows by one entry adds 16 lines.
  EXPECT_EQ(count, 16 * (21 + 10 + kHostTextCount + kCaptionTextCount));
  EXPECT_EQ(tables, (std::set<std::string>{"tutorial", "desc", "host", "caption"}));
}

TEST(TextsCommandsTest, RenderDrawsOneEntryCroppedToItsText) {
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  // The process id keeps test processes running at the same time from sharing the picture.
  const std::string png =
      (std::filesystem::temp_directory_path() / ("tess_texts_render_" + std::to_string(::getpid()) + ".png")).string();
  std::ostringstream out, err;
  ASSERT_EQ(run_texts_command({"render", "--lang", "9", "--table", "tutorial", "--entry", "1", "-o", png}, out, err), 0)
      << err.str();
  SDL_Surface* picture = IMG_Load(png.c_str());
  ASSERT_NE(picture, nullptr);
  // Two lines of 32 px text, narrower than the tutorial box's 620 px of room.
  EXPECT_GT(picture->h, 50);
  EXPECT_LT(picture->h, 100);
  EXPECT_GT(picture->w, 200);
  EXPECT_LE(picture->w, 620);
  EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(picture->format->format)) << "on a transparent picture";
  SDL_FreeSurface(picture);
  // Removed so that the next load can only succeed on a picture the --box run wrote itself.
  std::filesystem::remove(png);

  // With --box the picture is the label's whole room (the booster purchase
  // popup's, between the gold plate and the buy button), its frame drawn.
  ASSERT_EQ(run_texts_command({"render", "--lang", "11", "--table", "tutorial", "--entry", "19", "--box", "-o", png},
                              out, err),
            0)
      << err.str();
  picture = IMG_Load(png.c_str());
  ASSERT_NE(picture, nullptr);
  // The box may have a fractional size, and the picture rounds it up to whole pixels: 100.2 would
  // give 101.
  const TextBox room = text_box(TextTable::tutorial, 19);
  EXPECT_EQ(picture->w, static_cast<int>(std::ceil(room.width)));
  EXPECT_EQ(picture->h, static_cast<int>(std::ceil(room.height)));
  SDL_FreeSurface(picture);
  std::filesystem::remove(png);

  // Each command breaks one rule: a language past 15, a desc entry past 9, an unknown table, no
  // output file, and an extra word after check. All must return 2.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"render", "--lang", "16", "--table", "desc", "--entry", "0", "-o", png},
        {"render", "--lang", "1", "--table", "desc", "--entry", "10", "-o", png},
        {"render", "--lang", "1", "--table", "menu", "--entry", "0", "-o", png},
        {"render", "--lang", "1", "--table", "desc", "--entry", "0"},
        {"check", "now"}})
    EXPECT_EQ(run_texts_command(bad, out, err), 2) << bad[0] << " " << bad[1] << " " << bad[2];
  // The path was cleared above, so a file here could only come from a refused command.
  EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
