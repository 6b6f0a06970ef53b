// A private assets folder for headless runs: it shows every generated asset
// through links and lets one stage file be swapped for a designer's own, so
// the game reads that file by the name its mode and stage index choose.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/stage_text.h"

class AssetOverlay {
 public:
  // Null, with the reason in *error, when `base` is not an assets folder or
  // the temporary folder cannot be made.
  static std::unique_ptr<AssetOverlay> create(const std::string& base, std::string* error);
  ~AssetOverlay();
  AssetOverlay(const AssetOverlay&) = delete;
  AssetOverlay& operator=(const AssetOverlay&) = delete;

  // The folder to use as the assets root, with a trailing '/'.
  const std::string& root() const { return root_; }
  // Puts `bytes` in place of the asset `name` (e.g. "data/map0001.dat"); an
  // earlier replacement goes back to the generated file first.
  bool replace(const std::string& name, const stage::Bytes& bytes, std::string* error);

 private:
  AssetOverlay(std::string base, std::string root) : base_(std::move(base)), root_(std::move(root)) {}
  void restore();

  std::string base_;
  std::string root_;
  std::string replaced_;  // the asset name replaced last, empty when none
};
