// A save file holding anything at all: start-up reads it, keeps what it can
// and always ends with a usable state (an identifier, a stage to play), and
// what it writes back reads the same way again. The first byte of the input
// picks the file (info, progress, time, items, identifier), the rest is the
// file; the other four are missing, as on a first start.
#include <cstring>
#include <filesystem>

#include "engine/clock.h"
#include "engine/file_utils.h"
#include "fuzz_support.h"
#include "state/globals.h"
#include "state/host_bridge.h"
#include "state/save_files.h"

namespace {

const char* const kFiles[] = {kInfoFile, kProbFile, kTimeFile, kItemFile, kUuidFile};

void start(const std::string& dir) {
  reset_globals();
  engine::FileUtils::instance().set_writable_path(dir);
  load_global_state();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = fuzz::scratch_dir() + "saves/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::clock::set_fixed(1000000);
  set_host_transport(nullptr);

  if (size == 0) return 0;
  fuzz::write_file(dir + kFiles[data[0] % 5], data + 1, size - 1);
  start(dir);
  if (std::strlen(ex_szUuid) != 36) fuzz::broken("start-up left no identifier");
  if (ex_nProbIdx < 0 || ex_nProbIdx >= kStageCount) fuzz::broken("start-up chose no stage to play");

  // What start-up wrote (or kept) reads back to the same state.
  const Snapshot first = make_snapshot();
  const std::string uuid = ex_szUuid;
  const int8_t counter = ex_cInfo[3];
  start(dir);
  Snapshot second = make_snapshot();
  if (counter < 10) second.bytes[1] = static_cast<int8_t>(second.bytes[1] - 1);  // the start counter rose once
  if (first.numbers != second.numbers || first.bytes != second.bytes) fuzz::broken("a second start read other values");
  if (uuid != ex_szUuid) fuzz::broken("the identifier changed on a second start");
  return 0;
}
