/*
 * Keeps a table of the words and room of each captioned picture, and turns a row into a fitted
 * label when a sprite is made. install_picture_captions gives the engine a hook that looks the
 * picture up by name; a hit goes to create_caption_label, which gets its words from caption_words
 * and its colours from look_of, then has fit_label shrink it. The table and its name index are
 * built on first use and must stay unchanged afterwards, since the index points into the table.
 */
#include "state/picture_captions.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/label.h"
#include "engine/sprite.h"
#include "state/number_format.h"
#include "state/text_fonts.h"
#include "state/texts.h"

namespace {

// The rooms follow the generator's drawings: a caption button's face (its
// lip below), a title's whole picture, a panel's tab across its top edge.
constexpr float kTabCentre = 18, kTabHeight = 30;

// Works out the room from the picture's size. For 200 by 100 the centre is (100, 48.5), the room
// 164 by 55.8 and the size 40; taller buttons are held at 40 too, so their lettering starts out
// equal.
PictureCaption button(const char* picture, CaptionText text, float w, float h) {
  // The face is 7 px shorter than the picture and its middle 1.5 px up.
  return {picture,
          text,
          w / 2,
          (h - 7) / 2 + 2,
          w - 36,
          (h - 10) * 0.62f,
          std::min(40.0f, std::floor(h * 0.4f)),
          CaptionStyle::button};
}

// Here the face is 14 px shorter than the picture and starts 4 px from its top. A height of 100
// gives a face of 86, a centre at 47, a room 60.2 high and a size of 39.
PictureCaption consent_button(const char* picture, CaptionText text, float w, float h) {
  const float face = h - 14;
  return {picture, text, w / 2, 4 + face / 2, w - 32, face * 0.7f, std::floor(face * 0.46f), CaptionStyle::button};
}

PictureCaption wrapping(PictureCaption caption) {
  caption.wraps = true;
  return caption;
}

// A caption of a narrow button keeps room on both sides and a smaller size, as
// the buttons beside it do, instead of filling the face.
PictureCaption roomy(PictureCaption caption, float width, float font_size) {
  // The centre and height stay as button() worked them out. For btn_moregame.webp the width goes
  // from 131 to 104 and the size from 40 to 32.
  caption.width = width;
  caption.font_size = font_size;
  return caption;
}

// The room is the picture less 6 px at each side and 4 px above and below: 420 by 110 leaves 408
// by 102, with a starting size of 68.
PictureCaption title(const char* picture, CaptionText text, float w, float h,
                     CaptionStyle style = CaptionStyle::title) {
  return {picture, text, w / 2, h / 2, w - 12, h - 8, std::floor(h * 0.62f), style};
}

PictureCaption plate(const char* picture, CaptionText text, float w) {
  return {picture, text, w / 2, kTabCentre, w - 70, kTabHeight, 21, CaptionStyle::tab};
}

PictureCaption slide(const char* picture, CaptionText text) {
  return {picture, text, 162.5f, 49.5f, 281, 58, 31, CaptionStyle::button};
}

PictureCaption icon_button(const char* picture, CaptionText text) {
  // The word under the round icon may reach a little past the picture's sides.
  return {picture, text, 35.5f, 91, 84, 30, 16, CaptionStyle::button};
}

// The sizes passed to the helpers are the pictures' own, in pixels. Centres are measured from the
// top left, while the label is later placed with the height the engine reports, so a picture
// redrawn at another size needs its row changed too.
std::vector<PictureCaption> make_captions() {
  std::vector<PictureCaption> c = {
      // The result.
      title("toptitle_stage.webp", kCapStage, 220, 64),
      title("clear.webp", kCapClear, 420, 110),
      title("failed.webp", kCapFailed, 420, 110, CaptionStyle::cold_title),
      plate("score.webp", kCapScore, 360),
      title("arcade_result.webp", kCapResult, 360, 70),
      plate("arcade_best.webp", kCapBest, 300),
      plate("playtime.webp", kCapPlayTime, 300),
      title("toptitle_win.webp", kCapYouWin, 360, 70),
      title("toptitle_lose.webp", kCapYouLose, 360, 70, CaptionStyle::cold_title),
      button("btn_worldmap.webp", kCapMap, 220, 110),
      button("btn_retry.webp", kCapRetry, 300, 110),
      button("btn_next.webp", kCapNext, 300, 110),
      // The game's popups and the shop.
      title("title_item.webp", kCapBooster, 380, 70),
      title("continue_text.webp", kCapMoreMoves, 400, 70),
      {"moves.webp", kCapMoves, 95, 144, 140, 32, 27, CaptionStyle::button},
      {"moves02.webp", kCapMoves, 95, 144, 140, 32, 27, CaptionStyle::button},
      button("btn_ok.webp", kCapOk, 254, 128),
      button("btn_yes.webp", kCapYes, 200, 100),
      button("btn_no.webp", kCapNo, 200, 100),
      button("pause_btn_continue.webp", kCapContinue, 340, 104),
      button("pause_btn_retry.webp", kCapRetry, 340, 104),
      button("pause_btn_exit.webp", kCapExit, 340, 104),
      button("pause_btn_soundon.webp", kCapSoundOn, 340, 104),
      button("pause_btn_soundoff.webp", kCapSoundOff, 340, 104),
      title("shop.webp", kCapShop, 360, 96),
      // The game screen's panels and switch, and the cleared stage.
      {"ui_goal.webp", kCapGoal, 92, 17, 140, 29, 20, CaptionStyle::tab},
      {"ui_moves.webp", kCapMoves, 102, 17, 124, 29, 20, CaptionStyle::tab},
      {"auto_on.webp", kCapAuto, 39, 50, 62, 28, 18, CaptionStyle::button},
      {"auto_off.webp", kCapAuto, 39, 50, 62, 28, 18, CaptionStyle::button},
      {"arcade_best_text.webp", kCapBest, 45, 15, 100, 34, 18, CaptionStyle::title},
      title("missioncompletrted.webp", kCapMissionComplete, 600, 110),
      {"pumpkin.webp", kCapStageClear, 160, 152, 250, 150, 44, CaptionStyle::title, true},
      // The world map, its popups and the spin.
      {"button_shop.webp", kCapShop, 72, 88, 124, 34, 22, CaptionStyle::button},
      {"button_challenge.webp", kCapChallenge, 72, 88, 124, 34, 22, CaptionStyle::button},
      icon_button("menu_google.webp", kCapGameService),
      icon_button("menu_share.webp", kCapShare),
      icon_button("menu_more.webp", kCapMore),
      icon_button("menu_option.webp", kCapOptions),
      slide("slide_achieve.webp", kCapAchievements),
      slide("slide_leader.webp", kCapLeaderboard),
      slide("slide_signin.webp", kCapSignIn),
      slide("slide_signout.webp", kCapSignOut),
      slide("slide_soundon.webp", kCapSoundOn),
      slide("slide_soundoff.webp", kCapSoundOff),
      slide("slide_youtube.webp", kCapVideos),
      slide("slide_facebook.webp", kCapCommunity),
      slide("slide_reward.webp", kCapFreeGold),
      slide("slide_review.webp", kCapRateUs),
      slide("slide_help.webp", kCapHelp),
      slide("slide_share.webp", kCapShare),
      slide("bt_option_gdpr.webp", kCapPrivacy),
      wrapping(roomy(button("btn_moregame.webp", kCapMore, 167, 122), 104, 32)),
      title("title_reward.webp", kCapReward, 400, 80),
      title("arcade_challenge_text.webp", kCapChallenge, 520, 100),
      button("arcade_btn_start.webp", kCapStart, 328, 102),
      title("text_package.webp", kCapSpecialOffer, 560, 76),
      {"package01.webp", kCapStarterPackage, 287.5f, 50, 520, 52, 40, CaptionStyle::button},
      {"package02.webp", kCapMegaPackage, 287.5f, 50, 520, 52, 40, CaptionStyle::button},
      title("title_luckyspin.webp", kCapLuckySpin, 420, 70),
      button("btn_go.webp", kCapSpin, 254, 128),
      button("btn_skip.webp", kCapSkip, 254, 128),
      button("btn_get.webp", kCapCollect, 254, 128),
      // The consent screens and the menu's consent popups.
      title("gdpr/title_gdpr.webp", kCapPrivacyTitle, 520, 70),
      title("gdpr/title_notice.webp", kCapWithdrawTitle, 560, 70),
      {"gdpr/content_gdpr.webp", kCapConsentText, 300, 110, 584, 212, 25, CaptionStyle::paragraph},
      {"gdpr/content_notice.webp", kCapWithdrawText, 300, 110, 584, 212, 25, CaptionStyle::paragraph},
      consent_button("gdpr/bt_agree_a.webp", kCapAgree, 300, 100),
      consent_button("gdpr/bt_agree_b.webp", kCapAgree, 260, 100),
      consent_button("gdpr/bt_disagree.webp", kCapDisagree, 260, 100),
      consent_button("gdpr/bt_yes.webp", kCapYes, 260, 100),
      consent_button("gdpr/bt_no.webp", kCapNo, 260, 100),
      {"gdpr/learnmore.webp", kCapLearnMore, 95, 20, 184, 30, 22, CaptionStyle::link},
  };
  // The gold packs write their amount and word left of the middle (the price stands at the right end).
  static const char* const kPacks[6] = {"shop_btn_ruby0.webp", "shop_btn_ruby1.webp", "shop_btn_ruby2.webp",
                                        "shop_btn_ruby3.webp", "shop_btn_ruby4.webp", "shop_btn_ruby5.webp"};
  // The gold of each pack as the desktop host's sandbox store credits it.
  static const int kAmounts[6] = {100, 300, 600, 1300, 3000, 8000};
  // The two arrays are paired by index, so their order must match: shop_btn_ruby3.webp carries
  // 1300.
  for (int i = 0; i < 6; ++i) {
    PictureCaption pack{kPacks[i], kCapGold, 290, 66, 290, 60, 40, CaptionStyle::button};
    pack.amount = kAmounts[i];
    c.push_back(pack);
  }
  return c;
}

struct Look {
  engine::Color4B text;
  engine::Color4B edge;
  // Zero means no edge: create_caption_label then sets no outline and caption_edge takes nothing
  // from the room, so the `edge` colour is not used.
  int edge_width;
};

Look look_of(CaptionStyle style) {
  switch (style) {
    case CaptionStyle::button:
      return {{255, 255, 255, 255}, {40, 22, 60, 255}, 2};
    case CaptionStyle::title:
      return {{255, 222, 96, 255}, {60, 28, 8, 255}, 3};
    case CaptionStyle::cold_title:
      return {{206, 222, 255, 255}, {22, 30, 70, 255}, 3};
    case CaptionStyle::tab:
      return {{255, 255, 255, 255}, {110, 50, 10, 255}, 2};
    case CaptionStyle::paragraph:
      return {{31, 33, 51, 255}, {0, 0, 0, 0}, 0};
    case CaptionStyle::link:
      return {{51, 97, 199, 255}, {0, 0, 0, 0}, 0};
  }
  return {{255, 255, 255, 255}, {0, 0, 0, 255}, 2};
}

}  // namespace

