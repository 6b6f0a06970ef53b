/*
 * Turns the asset tables into a list of jobs, runs them on a pool of threads and then writes the
 * manifest. The jobs share the manifest, which does its own locking, and otherwise depend only on
 * the recipe copied into them and the options.
 */
#include "tools/assetgen/generator.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/manifest.h"
#include "tools/assetgen/picture_table.h"
#include "tools/assetgen/sheet_table.h"
#include "tools/assetgen/skeleton_table.h"
#include "tools/assetgen/sound_table.h"
#include "tools/assetgen/source_files.h"

namespace assetgen {
namespace {

// Each job writes its own files, so the order they finish in changes nothing.
void run_jobs(const std::vector<std::function<void()>>& jobs, int threads) {
  // Shared by the workers: next++ hands out an index to one thread only, and a worker ends when
  // its index is past the last job.
  std::atomic<size_t> next{0};
  std::mutex error_mutex;
  std::string first_error;
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      try {
        jobs[i]();
      } catch (const std::exception& e) {
        // An exception leaving a thread would end the program, so it is kept as text. The other
        // jobs still run, and later errors are dropped.
        std::lock_guard lock(error_mutex);
        if (first_error.empty()) first_error = e.what();
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
  // Joining first makes it fine to read first_error without the lock.
  for (std::thread& t : pool) t.join();
  if (!first_error.empty()) throw std::runtime_error(first_error);
}

}  // namespace

void generate_all(const GenerateOptions& options) {
  const std::filesystem::path& out = options.out_dir;
  std::filesystem::create_directories(out);
  const std::filesystem::path manifest_path = out / "manifest.txt";
  // A stale manifest must not survive a failed run.
  std::filesystem::remove(manifest_path);

  Manifest manifest;
  // Recipes are captured by copy because the loop variables are gone when the jobs run; out and
  // manifest are captured by reference and outlive run_jobs.
  std::vector<std::function<void()>> jobs;
  // The music loops take longest, so they start first.
  for (const SoundRecipe& s : music_table()) jobs.push_back([&, s] { write_sound(s, out, manifest); });
  for (const SheetRecipe& s : sheet_table()) jobs.push_back([&, s] { write_sheet(s, out, manifest); });
  for (const SkeletonRecipe& s : skeleton_table()) jobs.push_back([&, s] { write_skeleton(s, out, manifest); });
  for (const PictureRecipe& p : picture_table()) jobs.push_back([&, p] { write_picture_file(p, out, manifest); });
  for (const SoundRecipe& s : effect_table()) jobs.push_back([&, s] { write_sound(s, out, manifest); });
  for (const FontRecipe& f : font_table()) jobs.push_back([&, f] { copy_font(f, out, manifest); });
  jobs.push_back([&] { convert_sources(options.source_dir, out, manifest); });

  int threads = options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0, which becomes 1 here. The upper bound is at least 1, as the
  // source conversion job is added unconditionally.
  threads = std::clamp(threads, 1, static_cast<int>(jobs.size()));
  run_jobs(jobs, threads);
  manifest.write(manifest_path);
}

}  // namespace assetgen
