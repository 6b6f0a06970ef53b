// A review picture: every frame of every sheet, every skeleton region and a
// strip of each skeletal animation, with names, on the board's dark blue.
#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// Only items whose name contains one of the comma-separated fragments of
// `filter` are shown (empty: all); `zoom`
// enlarges the whole sheet by a whole factor.
void write_contact_sheet(const std::filesystem::path& path, const std::string& filter = "", int zoom = 1);

}  // namespace assetgen
