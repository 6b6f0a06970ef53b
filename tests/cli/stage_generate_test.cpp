// The stage designer's generator: design rows and shapes become stages that
// pass the check, drawn the same from the same seed, mirrored, and asking
// for no more than the board holds; and the bands and folds the set is
// tuned to.
#include "cli/stage_generate.h"

#include <gtest/gtest.h>

#include <set>

#include "cli/stage_bands.h"
#include "cli/stage_check.h"
#include "cli/stage_design.h"

namespace {

namespace off = stage::offset;

// Feeds small design tables and shape drawings to the parsers and the generator, then checks the
// stages or the error text that come out. The path is the one a designer's row takes: parse_shapes
// and parse_design_table turn text into templates and rows, and generate_stage combines one row,
// the shape library and a seed into bytes plus their text form. Generated bytes are passed to
// check_stage and the text is read back with from_text, so the tools are tested against each
// other. The last test is separate and pins the win-rate bands and the folding of high stage
// numbers at their edges.
constexpr const char* kShapes = R"(# two shapes of one family, one with warps
shape plain/full
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
shape gated/warps
top    Q Q Q G Q Q Q Q Q
bottom Q Q Q Q Q G Q Q Q
Q Q . . . . . Q Q
. . . . . . . . .
. . . R . R . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
Q . . . . . . . Q
)";

// A parse error is recorded and an empty library returned, because a function with a return value
// cannot use the fatal assertions.
std::vector<stage::ShapeTemplate> shapes() {
  std::string error;
  auto parsed = stage::parse_shapes(kShapes, &error);
  EXPECT_TRUE(parsed) << error;
  return parsed ? *parsed : std::vector<stage::ShapeTemplate>{};
}

// Puts the header line in front of a single row, since the parser refuses a table without it. A
// failed parse gives a default row, after the failure has been recorded.
stage::DesignRow row(const std::string& line) {
  std::string error;
  auto rows =
      stage::parse_design_table("file,goal,count,moves,obstacles,shape,colours,bias,characters,note\n" + line, &error);
  EXPECT_TRUE(rows) << error;
  return rows && !rows->empty() ? rows->front() : stage::DesignRow{};
}

TEST(StageGenerate, RowsOfEveryKindPassTheCheckAndHoldWhatTheyAskFor) {
  const auto lib = shapes();
  // The fields follow the header in row(). The order of the list matters: rows[0] and rows[4] are
  // generated again after the loop.
  const char* rows[] = {
      "map0040,web,10-12,30,web:4 ice:6 block:2,plain,5,0,-,webs",
      "map0041,white_dice,3-8,28,white_dice:5 bubble:6,gated,5,0,-,dice",
      "map0042,can,6,30,can:4 dented_can:2 missile:2 bomb:1,plain,5,0,c2+c1,cans",
      "map0043,kong,3,30,spider:3 y:4,gated,6,0,kong@12/1,a character",
      "map0044,orange,30-40,25,o:4 marble:1,plain,6,10,-,orange jewels",
  };
  for (const char* line : rows) {
    const stage::DesignRow r = row(line);
    std::string error;
    const auto made = stage::generate_stage(r, lib, 7, &error);
    ASSERT_TRUE(made) << line << ": " << error;
    EXPECT_TRUE(stage::check_stage(made->bytes).empty()) << line;
    // A row may name just a family, such as "plain", and the result names the shape drawn from it,
    // such as "plain/full", so only the beginning is compared.
    EXPECT_EQ(made->shape.substr(0, r.shape.size()), r.shape);
    EXPECT_EQ(made->bytes[off::moves], r.moves);
    const int count = made->bytes[off::goal_count];
    // The lower bound is 1 and not the row's own low count, because the goal is cut to what the
    // board holds: the web row asks for 10 to 12 but places 4.
    EXPECT_GE(count, 1);
    EXPECT_LE(count, r.count_high);
    // The text is the source the build encodes: it reads back to the same bytes.
    stage::TextError text_error;
    const auto back = stage::from_text(made->text, &text_error);
    ASSERT_TRUE(back) << text_error.message;
    EXPECT_EQ(*back, made->bytes);
  }
  // A web goal asks for no more webs than the board holds (here 4).
  std::string error;
  const auto webs = stage::generate_stage(row(rows[0]), lib, 7, &error);
  ASSERT_TRUE(webs);
  EXPECT_EQ(webs->bytes[off::goal_count], 4);
  // The favoured colour comes more often in the refill.
  const auto orange = stage::generate_stage(row(rows[4]), lib, 7, &error);
  ASSERT_TRUE(orange);
  int others = 0;
  // Sums the refill weights of colours 1 to 5; whatever is missing from 100 goes to orange, the
  // sixth.
  for (int i = 0; i < 5; ++i) others += orange->bytes[off::refill_weights + i];
  // Integer division makes the limit 100 - 16 = 84. An even share would give orange about 16, so a
  // sum below 84 means that the bias of 10 raised it.
  EXPECT_LT(others, 100 - 100 / 6) << "orange takes what colours 1..5 leave";
}

