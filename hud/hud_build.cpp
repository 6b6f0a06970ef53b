// The game screen's fixed HUD: background, top bar, the pictures and counters
// of the current mode, the booster bar and the automatic-play switch.
#include <algorithm>
#include <string>

#include "board/game_layer.h"
#include "board/sprite_names.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/sprite_frame_cache.h"
#include "hud/digits.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "state/globals.h"
#include "state/picture_captions.h"
#include "state/text_fonts.h"

// Puts up the standing pictures and buttons of the game screen, measured from the edges hud_frame
// gives, and stores in Hud's fields those that later redraws move, replace or hide. ex_cPlaytype
// chooses the panels and gauges, and two bytes of the stage file place the gauge's ticks.
// build_hud does the whole layout; for a new stage on the same layer, make_goal_icon and
// place_gauge_ticks renew just what depends on the stage. Both icon builders go through
// goal_icon_frame, where jewel 1 reads entry 0 of its table and a null result means that no icon
// is made.
const char* Hud::goal_icon_frame(int8_t goal_type) {
  if (kind::is_jewel(goal_type)) return g_szJewelry[goal_type - 1];
  if (goal_type >= kind::first_character && goal_type <= kind::last_character)
    return g_szEtcOjb[character_sprite_index(goal_type)];
  if (kind::is_dice(goal_type)) return g_szEtcOjb[dice_sprite_index(goal_type, 1)];
  switch (goal_type) {
    case kind::can_cracked:
      return g_szEtcOjb[character_sprite_index(kind::can_cracked)];
    case kind::block2x2:
      return g_szEtcOjb[kNewBlockSpriteIndex];
    case kind::ice:
      return g_szEtcOjb[kIceSpriteIndex];
    case kind::row_missile:
      return "missile_d.webp";
    case kind::bomb:
      return g_szEtcOjb[special_sprite_index(kind::bomb)];
    case kind::first_marble:
      return "marble_rainbow.webp";
    case kind::web:
      return g_szEtcOjb[overlay_sprite_index(kind::web)];
    case kind::bubble:
      return g_szEtcOjb[kBubbleSpriteIndex];
    default:
      return nullptr;
  }
}

// A null or empty country gives the "no flag" picture, as does a name that cannot be resolved, so
// callers need no check of their own.
std::string Hud::flag_picture(const char* country) {
  const std::string none = "flag/none.webp";
  if (!country || !country[0]) return engine::FileUtils::instance().full_path_for_filename(none);
  // For a country "xx" the name is the 12 characters "flag/xx.webp"; a resolved path of 13 or
  // fewer counts as not found, so a real one must add at least two characters in front.
  const std::string name = "flag/" + std::string(country) + ".webp";
  const std::string full = engine::FileUtils::instance().full_path_for_filename(name);
  // A name that does not resolve comes back as it was: there is no such flag.
  if (full.size() <= name.size() + 1) return engine::FileUtils::instance().full_path_for_filename(none);
  return full;
}

