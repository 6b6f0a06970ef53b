// The stages the game ships: every generated file is its source exactly,
// decodes and encodes back byte for byte, passes the check, and the set
// between them shows every rule of the board.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "board/game_layer.h"
#include "board/invariants.h"
#include "cli/scenario_runner.h"
#include "cli/stage_check.h"
#include "cli/stage_file.h"
#include "engine/file_utils.h"

namespace {

namespace fs = std::filesystem;
namespace off = stage::offset;

// Names come back as listed, relative to TESS_ASSET_DIR, such as data/map0001.dat. Blank lines are
// skipped. A manifest that can't be opened gives an empty list, which shows up in the listing test
// because none of the expected names are found.
std::vector<std::string> manifest() {
  std::ifstream in(std::string(TESS_ASSET_DIR) + "/manifest-stages.txt");
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

// Binary mode keeps the bytes and their count exact on every platform. A file that can't be opened
// reads as empty, so it fails the size comparison below.
std::vector<uint8_t> read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The source of data/NAME.dat.
fs::path source_of(const std::string& name) {
  // The stem drops both the folder and the extension, so data/map0001.dat leads to
  // assets/stages/map0001.txt.
  return fs::path(TESS_SOURCE_DIR) / "assets/stages" / (fs::path(name).stem().string() + ".txt");
}

// Loads every listed stage, keyed by its manifest name. ASSERT macros can't be used in a function
// that returns a value, so a failed load is recorded as a failure and the loop goes on with the
// remaining stages.
std::map<std::string, stage::Bytes> all_stages() {
  std::map<std::string, stage::Bytes> stages;
  for (const std::string& name : manifest()) {
    const stage::Loaded loaded = stage::load((fs::path(TESS_ASSET_DIR) / name).string());
    EXPECT_EQ(loaded.status, stage::Loaded::Status::ok) << loaded.message;
    stages[name] = loaded.bytes;
  }
  return stages;
}

TEST(PackagedStages, TheSetIsThereAndListed) {
  // The list is checked in both directions: the fixed names the game needs must be in it, and so
  // must a .dat for each source text. The last loop then measures the listed files on disk.
  const auto names = manifest();
  const std::set<std::string> listed(names.begin(), names.end());
  for (int i = 1; i <= 30; ++i) {
    char name[32];
    // The number is padded to four digits, so 7 becomes data/map0007.dat.
    std::snprintf(name, sizeof name, "data/map%04d.dat", i);
    EXPECT_TRUE(listed.count(name)) << name;
  }
  EXPECT_TRUE(listed.count("data/challenge.dat"));
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(listed.count("data/multi0" + std::to_string(i) + ".dat")) << i;
  // Every source is built and listed, and nothing else.
  for (const auto& entry : fs::directory_iterator(fs::path(TESS_SOURCE_DIR) / "assets/stages")) {
    if (entry.path().extension() == ".txt") {
      EXPECT_TRUE(listed.count("data/" + entry.path().stem().string() + ".dat")) << entry.path();
    }
  }
  for (const std::string& name : names) EXPECT_EQ(read_all(fs::path(TESS_ASSET_DIR) / name).size(), 300u) << name;
}

// Two separate comparisons: bytes to text and back proves the text form loses nothing, then
// loading the .txt source proves the packaged file was built from its present contents.
TEST(PackagedStages, RoundTripByteForByteAndMatchTheirSources) {
  for (const auto& [name, bytes] : all_stages()) {
    stage::TextError error;
    const auto back = stage::from_text(stage::to_text(bytes), &error);
    // Must be fatal, as the next line dereferences the result.
    ASSERT_TRUE(back) << name << ":" << error.line << ": " << error.message;
    EXPECT_EQ(*back, bytes) << name;
    const stage::Loaded source = stage::load(source_of(name).string());
    ASSERT_EQ(source.status, stage::Loaded::Status::ok) << source.message;
    EXPECT_EQ(source.bytes, bytes) << name << " is stale: its source changed";
  }
}

TEST(PackagedStages, EachPassesTheCheck) {
  // Each finding is its own non-fatal failure, so one run reports the faults of all the stages
  // together.
  for (const auto& [name, bytes] : all_stages())
    for (const stage::Finding& f : stage::check_stage(bytes)) ADD_FAILURE() << name << ": " << f.message;
}

// Gathers the values used across all stages into sets, then looks up each required value. One
// stage showing a value is enough, so removing or editing a stage can fail this test if it was the
// only one with some code.
TEST(PackagedStages, BetweenThemShowEveryCodeGoalWarpAndCharacter) {
  std::set<int> cells, overlays, goals, exits, entries, table;
  bool rate_refill = false;
  for (const auto& [name, b] : all_stages()) {
    for (int y = 1; y <= 9; ++y)
      for (int x = 0; x < 9; ++x) {
        // Columns run from 0 to 8 but rows from 1 to 9. Cells and overlays are two grids with the
        // same layout, told apart by the base offset.
        cells.insert(b[stage::cell_index(off::cells, x, y)]);
        overlays.insert(b[stage::cell_index(off::overlays, x, y)]);
      }
    // Only the numbered map stages count towards the goals. A kind found just in challenge.dat or
    // a multi file would still be reported as not shown.
    if (name.find("map") != std::string::npos) goals.insert(b[off::goal_kind]);
    for (int x = 0; x < 9; ++x) {
      // Exits and entries hold one byte per column.
      exits.insert(b[off::exits + x]);
      entries.insert(b[off::entries + x]);
    }
    // The table has four entries of two bytes, and the kind is the first of each, at offsets 0, 2,
    // 4 and 6.
    for (int k = 0; k < 4; ++k) table.insert(b[off::characters + 2 * k]);
    rate_refill |= b[off::character_rate] > 0;
  }
  // The quoted codes are stored as their character values, so 'Q', 'R' and 'S' are 81, 82 and 83
  // in the cell bytes.
  std::vector<int> codes = {0, 28, 31, 41, 43, 'Q', 'R', 'S'};
  for (int c = 1; c <= 14; ++c) codes.push_back(c);
  for (int c = 21; c <= 27; ++c) codes.push_back(c);
  for (int c = 44; c <= 49; ++c) codes.push_back(c);
  for (int c : codes) EXPECT_TRUE(cells.count(c)) << "no stage has cell code " << c;
  for (int o : {61, 62, 63}) EXPECT_TRUE(overlays.count(o)) << "no stage has overlay " << o;
  std::vector<int> goal_kinds = {13, 28, 31, 41, 43, 44, 61, 63};
  for (int g = 1; g <= 12; ++g) goal_kinds.push_back(g);
  for (int g = 21; g <= 27; ++g) goal_kinds.push_back(g);
  for (int g : goal_kinds) EXPECT_TRUE(goals.count(g)) << "no stage has goal kind " << g;
  // Each letter must occur as an exit and as an entry somewhere, though not necessarily in the
  // same stage.
  for (int w = 'G'; w <= 'J'; ++w) {
    EXPECT_TRUE(exits.count(w)) << "no stage has warp exit " << char(w);
    EXPECT_TRUE(entries.count(w)) << "no stage has warp entry " << char(w);
  }
  for (int k = 7; k <= 14; ++k) EXPECT_TRUE(table.count(k)) << "no character table lists kind " << k;
  EXPECT_TRUE(rate_refill) << "no stage drops characters by rate";
}

// The tutorials of the first five stages lift fixed cells and expect them to
// form one group of one colour, or to hold specials side by side.
struct TutorialCells {
  // File name inside the data folder. Its first seven characters also become the test's name.
  const char* file;
  std::vector<std::vector<std::pair<int, int>>> groups;  // each an exact group of one fixed colour
  int goal_kind;
};

// The eight cells around a centre, with the centre left out: ring_around(1, 3) covers columns 0 to
// 2 and rows 2 to 4 without (1, 3). Nothing is clipped at the edges, so the centre must lie at
// least one cell inside the board.
std::vector<std::pair<int, int>> ring_around(int cx, int cy) {
  std::vector<std::pair<int, int>> ring;
  for (int x = cx - 1; x <= cx + 1; ++x)
    for (int y = cy - 1; y <= cy + 1; ++y)
      if (x != cx || y != cy) ring.push_back({x, y});
  return ring;
}

class TutorialStages : public ::testing::TestWithParam<TutorialCells> {};

TEST_P(TutorialStages, HoldTheGroupsTheTutorialLifts) {
  const TutorialCells& t = GetParam();
  const stage::Loaded loaded = stage::load((fs::path(TESS_ASSET_DIR) / "data" / t.file).string());
  ASSERT_EQ(loaded.status, stage::Loaded::Status::ok) << loaded.message;
  const stage::Bytes& b = loaded.bytes;
  EXPECT_EQ(b[off::goal_kind], t.goal_kind);
  // Off the board the answer is -1, which equals neither a colour nor 'S', so the board's edge
  // closes a group like any foreign cell.
  auto code = [&](int x, int y) -> int {
    if (x < 0 || x > 8 || y < 1 || y > 9) return -1;
    return b[stage::cell_index(off::cells, x, y)];
  };
  for (const auto& group : t.groups) {
    // The first cell sets the colour for the whole group. It must be one of the fixed colours 1 to
    // 6; an 'S' there, being 83, fails the upper bound.
    const int colour = code(group[0].first, group[0].second);
    ASSERT_GE(colour, 1);
    ASSERT_LE(colour, 6);
    // Lets the neighbour check skip the group's own cells. For the pair (4, 5), (4, 6), the cell
    // (4, 6) is skipped as a neighbour of (4, 5), while (3, 5), (5, 5) and (4, 4) are examined.
    // The centre of a ring is no member, so it is examined too.
    std::set<std::pair<int, int>> members(group.begin(), group.end());
    for (auto [x, y] : group) {
      EXPECT_EQ(code(x, y), colour) << t.file << " (" << x << ", " << y << ")";
      // No neighbour outside the group may join it, not even by a random draw.
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        if (members.count({x + dx, y + dy})) continue;
        const int n = code(x + dx, y + dy);
        EXPECT_TRUE(n != colour && n != 'S') << t.file << ": (" << x + dx << ", " << y + dy << ") may join the group";
      }
    }
  }
}

// Stage four has no entry because its specials are tested on their own below. The name generator
// cuts off ".dat", since a test name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    FirstFive, TutorialStages,
    ::testing::Values(
        TutorialCells{"map0001.dat", {{{4, 5}, {4, 6}}, {{3, 3}, {4, 3}, {5, 3}}}, 1},
        TutorialCells{"map0002.dat", {{{2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}}, 41},
        TutorialCells{"map0003.dat",
                      {ring_around(1, 3), ring_around(7, 3), {{3, 6}, {4, 6}, {5, 6}, {3, 7}, {4, 7}, {5, 7}, {4, 8}}},
                      43},
        TutorialCells{"map0005.dat", {{{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {3, 5}, {4, 5}, {5, 5}, {4, 6}}}, 44}),
    [](const ::testing::TestParamInfo<TutorialCells>& info) { return std::string(info.param.file).substr(0, 7); });

// A plain TEST may reuse the suite name, because the parameterised tests are registered as
// FirstFive/TutorialStages.
TEST(TutorialStages, StageFourHasSpecialsSideBySide) {
  const stage::Loaded loaded = stage::load(std::string(TESS_ASSET_DIR) + "/data/map0004.dat");
  ASSERT_EQ(loaded.status, stage::Loaded::Status::ok) << loaded.message;
  // The cells are listed in vertical pairs, (0, 3) with (0, 4) and so on. Being side by side
  // follows from these coordinates; the loop only checks what each cell holds.
  for (auto [x, y] : {std::pair{0, 3}, {0, 4}, {8, 3}, {8, 4}, {4, 6}, {4, 7}}) {
    const int c = loaded.bytes[stage::cell_index(off::cells, x, y)];
    EXPECT_TRUE(c == 41 || c == 43) << "(" << x << ", " << y << ") holds " << c;
  }
}

TEST(TutorialStages, GoalIntroductionsMeetTheirGoals) {
  // The introductions at stage indexes 5, 11 and 21 explain characters, dice and cans.
  const std::map<std::string, std::set<int>> intro = {
      {"map0006.dat", {7, 8, 9, 10, 11, 12}}, {"map0012.dat", {21, 22, 23, 24, 25, 26, 27}}, {"map0022.dat", {13}}};
  // File numbers are one above the stage index, so index 5 is map0006. Any one kind from the set
  // satisfies the introduction.
  for (const auto& [file, kinds] : intro) {
    const stage::Loaded loaded = stage::load(std::string(TESS_ASSET_DIR) + "/data/" + file);
    ASSERT_EQ(loaded.status, stage::Loaded::Status::ok) << loaded.message;
    EXPECT_TRUE(kinds.count(loaded.bytes[off::goal_kind])) << file;
  }
}

// Each stage played as the game does: set up, come to rest, and the board
// holds together (no hole the board would fill, nothing off its cell).
TEST(PackagedStages, EachStartsAtRestAndConsistent) {
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  std::ostringstream out, err;
  ScenarioRunner runner(ScenarioOptions{}, out, err);
  ASSERT_TRUE(runner.execute("progress 3", "t", 1)) << err.str();
  for (const auto& [name, bytes] : all_stages()) {
    // The stage is started only if it was accepted. A failure ends the test here, before the board
    // is looked at.
    ASSERT_TRUE(runner.use_stage(bytes) && runner.start()) << name << err.str();
    runner.settle(3000);
    GameLayer* layer = runner.game_layer();
    ASSERT_NE(layer, nullptr) << name;
    EXPECT_TRUE(board_at_rest(*layer)) << name;
    // The check returns a description of what is wrong, so comparing with the empty text prints
    // that description on failure.
    EXPECT_EQ(check_board_invariants(*layer), "") << name;
  }
}

}  // namespace
