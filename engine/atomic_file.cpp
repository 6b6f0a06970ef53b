/*
 * Fills a sibling file named after the target plus ".tmp", then renames it into place.
 * write_file_atomically first learns from stat whether the target can be replaced at all, then
 * opens and locks its folder before it touches the temporary name. Failures end in fail, which
 * turns a saved errno value into the caller's message; the value is saved early because the
 * clean-up calls may overwrite errno.
 */
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
AtomicWriteHook g_hook = nullptr;

void step(int n) {
  if (g_hook) g_hook(n);
}

// write may accept only part of the buffer, so p and n move on by what was taken until nothing is
// left. A call interrupted by a signal is repeated.
bool write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      // A write of zero bytes sets no errno, so one is supplied for the message.
      if (w == 0) errno = ENOSPC;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

std::string folder_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

bool fail(std::string* error, const std::string& path, const char* what, int code) {
  if (error) *error = path + ": " + what + " (" + std::strerror(code) + ")";
  return false;
}

// A pipe, a terminal or a device: written where it is.
bool write_in_place(const std::string& path, const char* bytes, std::size_t size, std::string* error) {
  // Non-blocking, so a FIFO nobody reads refuses at once instead of waiting for ever.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail(error, path, "cannot be written", errno);
  const int flags = ::fcntl(fd, F_GETFL);
  // Back to blocking once the open has succeeded, so that write_all waits for a slow reader
  // instead of failing with EAGAIN.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  bool ok = write_all(fd, bytes, size);
  const int code = errno;
  if (::close(fd) != 0 && ok) return fail(error, path, "cannot be written", errno);
  return ok || fail(error, path, "cannot be written", code);
}

}  // namespace

void set_atomic_write_hook(AtomicWriteHook hook) { g_hook = hook; }

bool write_file_atomically(const std::string& name, const void* data, std::size_t size, std::string* error) {
  const char* bytes = static_cast<const char*>(data);
  std::string path = name;
  struct stat st {};
  mode_t mode = 0644;
  if (::stat(name.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return fail(error, name, "cannot be written", EISDIR);
    if (!S_ISREG(st.st_mode)) return write_in_place(name, bytes, size, error);
    mode = st.st_mode & 07777;  // a replaced file keeps its permissions
    // Through a symbolic link the file it names is replaced; the link stays.
    if (char* real = ::realpath(name.c_str(), nullptr)) {
      path = real;
      std::free(real);
    }
  }
  const std::string folder = folder_of(path);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return fail(error, name, "cannot be written", errno);
  while (::flock(dir, LOCK_EX) != 0 && errno == EINTR) {
  }
  const std::string tmp = path + ".tmp";
  // O_TRUNC empties a leftover from an interrupted run, and O_NOFOLLOW refuses a symbolic link
  // under this name. Mode 0600 keeps others out until fchmod sets the final mode.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    const int code = errno;
    ::close(dir);
    return fail(error, name, "cannot be written", code);
  }
  step(1);
  // Two writes give the hook a moment with partial content: a size of 7 is written as 3 bytes,
  // then 4.
  const std::size_t half = size / 2;
  bool ok = write_all(fd, bytes, half);
  step(2);
  ok = ok && write_all(fd, bytes + half, size - half);
  step(3);
  ok = ok && ::fchmod(fd, mode) == 0;
  // The data must be on disk before the rename, or a crash could leave the final name on
  // incomplete content.
  ok = ok && ::fsync(fd) == 0;
  int code = errno;
  step(4);
  if (::close(fd) != 0 && ok) {
    ok = false;
    code = errno;
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    ::close(dir);
    return fail(error, name, "cannot be written", code);
  }
  step(5);
  ::fsync(dir);
  ::close(dir);  // and with it the folder's lock
  return true;
}
