#include "state/text_boxes.h"

#include <algorithm>

#include "engine/label.h"
#include "state/picture_captions.h"
#include "state/text_fonts.h"
#include "state/texts.h"

namespace {

constexpr float kTableTextSize = 32;  // every table text on the game's screens
constexpr float kToastTextSize = 30;
// The booster explanations take two lines in a room of two lines of the CJK,
// Thai and Vietnamese fonts at this size.
constexpr float kBoosterTextSize = 28;
constexpr float kMargin = 40;

// The tutorial box (700 x 180) and the booster explanation that uses it and
// the purchase popup (600 wide), where its room is the tighter: between the
// gold plate and the buy button.
constexpr TextBox kTutorialBox{700, 180, kTableTextSize, kMargin};
// The label is centred on its place: its room reaches as far down as up.
constexpr float kBoosterRoom = 2 * std::min(kPurchaseTextTop - kPurchaseTextY, kPurchaseTextY - kPurchaseTextBottom);
constexpr TextBox kBoosterBox{600, kBoosterRoom, kBoosterTextSize, kMargin};
// A 600 x 540 popup with its text centred 340 px up and the OK button's top
// 154 px up: 186 px above and below the text's centre.
constexpr TextBox kPopupBox{600, 372, kTableTextSize, kMargin};
// The exit popup (600 x 380, text at 260, buttons' tops at 145).
constexpr TextBox kExitBox{600, 230, kTableTextSize, kMargin};
// The waiting notice stands alone on the 720 px wide screen.
constexpr TextBox kNoticeBox{720, 120, kTableTextSize, kMargin};
// A desktop toast: lines wrap at 620 px on the 720 px screen.
constexpr TextBox kToastBox{720, 600, kToastTextSize, 50};

}  // namespace

TextBox text_box(TextTable table, int entry) {
  switch (table) {
    case TextTable::tutorial:
      return entry >= 16 ? kBoosterBox : kTutorialBox;
    case TextTable::desc:
      return entry == 2 ? kExitBox : entry == 5 ? kNoticeBox : kPopupBox;
    case TextTable::host:
      return kToastBox;
    case TextTable::caption:
      // The room of the first picture that shows it.
      for (const PictureCaption& caption : picture_captions())
        if (caption.text == entry) return {caption.width, caption.height, caption.font_size, 0};
      return kPopupBox;
  }
  return kPopupBox;
}

engine::Label* create_box_label(TextTable table, int entry) {
  TextBox box = text_box(table, entry);
  engine::Label* label = create_text_label(table_text(table, text_language(), entry), box.font_size,
                                           engine::Size(box.line_width(), 0), engine::TextAlign::center);
  // texts check holds every text to its room; a font that draws taller still never spills over.
  fit_label(label, box.line_width(), box.height, false);
  return label;
}
