// The scenario runner stops at the first bad line, names it and fails.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/scenario_runner.h"
#include "engine/file_utils.h"

namespace {

struct BadScript {
  // Becomes the test's name, so it must be unique and made of letters, digits and underscores.
  const char* what;
  // The complete script text. Its newlines decide which line number the message must give.
  const char* script;
  const char* says;  // the whole "NAME:LINE: ..." start of the message, or a part of it
};

// Found by googletest through the namespace of BadScript, so it has to stay beside the type.
// Without it a case would be printed as raw bytes.
void PrintTo(const BadScript& bad, std::ostream* os) { *os << bad.what; }

class ScenarioErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScenarioErrors, NameTheLineAndFail) {
  const BadScript& bad = GetParam();
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  std::istringstream script(bad.script);
  std::ostringstream out, err;
  int status;
  {
    // The script comes from the stream, and "s.scn" is just the name put in messages. The inner
    // block destroys the runner before the streams are examined.
    ScenarioRunner runner(ScenarioOptions{}, out, err);
    status = runner.run(script, "s.scn");
  }
  EXPECT_NE(status, 0);
  // The text may stand anywhere in the output, which lets a case leave out a path that depends on
  // the machine, as the broken stage file does.
  EXPECT_NE(err.str().find(bad.says), std::string::npos) << err.str();
  // Nothing after the bad line ran.
  EXPECT_EQ(out.str().find("after"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioErrors,
    ::testing::Values(
        BadScript{"unknown_command", "# a comment\n\nfrobnicate 3\ndump\n", "s.scn:3: unknown command 'frobnicate'"},
        BadScript{"bad_number", "clock soon\n", "s.scn:1: bad number 'soon' for 'clock'"},
        BadScript{"cell_off_the_board", "tap 4 0\n", "s.scn:1: bad number '0' for 'tap'"},
        BadScript{"too_many_frames_word", "frames 10x\n", "s.scn:1: bad number '10x'"},
        BadScript{"missing_stage_file", "mode stage\nstage no-such-stage.txt\n", "s.scn:2: missing file"},
        BadScript{"stage_text_with_a_fault", "stage " TESS_SOURCE_DIR "/tests/cli/scenarios/broken_stage.txt\n",
                  "broken_stage.txt:3: unknown field 'movez'"},
        BadScript{"unwritable_data_folder", "data /proc/no/such/folder\n", "s.scn:1: missing folder"},
        BadScript{"wrong_argument_count", "items 1 2 3\n", "s.scn:1: 'items' takes five booster counts"},
        BadScript{"unknown_mode", "mode arcade\n", "s.scn:1: unknown mode 'arcade'"},
        BadScript{"press_without_a_game", "press 7\n", "s.scn:1: no game screen"},
        BadScript{"expectation_not_met", "index 3\nexpect ex_nProbIdx 4\n", "s.scn:2: expected ex_nProbIdx = 4, got 3"},
        BadScript{
            "expectation_nested_too_deeply",
            "expect ex_nGold [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]"
            "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]\n",
            "s.scn:1: '[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[...' is nested deeper than 32 levels"},
        BadScript{"expectation_on_a_missing_key", "expect no_such_key 1\n", "s.scn:1: the dump has no 'no_such_key'"},
        BadScript{"data_after_the_state_is_used", "gold 5\ndata /tmp\n", "s.scn:2: 'data' must come before"}),
    [](const ::testing::TestParamInfo<BadScript>& info) { return std::string(info.param.what); });

// The counterpart of the bad scripts: start a stage, play, leave through the back key and two
// presses, and end on the menu. The expect lines are checked by the runner itself, so status 0
// means that all of them held. Index 1 is the second stage, hence goal 41, and the gold and
// booster counts set at the start must survive the game unchanged.
TEST(Scenario, RunsEndToEndWithoutABlastEngine) {
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  std::istringstream script(
      "gold 77\nitems 1 2 3 4 5\nprogress 3 3\nindex 1\nstart\nexpect ex_nProbIdx 1\nexpect goal_type 41\n"
      "frames 5\ntap 4 6\ntouch 2 6 3 6\nsettle 50\nkey back\npress 14\npress 17\nframes 20\nexpect scene \"menu\"\n"
      "expect ex_nGold 77\nexpect ex_nItem [1,2,3,4,5]\ndump\n");
  std::ostringstream out, err;
  int status;
  {
    ScenarioRunner runner(ScenarioOptions{}, out, err);
    status = runner.run(script, "s.scn");
  }
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_NE(out.str().find("\"ex_cProb\":[3,3,5,"), std::string::npos) << out.str();
}

}  // namespace