TEST(StageGenerate, SameSeedSameStageAndObstaclesMirrored) {
  const auto lib = shapes();
  const stage::DesignRow r = row("map0120,ice,8,30,ice:8 block:2 bubble:6,plain,5,0,-,ice");
  std::string error;
  const auto a = stage::generate_stage(r, lib, 3, &error);
  const auto b = stage::generate_stage(r, lib, 3, &error);
  const auto c = stage::generate_stage(r, lib, 4, &error);
  // All three must exist before they are dereferenced below.
  ASSERT_TRUE(a && b && c) << error;
  EXPECT_EQ(a->bytes, b->bytes);
  EXPECT_NE(a->bytes, c->bytes);
  // Even counts on a full board: every obstacle has its twin across the middle column.
  for (int y = 1; y <= 9; ++y)
    for (int x = 0; x < 9; ++x) {
      // Column 0 is compared with 8 and 3 with 5, while column 4 is compared with itself. An odd
      // count could leave one obstacle without a twin unless it stood in that middle column.
      EXPECT_EQ(a->bytes[stage::cell_index(off::cells, x, y)], a->bytes[stage::cell_index(off::cells, 8 - x, y)])
          << "(" << x << ", " << y << ")";
      EXPECT_EQ(a->bytes[stage::cell_index(off::overlays, x, y)], a->bytes[stage::cell_index(off::overlays, 8 - x, y)])
          << "(" << x << ", " << y << ")";
    }
}

TEST(StageGenerate, FaultsAreNamed) {
  const auto lib = shapes();
  std::string error;
  // An unknown shape or obstacle name passes the table parser, since row() would otherwise record
  // a failure, and is refused only by generate_stage.
  EXPECT_FALSE(stage::generate_stage(row("map0050,red,20,25,,nosuch,5,0,-,x"), lib, 1, &error));
  EXPECT_NE(error.find("nosuch"), std::string::npos) << error;
  EXPECT_FALSE(stage::generate_stage(row("map0050,red,20,25,lava:3,plain,5,0,-,x"), lib, 1, &error));
  EXPECT_NE(error.find("lava"), std::string::npos) << error;

  const std::string header = "file,goal,count,moves,obstacles,shape,colours,bias,characters,note\n";
  struct Bad {
    std::string table, says;
  };
  // Each table after the first has a good header and one wrong field: a range that falls, no
  // moves, an obstacle without a count, seven colours, a chance that is no number, and a line cut
  // short.
  for (const Bad& bad : std::vector<Bad>{
           {"file,goal\n", "header"},
           {header + "map0001,red,9-3,20,,plain,5,0,-,x\n", "count"},
           {header + "map0001,red,9,0,,plain,5,0,-,x\n", "moves"},
           {header + "map0001,red,9,20,ice,plain,5,0,-,x\n", "ice"},
           {header + "map0001,red,9,20,,plain,7,0,-,x\n", "colours"},
           {header + "map0001,red,9,20,,plain,5,0,bill@x,x\n", "characters"},
           {header + "map0001,red,9\n", "columns"},
       }) {
    EXPECT_FALSE(stage::parse_design_table(bad.table, &error)) << bad.table;
    EXPECT_NE(error.find(bad.says), std::string::npos) << error;
  }
  // One valid board row. On its own it belongs to no shape, and after a shape line it is one row
  // where nine are needed.
  const std::string nine = ". . . . . . . . .\n";
  for (const Bad& bad : std::vector<Bad>{
           {nine, "before any"},
           {"shape nofamily\n", "FAMILY/NAME"},
           {"shape a/b\n" + nine, "rows"},
           {"shape a/b\n. . x . . . . . .\n", "'x'"},
           {"shape a/b\ntop Q Q\n", "edge"},
       }) {
    EXPECT_FALSE(stage::parse_shapes(bad.table, &error)) << bad.table;
    EXPECT_NE(error.find(bad.says), std::string::npos) << error;
  }
}

TEST(StageBands, ClimbThenCycleAndReusesKeepTheirPlace) {
  struct Case {
    int stage;
    double low, high;
  };
  // From stage 101 the bands repeat every ten stages, so 111 is as easy as 101, and 110, 2110 and
  // 5000 all stand at the hard end.
  for (const Case& c : std::vector<Case>{
           {1, 0.95, 1.0},
           {10, 0.95, 1.0},
           {11, 0.80, 1.0},
           {100, 0.50, 0.70},  // the climb
           {101, 0.70, 0.90},
           {105, 0.50, 0.70},
           {110, 0.25, 0.45},  // one cycle, hardest last
           {111, 0.70, 0.90},
           {1101, 0.70, 0.90},
           {2110, 0.25, 0.45},
           {5000, 0.25, 0.45},
       }) {
    const stage::Band b = stage::band_for_stage(c.stage);
    // The limits are floating-point numbers that may be the result of arithmetic, so they are
    // compared with a tolerance.
    EXPECT_NEAR(b.low, c.low, 1e-9) << c.stage;
    EXPECT_NEAR(b.high, c.high, 1e-9) << c.stage;
  }
  struct FoldCase {
    int stage, file, fewer;
  };
  // The pairs sit on both sides of each change. The distances between stage and file are 1000,
  // 2000, 3000 and 3900, all multiples of ten, so a reused file keeps its place in the cycle.
  for (const FoldCase& c : std::vector<FoldCase>{{1, 1, 0},
                                                 {1100, 1100, 0},
                                                 {1101, 101, 2},
                                                 {2100, 1100, 2},
                                                 {2101, 101, 3},
                                                 {4100, 1100, 3},
                                                 {4101, 201, 3},
                                                 {5000, 1100, 3}}) {
    EXPECT_EQ(stage::fold_stage(c.stage).file, c.file) << c.stage;
    EXPECT_EQ(stage::fold_stage(c.stage).fewer_moves, c.fewer) << c.stage;
  }
}

}  // namespace