// Fields are overwritten here without removing what they held, so this expects a layer that has no
// HUD yet. The mode is asked twice: panels and name bars come before the buttons, gauge fills and
// counters after them.
void Hud::build_hud() {
  const HudFrame f = hud_frame(layer_);
  add_hud_sprite(&layer_, "bg00.webp", {f.centre_x, f.bottom + f.height / 2}, zorder::background);
  top_bar_ = add_hud_sprite(&layer_, "ui_top.webp", {f.centre_x, f.top - 236}, zorder::top_bar);

  if (ex_cPlaytype == play_type::stage) {
    top_character_ =
        add_hud_sprite(&layer_, "top_character.webp", {f.centre_x, f.top - kTopCharacterDrop}, zorder::hud);
    goal_panel_ = add_hud_sprite(&layer_, "ui_goal.webp", {f.left + 140, f.top - kGoalPanelDrop}, zorder::hud);
    moves_panel_ = add_hud_sprite(&layer_, "ui_moves.webp", {f.right - 156, f.top - kMovesPanelDrop}, zorder::hud);
    gauge_back_ = add_hud_sprite(&layer_, "ui_gage00.webp", {f.left + 476 + 88, f.top - 291}, zorder::hud);
  } else if (ex_cPlaytype == play_type::versus) {
    add_hud_sprite(&layer_, "ui_vs.webp", {f.centre_x, f.top - kVersusBadgeDrop}, zorder::hud);
    // Side -1 is player 1 on the left, side 1 is player 2 on the right. The flag stands at 245
    // from the centre, 60 further out than its bar's middle at 185, which leaves the inner part
    // for the name at 145.
    for (int side : {-1, 1}) {
      add_hud_sprite(&layer_, "multi_namebar.webp", {f.centre_x + side * 185.0f, f.top - kVersusNameDrop}, zorder::hud);
      if (auto* back = add_hud_sprite(&layer_, "ui_gage00.webp", {f.centre_x + side * 185.0f, f.top - kVersusGaugeDrop},
                                      zorder::hud))
        back->set_scale(1.2f);
      const std::string flag = flag_picture(side < 0 ? ex_szPlayer1Flag : ex_szPlayer2Flag);
      if (auto* picture = engine::Sprite::create(flag)) {
        picture->set_position(f.centre_x + side * 245.0f, f.top - kVersusNameDrop);
        picture->set_scale(0.9f);
        layer_.add_child(picture, zorder::hud);
      }
    }
  }

  // All the buttons share this callback and are told apart by their tags. It captures this Hud,
  // which therefore has to live as long as the buttons can be pressed.
  auto on_press = [this](engine::Ref* sender) { layer_.cb_gamemenu_touched(sender); };
  auto* pause = make_hud_button("pause.webp", {}, game_tag::pause, on_press);
  if (pause) pause->set_position(f.left + 55, f.bottom + 70);

  // Buttons 112 wide at a pitch of 116 leave 4 between neighbours; (56, 56) is the middle of that
  // square, so icon and padlock are centred on it.
  for (int i = 0; i < 5; ++i) {
    item_buttons_[i] = make_hud_button("item_zone.webp", {0, 0, 112, 112}, game_tag::first_booster + i, on_press);
    if (!item_buttons_[i]) continue;
    item_buttons_[i]->set_position(f.left + 190 + 116 * i, f.bottom + 70);
    add_hud_sprite(item_buttons_[i], asks_->item_picture(i), {56, 56}, 0);
    // The padlock has to be tagged before view_item_cnt runs below: that method looks for the tag
    // and draws no count on a locked button.
    if (asks_->is_item_locked(i)) {
      if (auto* lock = add_hud_sprite(item_buttons_[i], "item_lock.webp", {56, 56}, 2))
        lock->set_tag(game_tag::item_lock);
      item_buttons_[i]->set_enabled(false);
    }
    // view_item_cnt starts by removing whatever the slots hold; nulled slots make it draw on the
    // new button without touching older sprites.
    item_count_digits_[i][0] = item_count_digits_[i][1] = nullptr;
    view_item_cnt(static_cast<char>(i));
  }

  asks_->clear_auto_switch();
  // The picture shows the present state while the tag names the change a press asks for, so
  // "auto_on" carries auto_play_off. Both stand on one spot and only one may be visible; automatic
  // play has just been cleared, so the "on" picture is hidden.
  auto_on_btn_ = make_hud_button("auto_on.webp", {}, game_tag::auto_play_off, on_press);
  auto_off_btn_ = make_hud_button("auto_off.webp", {}, game_tag::auto_play_on, on_press);
  for (auto* button : {auto_on_btn_, auto_off_btn_})
    if (button) button->set_position(f.right - 45, f.top - 173);
  if (auto_on_btn_) auto_on_btn_->set_visible(false);

  std::vector<engine::MenuItem*> items = {pause};
  for (auto* button : item_buttons_) items.push_back(button);
  items.push_back(auto_on_btn_);
  items.push_back(auto_off_btn_);
  hud_menu_ = engine::Menu::create_with_items(items);
  layer_.add_child(hud_menu_, zorder::hud);

  if (ex_cPlaytype == play_type::challenge) {
    remove_digit_sprites(arcd_cur_digits_, 8);
    add_hud_sprite(&layer_, "arcade_character.webp", {f.left + kArcadeCharacterX, f.top - kArcadeCharacterDrop},
                   zorder::hud);
    add_hud_sprite(&layer_, "arcade_score_bg.webp", {f.centre_x + 80, f.top - 213}, zorder::hud);
    add_hud_sprite(&layer_, "arcade_gage00.webp", {f.centre_x + 80, f.top - kArcadeGaugeDrop}, zorder::hud);
    add_hud_sprite(&layer_, "arcade_best_text.webp", {f.centre_x + kArcadeBestTextX, f.top - 300}, zorder::hud);
    gauge_fill_ =
        add_hud_sprite(&layer_, "arcade_gage01.webp", {f.centre_x + 80, f.top - kArcadeGaugeDrop}, zorder::hud_front);
    // The 14 marks run from centre_x - 104.6 to centre_x + 264.6, which centres them on the gauge
    // at centre_x + 80.
    for (int k = 1; k <= 14; ++k)
      add_hud_sprite(&layer_, "arcade_gage02.webp", {f.centre_x - 133 + 28.4f * k, f.top - kArcadeGaugeDrop},
                     zorder::gauge_marks);
  } else if (ex_cPlaytype == play_type::versus) {
    gauge_fill_ =
        add_hud_sprite(&layer_, "multi_gage.webp", {f.centre_x - 185, f.top - kVersusGaugeDrop}, zorder::hud_front);
    gauge_fill_opp_ =
        add_hud_sprite(&layer_, "multi_gage.webp", {f.centre_x + 185, f.top - kVersusGaugeDrop}, zorder::hud_front);
    const std::pair<CaptionText, float> names[] = {{kCapMe, -145}, {kCapOpponent, 145}};
    for (const auto& [text, dx] : names) {
      auto* label = create_text_label(caption_text(text), 28);
      if (!label) continue;
      // The name bar leaves about 170 x 40 px beside its flag.
      fit_label(label, 170, 40, false);
      label->set_position(f.centre_x + dx, f.top - kVersusNameDrop);
      layer_.add_child(label, zorder::hud_front);
    }
  } else {
    if (const char* icon = goal_icon_frame(layer_.board().goal_type())) {
      goal_icon_ = add_hud_sprite(&layer_, icon, {f.left + 140, f.top - 250}, zorder::hud_front);
      if (goal_icon_ && layer_.board().goal_type() == kind::block2x2) goal_icon_->set_scale(0.5f, 0.56f);
    }
    gauge_fill_ = add_hud_sprite(&layer_, "ui_gage01.webp", {f.left + 476 + 88, f.top - 291}, zorder::hud_front);
    // Both counters draw from score_goals, so its moves and goal must be set by now; view_goal_cnt
    // also makes the wording line.
    view_move_cnt();
    view_goal_cnt();
    // Each byte is a percentage of a 176 wide scale starting at f.left + 476: 50 gives 88, the
    // middle of the gauge. The stage file must be loaded and hold at least 294 bytes.
    const auto p1 = static_cast<int8_t>(layer_.board().stage_file()[292]),
               p2 = static_cast<int8_t>(layer_.board().stage_file()[293]);
    gauge_tick1_ =
        add_hud_sprite(&layer_, "ui_gage02.webp", {f.left + 476 + p1 * 176 / 100.0f, f.top - 292}, zorder::hud_top);
    if (auto* whole = engine::SpriteFrameCache::instance().get_sprite_frame_by_name("ui_gage02.webp")) {
      const engine::Rect r = whole->rect();
      // The second tick is a strip 1 wide and 28 high, starting at the frame's own origin, where
      // the first tick uses the whole picture.
      gauge_tick2_ =
          engine::Sprite::create_with_sprite_frame(engine::SpriteFrame::create_region(whole, {r.x, r.y, 1, 28}));
      gauge_tick2_->set_position(f.left + 476 + p2 * 176 / 100.0f, f.top - 292);
      layer_.add_child(gauge_tick2_, zorder::hud_top);
    }
  }
}

