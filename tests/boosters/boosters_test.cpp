// Booster mode on a real game scene: what arming shows, the stock and the
// versus lock, the syringe's colour menu, and the booster missile's sweep
// whatever the length of a frame.
#include "boosters/boosters.h"

#include "../blast/blast_fixture.h"
#include "effects/score_goals.h"
#include "hud/hud.h"
#include "screens/game_popups.h"
#include "state/texts.h"

namespace {

// The quiet board with one orange pair in its bottom-left corner, so it takes taps.
StageBytes pair_stage() {
  StageBytes stage = quiet_stage();
  stage.cell(0, 1) = stage.cell(1, 1) = 6;
  return stage;
}

// SetUp writes the globals before any scene exists, so a test changes stock or mode first and
// calls build() afterwards. Three of each booster is the starting stock that later checks count
// down from.
class BoosterTest : public BlastTest {
 protected:
  void SetUp() override {
    BlastTest::SetUp();
    std::memset(ex_cProb, 0, 31);  // every booster unlocked
    for (auto& n : ex_nItem) n = 3;
  }
  engine::MenuItem* button(int item) const { return layer->hud().item_buttons()[item]; }
  // Looks at direct children only; the lock is recognised by its tag, 207.
  static bool has_lock(const engine::Node* button) {
    for (const engine::Node* child : button->children())
      if (child->tag() == 207) return true;
    return false;
  }
  // The highlight's digit pictures, tens then ones.
  std::vector<engine::SpriteFrame*> highlight_digits() const {
    // Needs an armed booster, since the highlight is dereferenced unchecked. Children are kept in
    // their own order, and the sprites at z-order 1 are taken as the digits.
    std::vector<engine::SpriteFrame*> frames;
    for (const engine::Node* child : layer->boosters().item_highlight()->children())
      if (auto* s = dynamic_cast<const engine::Sprite*>(child); s && child->local_z_order() == 1)
        frames.push_back(s->sprite_frame());
    return frames;
  }
  static engine::SpriteFrame* frame(const char* name) {
    // Tests compare these pointers, so a sprite passes only if it holds the very frame the cache
    // returns for the name.
    return engine::SpriteFrameCache::instance().get_sprite_frame_by_name(name);
  }
};

TEST_F(BoosterTest, ArmingHighlightsTheButtonAndExplainsTheBoosterUntilModeEnds) {
  // A one-digit stock shows that the tens place is still drawn: 7 must appear as 0 then 7.
  ex_nItem[2] = 7;
  ASSERT_NE(build(pair_stage()), nullptr);
  button(2)->activate();
  EXPECT_EQ(layer->boosters().active_item(), 2);
  EXPECT_FALSE(layer->hud().hud_menu()->is_enabled());
  EXPECT_TRUE(layer->hud().dim_layer()->is_visible());
  // The dim layer sits at 7 while a booster is armed and must be back at 2000 once the mode ends.
  EXPECT_EQ(layer->hud().dim_layer()->local_z_order(), 7);
  ASSERT_NE(layer->boosters().item_highlight(), nullptr);
  EXPECT_EQ(layer->boosters().item_highlight()->position_x(), button(2)->position_x());
  EXPECT_EQ(highlight_digits(), (std::vector<engine::SpriteFrame*>{frame("num_item0.webp"), frame("num_item7.webp")}));
  ASSERT_NE(layer->boosters().item_explain_label(), nullptr);
  EXPECT_EQ(layer->boosters().item_explain_label()->string(), tutorial_text(18));

  // A tap off every piece ends the mode and spends nothing.
  layer->board().remove_object(4, 5);
  tap(4, 5);
  EXPECT_EQ(layer->boosters().active_item(), -1);
  EXPECT_EQ(ex_nItem[2], 7);
  EXPECT_EQ(layer->boosters().item_highlight(), nullptr);
  EXPECT_FALSE(layer->boosters().item_explain()->is_visible());
  EXPECT_TRUE(layer->hud().hud_menu()->is_enabled());
  EXPECT_FALSE(layer->hud().dim_layer()->is_visible());
  EXPECT_EQ(layer->hud().dim_layer()->local_z_order(), 2000);
}

TEST_F(BoosterTest, NoStockArmsNothingAndTheLastOneLocksTheButtonInVersusOnly) {
  // Both modes run the same steps; each expectation containing mode == 2 is where versus differs.
  for (int8_t mode : {0, 2}) {
    ex_cPlaytype = mode;
    ex_nItem[0] = 0;
    ex_nItem[1] = 1;
    ASSERT_NE(build(pair_stage()), nullptr);
    // Called directly instead of through the button, so the refusal tested is the booster code's
    // own, whatever state the button is in.
    layer->boosters().item_start_proc(0);
    EXPECT_EQ(layer->boosters().active_item(), -1) << "mode " << int(mode);
    EXPECT_EQ(has_lock(button(0)), mode == 2);
    // Outside the versus mode it offers the purchase instead.
    EXPECT_EQ(ex_cPopup, mode == 2 ? popup_id::none : popup_id::item_purchase);
    // In mode 0 the purchase popup is open at this point, and the second half needs the board free
    // for a tap.
    layer->popups().close_popup();

    // Booster 1 has a stock of one, so this single use empties it. Only versus then locks and
    // disables the button.
    button(1)->activate();
    tap(3, 3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(ex_nItem[1], 0);
    EXPECT_EQ(has_lock(button(1)), mode == 2) << "mode " << int(mode);
    EXPECT_EQ(button(1)->is_enabled(), mode != 2);
    layer->remove_from_parent();
  }
}

TEST_F(BoosterTest, SyringeOffersTheOtherFiveColoursAndClosingKeepsTheJewel) {
  ASSERT_NE(build(pair_stage()), nullptr);
  // The colour is read from the board, and the expected menu is worked out from it.
  const int8_t colour = kind_at(4, 5);
  button(3)->activate();
  tap(4, 5);
  ASSERT_NE(layer->boosters().syringe_menu(), nullptr);
  std::vector<int> tags;
  std::vector<float> xs;
  for (const engine::Node* child : layer->boosters().syringe_menu()->children()) {
    tags.push_back(child->tag());
    xs.push_back(child->position_x());
  }
  std::vector<int> wanted;
  // A menu entry's tag is its colour plus 5. For a jewel of colour 3 the tags are 6, 7, 9, 10, 11.
  for (int c = 1; c <= 6; ++c)
    if (c != colour) wanted.push_back(c + 5);
  EXPECT_EQ(tags, wanted);
  // Positions belong to slots, 92 apart, not to colours: the left-out colour leaves no gap.
  EXPECT_EQ(xs, (std::vector<float>{70, 162, 254, 346, 438}));
  for (auto* b : layer->hud().item_buttons()) EXPECT_FALSE(b->is_visible());
  // The stock has already gone from 3 to 2 while the menu is open, before a colour is picked.
  EXPECT_EQ(ex_nItem[3], 2);

  layer->boosters().close_syringe_popup();
  EXPECT_EQ(layer->boosters().syringe_menu(), nullptr);
  EXPECT_FALSE(layer->boosters().syringe_popup()->is_visible());
  for (auto* b : layer->hud().item_buttons()) EXPECT_TRUE(b->is_visible());
  EXPECT_EQ(kind_at(4, 5), colour);
}

TEST_F(BoosterTest, BoosterMissileVisitsEveryCellOnceHoweverFarItsHeadJumps) {
  // Booster 1 flies left along row 6, booster 2 up column 4. Each cell passed gets the flight's
  // serial in hit_stamp, which is how the test sees the sweep.
  for (int8_t item : {1, 2}) {
    ASSERT_NE(build(pair_stage()), nullptr);
    const int8_t moves = layer->score_goals().moves_left();
    button(item)->activate();
    tap(4, 6);
    ASSERT_EQ(layer->boosters().drill_active(), 1);
    const int32_t serial = layer->boosters().drill_serial();
    // One long frame takes the head from its start to the middle of the board, the next one off it.
    const engine::Vec2 mid = layer->board().cell_center(item == 1 ? 3 : 4, item == 1 ? 6 : 5);
    // The head's own movement must stop first, or it could carry the head away from the position
    // set here.
    layer->boosters().drill_head()->stop_all_actions();
    layer->boosters().drill_head()->set_position(mid);
    layer->boosters().drill_flight_proc(1.0f);
    int hit = 0;
    for (int i = 0; i < 9; ++i)
      hit += (item == 1 ? layer->board().hit_stamp()[i][6] : layer->board().hit_stamp()[4][i + 1]) == serial;
    // Cells between the old and new head positions count too: x from 8 down to 3 is six cells, y
    // from 1 up to 5 is five.
    EXPECT_EQ(hit, item == 1 ? 6 : 5) << "after the first jump of booster " << int(item);
    // 2000 units on along the flight direction is well past the edge, so one call must cover the
    // remaining cells and end the flight.
    layer->boosters().drill_head()->set_position(mid.x + (item == 1 ? -2000.0f : 0.0f),
                                                 mid.y + (item == 1 ? 0.0f : 2000.0f));
    layer->boosters().drill_flight_proc(1.0f);
    for (int i = 0; i < 9; ++i) {
      const int32_t stamp = item == 1 ? layer->board().hit_stamp()[i][6] : layer->board().hit_stamp()[4][i + 1];
      EXPECT_EQ(stamp, serial) << "booster " << int(item) << ", cell " << i;
    }
    EXPECT_EQ(layer->boosters().drill_active(), 0);
    EXPECT_EQ(layer->boosters().active_item(), -1);
    ASSERT_TRUE(settle());
    expect_sound_board();
    // The turn has settled by now, so a move charged late would show as well.
    EXPECT_EQ(layer->score_goals().moves_left(), moves);
    layer->remove_from_parent();
  }
}

TEST_F(BoosterTest, ACharacterWalkingOutKeepsTheTurnGoingUntilItIsOff) {
  // The hammer takes the jewel under a character held up by nothing else: ice above it, so nothing follows.
  StageBytes stage = pair_stage();
  stage.cell(3, 2) = 7;
  stage.cell(3, 3) = 31;
  stage.bytes[282] = 7, stage.bytes[283] = 0;
  ASSERT_NE(build(stage), nullptr);
  button(0)->activate();
  tap(3, 1);
  ASSERT_TRUE(settle());
  // Kind 0 means the 7 did not just drop into the gap, and 31 still at (3, 3) means the column
  // above did not slide down.
  EXPECT_EQ(kind_at(3, 1), 0);
  EXPECT_EQ(kind_at(3, 3), 31);
  expect_sound_board();
}

}  // namespace
