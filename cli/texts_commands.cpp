/*
 * Runs the three text tools: dump lists the tables, check reports what does not fit, render draws
 * one entry to a PNG. run_texts_command() first makes sure the assets can be found, because check
 * and render open fonts from them, and then picks the tool from the first word. Results go to out
 * and complaints to err. The exit code is 0 for success, 1 when the work failed or texts do not
 * fit, and 2 for a wrong command line.
 */
#include "cli/texts_commands.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/asset_paths.h"
#include "cli/texts_check.h"
#include "engine/file_utils.h"
#include "engine/sdl/sdl_backend.h"
#include "state/host_language.h"
#include "state/text_boxes.h"

namespace {

constexpr const char* kTextsUsage =
    "usage: tessolvane-cli texts dump\n"
    "       tessolvane-cli texts check\n"
    "       tessolvane-cli texts render --lang N --table tutorial|desc|host|caption --entry K [--box] -o OUT.png\n"
    "         (--box: the label's whole box, its frame drawn, instead of the text cut to its ink)\n";

int dump(std::ostream& out) {
  for (int language = 0; language < kLanguageCount; ++language) {
    for (TextTable table : kTextTables) {
      for (int entry = 0; entry < table_size(table); ++entry) {
        // The text is written as it stands in the table, without numbers filled in. The JSON form
        // escapes line breaks, so an entry of several lines still takes one line of output.
        nlohmann::json line = {{"lang", language},
                               {"table", table_name(table)},
                               {"entry", entry},
                               {"text", table_text(table, language, entry)}};
        out << line.dump() << "\n";
      }
    }
  }
  return 0;
}

int check(std::ostream& out, std::ostream& err) {
  auto backend = engine::SdlBackend::create_offscreen(16, 16);
  if (!backend) {
    err << "texts check: no text renderer\n";
    return 1;
  }
  std::vector<TextMisfit> misfits = check_texts(*backend);
  for (const TextMisfit& misfit : misfits) out << describe(misfit) << "\n";
  // Flushed before err is written, so the list comes ahead of its count when both go to the same
  // terminal.
  out.flush();
  if (!misfits.empty()) {
    err << misfits.size() << " texts do not fit their box\n";
    return 1;
  }
  out << "every text of every language fits its box\n";
  return 0;
}

bool parse_number(const std::string& word, int& value) {
  // Four digits at most keep std::stoi from overflowing, and a sign is refused, so -1 can only
  // mean that the option was not given. On failure the value is left alone.
  if (word.empty() || word.size() > 4 || word.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoi(word);
  return true;
}

int render(const std::vector<std::string>& args, std::ostream& err) {
  int language = -1, entry = -1;
  std::string table_word, output;
  std::vector<std::string> words(args.begin(), args.end());
  // args[0] is "render", which the caller has checked, so skipping one word is possible. --box
  // takes no value and is removed, which leaves the rest as plain pairs of option and value.
  const auto box_option = std::find(words.begin() + 1, words.end(), "--box");
  const bool whole_box = box_option != words.end();
  if (whole_box) words.erase(box_option);
  const std::vector<std::string>& options = words;
  // Stops before a last option that has no value; the count of words below catches that. An option
  // given twice keeps its last value.
  for (size_t i = 1; i + 1 < options.size(); i += 2) {
    const std::string& key = options[i];
    const std::string& value = options[i + 1];
    bool ok = key == "--lang"    ? parse_number(value, language)
              : key == "--entry" ? parse_number(value, entry)
              : key == "--table" ? (table_word = value, true)
              : key == "-o"      ? (output = value, true)
                                 : false;
    if (!ok) {
      err << "texts render: bad option '" << key << " " << value << "'\n" << kTextsUsage;
      return 2;
    }
  }
  const TextTable* table = nullptr;
  // Taken by reference, so the pointer refers to the element of kTextTables and stays valid after
  // the loop.
  for (const TextTable& t : kTextTables)
    if (table_word == table_name(t)) table = &t;
  // The command word plus whole pairs makes an odd count: four options give 9 words, and 8 or 10
  // mean one is unpaired. The table is tested before table_size() follows the pointer.
  if (options.size() % 2 == 0 || !table || output.empty() || language < 0 || language >= kLanguageCount || entry < 0 ||
      entry >= table_size(*table)) {
    err << "texts render: needs a language 0..15, a table, an entry of it and -o\n" << kTextsUsage;
    return 2;
  }
  auto backend = engine::SdlBackend::create_offscreen(16, 16);
  const TextBox box = text_box(*table, entry);
  const engine::TextRequest request = text_request(*table, language, entry);
  // Filled in beforehand for the case without a backend, where no save function runs to give a
  // reason.
  std::string why = output + ": no text renderer";
  if (!backend || !(whole_box ? backend->save_text_png_in_box(request, {box.width, box.height}, output, &why)
                              : backend->save_text_png(request, output, &why))) {
    err << "texts render: " << why << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int run_texts_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The fonts come from the generated assets, found as the scenario runner finds them.
  engine::FileUtils& files = engine::FileUtils::instance();
  // An assets root that already holds the manifest is kept; the search runs only when it is not
  // found.
  if (!files.is_file_exist("manifest.txt")) files.set_assets_root(find_assets_dir());
  if (args.size() == 1 && args[0] == "dump") return dump(out);
  if (args.size() == 1 && args[0] == "check") return check(out, err);
  if (!args.empty() && args[0] == "render") return render(args, err);
  err << kTextsUsage;
  return 2;
}
