// One program at a time on a data folder: an exclusive lock (flock) on the
// file "tessolvane.lock" inside it, held for the life of the FolderLock. The
// system drops the lock when the holder ends in any way, a crash or a kill
// included, so a stale lock never keeps the next start out.
#pragma once

#include <memory>
#include <string>

namespace engine {

class FolderLock {
 public:
  // Null when the folder is taken (`in_use` set; the message names the
  // process holding it) or the lock file cannot be made there (a read-only
  // folder: `in_use` stays false).
  static std::unique_ptr<FolderLock> acquire(const std::string& folder, std::string* error, bool* in_use = nullptr);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  static constexpr const char* kFileName = "tessolvane.lock";

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