// Call it after remove_frame, which takes the old icon away and nulls the field: nothing is
// removed here, and a goal without an icon leaves goal_icon_ as it was.
void Hud::make_goal_icon(int z) {
  const HudFrame f = hud_frame(layer_);
  if (const char* icon = goal_icon_frame(layer_.board().goal_type())) {
    goal_icon_ = add_hud_sprite(&layer_, icon, {f.left + 140, f.top - 250}, z);
    if (goal_icon_ && layer_.board().goal_type() == kind::block2x2) goal_icon_->set_scale(0.5f, 0.56f);
  }
}

// Moves the existing ticks, so the layer must already hold the new stage's file. The formula has
// to stay equal to the one in build_hud; modes without ticks have null fields and are skipped.
void Hud::place_gauge_ticks() {
  const HudFrame f = hud_frame(layer_);
  const auto p1 = static_cast<int8_t>(layer_.board().stage_file()[292]),
             p2 = static_cast<int8_t>(layer_.board().stage_file()[293]);
  if (gauge_tick1_) gauge_tick1_->set_position(f.left + 476 + p1 * 176 / 100.0f, f.top - 292);
  if (gauge_tick2_) gauge_tick2_->set_position(f.left + 476 + p2 * 176 / 100.0f, f.top - 292);
}
