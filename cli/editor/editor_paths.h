// Which files the editor page may open and save: the stage file named on the
// command line, and files the designer names inside the folder the editor was
// started in. A name is a plain file name (no folder part, not hidden) ending
// in .txt or .dat; nothing the page sends can reach outside that folder, not
// even through a link inside it that points elsewhere.
#pragma once

#include <optional>
#include <string>

namespace stage_editor {

class PathPolicy {
 public:
  // `folder`: where the editor was started; `given`: the file of the command
  // line as written there (empty when none).
  PathPolicy(std::string folder, std::string given);

  // The path to read or write for a name the page sends, or nullopt with the
  // reason in *why.
  std::optional<std::string> resolve(const std::string& name, std::string* why) const;

  const std::string& folder() const { return folder_; }
  const std::string& given() const { return given_; }

 private:
  std::string folder_;  // canonical
  std::string given_;
};

// Whether a name is a plain stage file name: letters, digits, '-', '_' and
// '.', not starting with '.', ending in .txt or .dat, at most 100 characters.
bool is_plain_stage_name(const std::string& name);

}  // namespace stage_editor
