// The package offer (popup 7), made when it is shown and removed when
// closed: both packages, or the one still unbought.
#pragma once

#include "menu/popups/popup_parts.h"

class PackagePopup : public MenuPopup {
 public:
  enum class Offer { both, first_only, second_only };
  // The offer for the bought-package bits of ex_cInfo[4].
  static Offer offer_for(int8_t bought);
  PackagePopup(engine::Node* parent, engine::Vec2 centre, Offer offer, engine::MenuItem::Callback on_button);
  ~PackagePopup() override;
  Offer offer() const { return offer_; }

 private:
  Offer offer_;
};
