/*
 * Builds two boards over the same centre and depth and then switches between them by visibility
 * alone. The build call must come first, since it fills the two board pointers that the other
 * methods test and use. Each show call hides the other board before revealing its own, so the two
 * never overlap.
 */
#include "consent/menu_consent_popups.h"

#include <vector>

#include "consent/gdpr_layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "state/codes.h"

namespace {

constexpr int kPopupDepth = 2004;

engine::Sprite* make_board(engine::Node* parent, engine::Vec2 centre, const char* title, const char* content,
                           const std::vector<engine::MenuItem*>& buttons) {
  engine::Sprite* board = make_gdpr_board(title, content);
  if (!board) return nullptr;
  board->set_position(centre);
  board->set_visible(false);
  // The menu sits at the board's origin, so button positions such as (188.5, 120) count from there
  // and move with the board.
  auto* menu = engine::Menu::create_with_items(buttons);
  menu->set_position(0, 0);
  board->add_child(menu, 2);
  parent->add_child(board, kPopupDepth);
  return board;
}

}  // namespace

bool MenuConsentPopups::build(engine::Node* parent, engine::Vec2 centre, Touched settings_touched,
                              Touched notice_touched) {
  std::vector<engine::MenuItem*> settings_buttons = {
      make_gdpr_button("gdpr/bt_agree_b.webp", consent_tag::agree, 188.5f, 120, settings_touched),
      make_gdpr_button("gdpr/bt_disagree.webp", consent_tag::disagree, 488.5f, 120, settings_touched),
      make_gdpr_button("gdpr/learnmore.webp", consent_tag::learn_more, 562, 290, settings_touched)};
  // Learn more has the same tag and place on both boards; only the callback tells which board was
  // touched.
  std::vector<engine::MenuItem*> notice_buttons = {
      make_gdpr_button("gdpr/bt_yes.webp", menu_tag::yes, 188.5f, 120, notice_touched),
      make_gdpr_button("gdpr/bt_no.webp", menu_tag::close, 488.5f, 120, notice_touched),
      make_gdpr_button("gdpr/learnmore.webp", consent_tag::learn_more, 562, 290, notice_touched)};
  // All six buttons are checked before a board is made, so a missing one leaves the parent
  // untouched.
  for (const auto* list : {&settings_buttons, &notice_buttons})
    for (engine::MenuItem* item : *list)
      if (!item) return false;
  settings_popup = make_board(parent, centre, "gdpr/title_gdpr.webp", "gdpr/content_gdpr.webp", settings_buttons);
  notice_popup = make_board(parent, centre, "gdpr/title_notice.webp", "gdpr/content_notice.webp", notice_buttons);
  // False may still leave one board attached and hidden with its pointer set, so the methods below
  // test each pointer separately.
  return settings_popup && notice_popup;
}

void MenuConsentPopups::show_settings() {
  if (notice_popup) notice_popup->set_visible(false);
  if (settings_popup) settings_popup->set_visible(true);
}

void MenuConsentPopups::show_notice() {
  if (settings_popup) settings_popup->set_visible(false);
  if (notice_popup) notice_popup->set_visible(true);
}

void MenuConsentPopups::hide_all() {
  if (settings_popup) settings_popup->set_visible(false);
  if (notice_popup) notice_popup->set_visible(false);
}

// Before a build, or when this board could not be made, the answer is false.
bool MenuConsentPopups::settings_visible() const { return settings_popup && settings_popup->is_visible(); }

bool MenuConsentPopups::notice_visible() const { return notice_popup && notice_popup->is_visible(); }
