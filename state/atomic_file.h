// Crash-safe replacement of a small file: the new bytes go to a temporary file
// in the same directory, which is flushed, synced and renamed over the old one,
// then the directory is synced. A reader finds the old content or the new one,
// never a torn file.
#pragma once

#include <cstddef>
#include <string>

bool write_file_atomically(const std::string& path, const void* data, std::size_t size);

// Test hook: called with the step number (1 temp opened, 2 half written,
// 3 written, 4 synced, 5 renamed) so a test can kill the writer at each step.
using AtomicWriteHook = void (*)(int step);
void set_atomic_write_hook(AtomicWriteHook hook);