float caption_edge(CaptionStyle style) {
  // The edge is drawn around the letters: it needs room of its own.
  return 2.0f * static_cast<float>(look_of(style).edge_width);
}

std::string caption_words(const PictureCaption& caption, int language) {
  const std::string words = table_text(TextTable::caption, language, caption.text);
  if (caption.amount < 0) return words;
  // Japanese and Chinese write the unit straight after the figure.
  const bool joined = language == 2 || language == 3 || language == 9;
  // The amount 1300 comes out as "1,300" in English but "1300" in Spanish, which groups only from
  // five digits.
  return grouped_number(caption.amount, language) + (joined ? "" : " ") + words;
}

const std::vector<PictureCaption>& picture_captions() {
  static const std::vector<PictureCaption> captions = make_captions();
  return captions;
}

const PictureCaption* picture_caption(const std::string& picture) {
  static const std::unordered_map<std::string, const PictureCaption*> by_name = [] {
    std::unordered_map<std::string, const PictureCaption*> map;
    // emplace keeps the first entry for a name, so a second row for the same picture would have no
    // effect.
    for (const PictureCaption& caption : picture_captions()) map.emplace(caption.picture, &caption);
    return map;
  }();
  auto it = by_name.find(picture);
  return it == by_name.end() ? nullptr : it->second;
}

