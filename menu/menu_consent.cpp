// The menu's consent popups: the settings board reached from the options
// slide, and the notice that asks whether to withdraw. Withdrawing records
// the refusal and the game goes on; the options slide asks again.
#include "consent/gdpr_manager.h"
#include "engine/director.h"
#include "menu/menu_layer.h"
#include "state/codes.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/sound.h"

namespace {
constexpr const char* kClick = "snd/1.ogg";
// The dim picture stands just under the consent boards while one is open.
constexpr int kConsentDimZ = 2003;
}  // namespace

void MenuLayer::makeGdprPopup() {
  gdpr_busy = 0;
  if (!GdprManager::getInstance()->consentApplies()) return;
  consent_popups.build(
      this, {ox + w / 2, oy + h / 2}, [this](int tag) { cb_gdprAgreePopupBtn_Touched(tag); },
      [this](int tag) { cb_gdprNoticePopupBtn_Touched(tag); });
}

void MenuLayer::open_consent_popup() {
  if (!consent_popups.settings_popup) return;
  under_consent = controls_state();
  ex_cPopup = menu_popup_id::consent_settings;
  set_controls(false);
  if (dim) {
    reorder_child(dim, kConsentDimZ);
    dim->set_visible(true);
  }
  consent_popups.show_settings();
  playEffect(kClick);
}

void MenuLayer::close_consent_popup() {
  // The options slide it came from is still out: the map and the buttons under it stay as they were.
  restore_controls(under_consent);
  consent_popups.hide_all();
  ex_cPopup = menu_popup_id::none;
}

MenuLayer::ControlsState MenuLayer::controls_state() const {
  ControlsState s;
  const engine::Menu* menus[6] = {map_menu, main_menu, service_menu, option_menu, service_items, option_items};
  for (int i = 0; i < 6; ++i) s.menus[i] = !menus[i] || menus[i]->is_enabled();
  s.touch = !touch_listener || touch_listener->is_enabled();
  s.map_touch = !map_view || map_view->is_touch_enabled();
  s.dim = dim && dim->is_visible();
  s.dim_z = dim ? dim->local_z_order() : zorder::dim;
  return s;
}

void MenuLayer::restore_controls(const ControlsState& s) {
  engine::Menu* menus[6] = {map_menu, main_menu, service_menu, option_menu, service_items, option_items};
  for (int i = 0; i < 6; ++i)
    if (menus[i]) menus[i]->set_enabled(s.menus[i]);
  if (touch_listener) touch_listener->set_enabled(s.touch);
  if (map_view) map_view->set_touch_enabled(s.map_touch);
  if (dim) {
    reorder_child(dim, s.dim_z);
    dim->set_visible(s.dim);
  }
}

void MenuLayer::cb_gdprAgreePopupBtn_Touched(int tag) {
  if (gdpr_busy) return;
  switch (tag) {
    case consent_tag::learn_more:
      playEffect(kClick);
      GdprManager::getInstance()->goDetailView();
      break;
    case consent_tag::disagree:
      ex_cPopup = menu_popup_id::consent_notice;
      consent_popups.show_notice();
      break;
    case consent_tag::agree:
      // Agreed (again, or for the first time after declining).
      GdprManager::getInstance()->setAgree();
      close_consent_popup();
      break;
    default:
      break;
  }
}

void MenuLayer::cb_gdprNoticePopupBtn_Touched(int tag) {
  if (gdpr_busy) return;
  switch (tag) {
    case consent_tag::learn_more:
      playEffect(kClick);
      GdprManager::getInstance()->goDetailView();
      break;
    case menu_tag::close:  // no: the answer stays as it was
      close_consent_popup();
      break;
    case menu_tag::yes:  // withdraw: recorded as declined, and the game goes on
      GdprManager::getInstance()->setDisAgree();
      close_consent_popup();
      break;
    default:
      break;
  }
}
