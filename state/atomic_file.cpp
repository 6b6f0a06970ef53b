/*
 * Writes the data to path + ".tmp" and renames that file over path only when both halves, the
 * fsync and the close have succeeded; on a failure before the rename, path keeps its old content
 * and the temporary file is unlinked.
 */
#include "state/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {
AtomicWriteHook g_hook = nullptr;

void step(int n) {
  if (g_hook) g_hook(n);
}

bool write_all(int fd, const char* p, std::size_t n) {
  // write may take fewer bytes than asked for, so the loop goes on from where it stopped.
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

void sync_directory_of(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

void set_atomic_write_hook(AtomicWriteHook hook) { g_hook = hook; }

bool write_file_atomically(const std::string& path, const void* data, std::size_t size) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  step(1);
  const char* bytes = static_cast<const char*>(data);
  std::size_t half = size / 2;
  bool ok = write_all(fd, bytes, half);
  step(2);
  ok = ok && write_all(fd, bytes + half, size - half);
  step(3);
  ok = ok && ::fsync(fd) == 0;
  step(4);
  // close stands first in the expression so that the descriptor is closed even when ok is already
  // false.
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  step(5);
  sync_directory_of(path);
  return true;
}