void fit_label(engine::Label* label, float width, float height, bool wrapped) {
  if (!label) return;
  // Wrapping comes before the first measurement because the number of lines decides the height
  // compared below.
  if (wrapped) label->set_dimensions(width, 0);
  // Smaller sizes first: a size drawn smaller stays sharp, where a scale blurs.
  for (int step = 0; step < 12; ++step) {
    engine::Size size = label->text_size();
    if (size.width <= width && size.height <= height) return;
    float factor = std::min(width / std::max(size.width, 1.0f), height / std::max(size.height, 1.0f));
    // A text 400 wide in a room of 200 asks for a factor of 0.5 but gets 0.7, so size 40 becomes
    // 28 and is measured again; wrapped text may need fewer lines by then and would end up too
    // small after one large step. The upper bound of 0.96, with the floor, makes each pass lower
    // the size even when the text is barely too big.
    float next = std::floor(label->font_size() * std::clamp(factor, 0.7f, 0.96f));
    // Letters are not set below size 8. What is still too big then, or after twelve passes, is
    // left to the scale below.
    if (next < 8) break;
    label->set_font_size(next);
  }
  engine::Size size = label->text_size();
  float scale = std::min(width / std::max(size.width, 1.0f), height / std::max(size.height, 1.0f));
  // The scale is only ever reduced, so a text smaller than its room is not blown up to fill it.
  if (scale < 1) label->set_scale(scale);
}

