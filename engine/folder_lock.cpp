/*
 * Takes an exclusive flock on a file in the data folder and ties it to the lifetime of the
 * returned object. The holder writes its process id into the file, and a later start that is
 * turned away reads it for its message. The lock itself decides who may run; the id is only
 * information.
 */
#include "engine/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::acquire(const std::string& folder, std::string* error, bool* in_use) {
  if (in_use) *in_use = false;
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += kFileName;
  // Close-on-exec: a program the game starts (a browser, the computer
  // opponent) never keeps the folder locked after the game has ended.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
  if (fd < 0) {
    if (error) *error = "cannot lock the data folder " + folder + " (" + std::strerror(errno) + ")";
    return nullptr;
  }
  int rc;
  // LOCK_NB makes a taken lock fail at once instead of waiting; only an interrupting signal leads
  // to another try.
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    // Saved before pread and close, which can overwrite errno.
    const int code = errno;
    char holder[32] = {};
    const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
    ::close(fd);
    if (code == EWOULDBLOCK && in_use) *in_use = true;
    if (error) {
      if (code == EWOULDBLOCK) {
        std::string pid(holder, n > 0 ? static_cast<size_t>(n) : 0);
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        *error = "the data folder " + folder + " is in use by another game" +
                 (pid.empty() ? std::string() : " (process " + pid + ")");
      } else {
        *error = "cannot lock the data folder " + folder + " (" + std::strerror(code) + ")";
      }
    }
    return nullptr;
  }
  // Who holds it, for the message the next one shows.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied first, or a shorter id would leave old digits: "678" written over "12345" would read
  // "678", then "5".
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace engine
