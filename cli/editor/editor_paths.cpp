/*
 * Turns a name sent by the page into a path, or refuses it with a reason. resolve accepts the
 * command-line file first, then applies the plain-name rule, and last checks where a link leads.
 */
#include "cli/editor/editor_paths.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace stage_editor {

bool is_plain_stage_name(const std::string& name) {
  // Refusing a leading dot rules out ".." as well as hidden files.
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  for (char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  const auto ends_with = [&](const char* tail) {
    const std::string t(tail);
    return name.size() > t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
  };
  return ends_with(".txt") || ends_with(".dat");
}

PathPolicy::PathPolicy(std::string folder, std::string given) : given_(std::move(given)) {
  std::error_code ec;
  // Made canonical because resolve compares it with the canonical parent of a link's target.
  const fs::path canonical = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  folder_ = ec ? folder : canonical.string();
}

std::optional<std::string> PathPolicy::resolve(const std::string& name, std::string* why) const {
  // The match is on the exact spelling: "./a.txt" is not "a.txt". This file skips the checks
  // below, so it may lie in another folder.
  if (!given_.empty() && name == given_) {
    const fs::path given(given_);
    return given.is_absolute() ? given_ : (fs::path(folder_) / given).string();
  }
  if (!is_plain_stage_name(name)) {
    // Built by appending: g++ 12 warns falsely about a literal + string here.
    std::string text = "'";
    text.append(name, 0, 120);
    text += "' is not a stage file name of this folder (letters, digits, - _ . ending in .txt or .dat, no folder part)";
    *why = text;
    return std::nullopt;
  }
  const fs::path path = fs::path(folder_) / name;
  // A link in the folder may point anywhere: what it leads to must stay inside too.
  std::error_code ec;
  if (fs::is_symlink(path, ec)) {
    const fs::path target = fs::weakly_canonical(path, ec);
    // The target must sit directly in the folder; a link into one of its subfolders is refused
    // too.
    if (ec || target.parent_path() != fs::path(folder_)) {
      *why = "'" + name + "' leads outside the folder the editor was started in";
      return std::nullopt;
    }
  }
  return path.string();
}

}  // namespace stage_editor
