#include "engine/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

}  // namespace

BoundedRead read_bounded(const std::string& path, std::size_t limit) {
  BoundedRead r;
  // Non-blocking, so a FIFO swapped in after any check cannot hang the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    r.message = path + ": cannot be read (" + std::strerror(errno) + ")";
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r.message = path + ": is " + std::string(kind_of(st.st_mode)) + ", not a file";
    ::close(fd);
    return r;
  }
  r.size = static_cast<std::size_t>(st.st_size);
  // The buffer grows with what is read: a file's stated size is only a hint.
  r.data.resize(std::min(limit, r.size) + 1);
  std::size_t got = 0;
  while (got <= limit) {
    if (got == r.data.size()) r.data.resize(std::min(limit + 1, 2 * r.data.size()));
    const ssize_t n = ::read(fd, r.data.data() + got, r.data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.message = path + ": cannot be read (" + std::strerror(errno) + ")";
      ::close(fd);
      r.data.clear();
      return r;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  r.too_large = got > limit;
  r.data.resize(got > limit ? limit : got);
  if (r.too_large && r.size <= limit) r.size = got;  // grew while being read
  if (!r.too_large) r.size = got;
  r.ok = true;
  return r;
}

}  // namespace engine