engine::Label* create_caption_label(const PictureCaption& caption, float picture_height) {
  const std::string text = caption_words(caption, text_language());
  if (text.empty()) return nullptr;
  const bool wrapped = caption.wrapped();
  engine::Label* label = create_text_label(text, caption.font_size, {}, engine::TextAlign::center);
  if (!label) return nullptr;
  const Look look = look_of(caption.style);
  label->set_text_color(look.text);
  if (look.edge_width > 0) label->enable_outline(look.edge, look.edge_width);
  const float edge = caption_edge(caption.style);
  // The outline's share is taken off the room first: a title's edge of 3 costs 6 px each way, so
  // 408 by 102 becomes 402 by 96.
  fit_label(label, caption.width - edge, caption.height - edge, wrapped);
  label->set_anchor_point({0.5f, 0.5f});
  // Rooms count down from the top and the label's position counts up from the bottom, hence the
  // subtraction: a tab centred at 18 in a picture 60 high is placed at 42.
  label->set_position(caption.centre_x, picture_height - caption.centre_y);
  return label;
}

void install_picture_captions() {
  engine::Sprite::set_picture_hook([](const std::string& picture, engine::Size size) -> engine::Node* {
    // Pictures without a row get null and so no label. The language is read as each label is
    // created, so one made earlier keeps its words when the language changes.
    const PictureCaption* caption = picture_caption(picture);
    return caption ? create_caption_label(*caption, size.height) : nullptr;
  });
}
