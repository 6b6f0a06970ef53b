/*
 * Builds the package offer for one or two products. offer_for turns the purchase bits into an
 * offer, layout_of gives that offer its height and positions, and the constructor places the parts
 * and shows the popup at once.
 */
#include "menu/popups/package_popup.h"

#include "state/codes.h"

namespace {

constexpr float kPackagePriceWidth = 300;

struct Layout {
  float height;
  float text_y;
  float first_y, first_price_y;    // < 0: not offered
  float second_y, second_price_y;  // < 0: not offered
};

Layout layout_of(PackagePopup::Offer offer) {
  switch (offer) {
    case PackagePopup::Offer::first_only:
      return {550, 470, 220, 94, -1, -1};
    case PackagePopup::Offer::second_only:
      return {650, 570, -1, -1, 270, 82};
    case PackagePopup::Offer::both:
      break;
  }
  // With both on offer the first package sits 500 higher than alone (720 against 220), above the
  // second, which keeps its place.
  return {1050, 970, 720, 594, 270, 82};
}

}  // namespace

// Bit 0x10 is tested first, so it decides when both bits are set; with neither, both packages are
// offered.
PackagePopup::Offer PackagePopup::offer_for(int8_t bought) {
  if (bought & 0x10) return Offer::first_only;
  if (bought & 0x01) return Offer::second_only;
  return Offer::both;
}

PackagePopup::PackagePopup(engine::Node* parent, engine::Vec2 centre, Offer offer, engine::MenuItem::Callback on_button)
    : offer_(offer) {
  on_button_ = std::move(on_button);
  const Layout l = layout_of(offer);
  make_node(parent, nullptr, {630, l.height}, centre, zorder::popup_decoration);
  add_picture("text_package.webp", {315, l.text_y});
  auto offer_package = [&](const char* frame, int tag, int product, float y, float price_y) {
    // A negative position from the layout leaves out the button and its price together.
    if (y < 0) return;
    add_button(frame, tag, {315, y});
    if (engine::Label* price = make_price_label(product, 40, kPackagePriceWidth)) {
      price->set_position(315, price_y);
      node_->add_child(price, 11);
    }
  };
  offer_package("package01.webp", menu_tag::first_package, 6, l.first_y, l.first_price_y);
  offer_package("package02.webp", menu_tag::first_package + 1, 7, l.second_y, l.second_price_y);
  add_button("close.webp", menu_tag::close, {626, l.height});
  show(true);
}

PackagePopup::~PackagePopup() {
  if (node_) node_->remove_from_parent();
}
