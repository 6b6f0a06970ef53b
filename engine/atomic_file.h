// Crash-safe replacement of a file: the new bytes go to a temporary file in
// the same directory, which is written in full, flushed, synced and renamed
// over the old one, then the directory is synced. A reader finds the old
// content or the new one, never a torn file; a write that fails (a full disk,
// a read-only folder) leaves the old file as it was and says why.
//
// Writers of one folder take turns: the folder is locked (flock) from the
// temporary file's creation to the rename, so two programs replacing files
// side by side never interleave.
//
// A target that exists and is no regular file (/dev/stdout, a pipe, a
// device) cannot be replaced: it is written in place, every byte checked.
#pragma once

#include <cstddef>
#include <string>

bool write_file_atomically(const std::string& path, const void* data, std::size_t size, std::string* error = nullptr);
inline bool write_file_atomically(const std::string& path, const std::string& text, std::string* error = nullptr) {
  return write_file_atomically(path, text.data(), text.size(), error);
}

// Test hook: called with the step number (1 temp opened, 2 half written,
// 3 written, 4 synced, 5 renamed) so a test can kill the writer at each step.
using AtomicWriteHook = void (*)(int step);
void set_atomic_write_hook(AtomicWriteHook hook);
