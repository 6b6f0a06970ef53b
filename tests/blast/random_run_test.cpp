// Long runs of random taps on fixture boards and on the packaged stages: after
// every settled turn the board must hold together.
#include <cstdio>
#include <fstream>

#include "random_run_fixture.h"

namespace {

std::vector<uint8_t> packaged_file(const std::string& name) {
  std::ifstream in(std::string(TESS_ASSET_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Mostly taps on groups, one in three of the rest on the special.
class RandomRun : public RandomRunTest<BlastTest> {
 protected:
  void play(int taps, TapPicker& pick, const std::string& label) { RandomRunTest::play(taps, pick, label, 3); }
};

TEST_F(RandomRun, FixtureBoardsHoldTogetherTurnAfterTurn) {
  TapPicker pick{12345};
  for (int round = 0; round < 5; ++round) {
    StageBytes plain;
    plain.bytes[261] = 100;
    plain.bytes[263] = 120;
    ASSERT_NE(build(plain), nullptr);
    play(200, pick, "plain board, round " + std::to_string(round));
    layer->remove_from_parent();

    ASSERT_NE(build(obstacle_stage()), nullptr);
    ASSERT_TRUE(check_board_invariants(*layer).empty()) << check_board_invariants(*layer);
    play(200, pick, "obstacle board, round " + std::to_string(round));
    layer->remove_from_parent();
    engine::clock::advance(3600);  // another seed for the next round's boards
  }
  EXPECT_GT(moves_played, 500) << "the run played too little to mean much";
}

TEST_F(RandomRun, PackagedStagesHoldTogetherTurnAfterTurn) {
  TapPicker pick{2024};
  int played = 0;
  // Every packaged stage, then the challenge board and the versus boards.
  struct Board {
    int8_t mode;
    int16_t index;
    int8_t versus;
  };
  std::vector<Board> boards;
  for (int16_t i = 0; i < 60; ++i) boards.push_back({0, i, 0});
  boards.push_back({1, 0, 0});
  for (int8_t v = 0; v < 5; ++v) boards.push_back({2, 0, v});
  for (const Board& b : boards) {
    const std::string name = ::Board::stage_file_name(b.mode, b.index, b.versus);
    const std::vector<uint8_t> bytes = packaged_file(name);
    if (bytes.size() != 300) continue;
    ex_cPlaytype = b.mode;
    ex_nProbIdx = b.index;
    ex_cEtcProbIdx = b.versus;
    std::memset(ex_cProb, 0, sizeof ex_cProb);  // cleared before: no tutorial
    ex_cPopup = popup_id::none;
    assets_.write(name, bytes);
    layer = GameLayer::create();
    ASSERT_NE(layer, nullptr) << name;
    scene_->add_child(layer);
    frames(1);
    play(60, pick, name);
    layer->remove_from_parent();
    ++played;
  }
  EXPECT_GT(played, 30) << "the packaged stages are missing from " << TESS_ASSET_DIR;
  EXPECT_GT(moves_played, 20 * played) << "the run played too little to mean much";
}

}  // namespace
