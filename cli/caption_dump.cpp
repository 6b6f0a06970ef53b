/*
 * Walks a node tree depth first and collects the labels and captioned pictures whose words do not
 * fit the chosen language. A label's text is looked up in a map of English table texts, built once
 * at first use, and then compared with the same entries in the chosen language. A captioned
 * picture is checked through the label attached to it as a child.
 */
#include "cli/caption_dump.h"

#include <cctype>
#include <unordered_map>
#include <utility>

#include "engine/label.h"
#include "engine/sprite.h"
#include "state/host_language.h"
#include "state/picture_captions.h"
#include "state/text_tables.h"

namespace {

constexpr int kEnglish = 1;

// The languages written in a script of their own (host_language.h).
bool other_script(int language) {
  switch (language) {
    case 0:
    case 2:
    case 3:
    case 5:
    case 9:
    case 11:
    case 14:
      return true;
    default:
      return false;
  }
}

// Latin letters left once the allowed words are taken out: the game's name,
// the V key, the version prefix and the hexadecimal player identifier.
bool has_latin_words(std::string text) {
  // For example "Ver 1.2" shrinks to "1.2", which has no letter left to report.
  for (const char* name : {"Tessolvane", "TESSOLVANE", "Ver "}) {
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name))
      text.erase(at, std::string(name).size());
  }
  // An empty rest counts as hexadecimal too. Only capitals do: "12AB" passes, "12ab" is reported.
  bool hex_only = true;
  for (char c : text) hex_only = hex_only && (std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'));
  if (hex_only) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalpha(c)) continue;
    const bool alone = (i == 0 || !std::isalpha(static_cast<unsigned char>(text[i - 1]))) &&
                       (i + 1 == text.size() || !std::isalpha(static_cast<unsigned char>(text[i + 1])));
    if (c == 'V' && alone) continue;
    return true;
  }
  return false;
}

// Every English table text, with the table and entry it is.
const std::unordered_multimap<std::string, std::pair<TextTable, int>>& english_texts() {
  static const auto texts = [] {
    // One English text can belong to several entries, so a plain map would lose all but one of
    // them.
    std::unordered_multimap<std::string, std::pair<TextTable, int>> map;
    for (TextTable table : kTextTables)
      for (int entry = 0; entry < table_size(table); ++entry)
        map.emplace(table_text(table, kEnglish, entry), std::make_pair(table, entry));
    return map;
  }();
  return texts;
}

void visit(const engine::Node& node, int language, std::vector<std::string>& found) {
  if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
    const std::string& text = label->string();
    if (!text.empty() && language != kEnglish) {
      bool english = false;
      auto [first, last] = english_texts().equal_range(text);
      // One entry with a different translation is enough; an entry whose translation equals the
      // English text does not count.
      for (auto it = first; it != last; ++it)
        english = english || text != table_text(it->second.first, language, it->second.second);
      if (english || (other_script(language) && has_latin_words(text))) found.push_back(text);
    }
  }
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
    const engine::SpriteFrame* frame = sprite->sprite_frame();
    if (const PictureCaption* caption = frame ? picture_caption(frame->picture_name()) : nullptr) {
      // A child that is absent or is not a Label counts as a missing caption.
      const auto* words = dynamic_cast<const engine::Label*>(sprite->get_child_by_name(engine::Sprite::kDressingName));
      const std::string expected = caption_words(*caption, language);
      if (!words || words->string() != expected)
        found.push_back(std::string(caption->picture) + " without \"" + expected + "\"");
    }
  }
  // The caption label is a child as well, so it is also checked as an ordinary label.
  for (const engine::Node* child : node.children()) visit(*child, language, found);
}

}  // namespace

std::vector<std::string> untranslated_texts(const engine::Node& root, int language) {
  std::vector<std::string> found;
  // An index out of range falls back to English, where only the picture captions are checked.
  if (language < 0 || language >= kLanguageCount) language = kEnglish;
  visit(root, language, found);
  return found;
}
