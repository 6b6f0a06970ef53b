// A stage file of any bytes: `stage check` names its faults without failing,
// and the text form gives the same 300 bytes back.
#include <cstdint>
#include <cstring>

#include "cli/stage_check.h"
#include "cli/stage_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size != stage::kFileSize) {
    if (stage::check_size(size).empty()) fuzz::broken("a file of the wrong size passes the check");
    return 0;
  }
  stage::Bytes bytes;
  std::memcpy(bytes.data(), data, size);
  for (const stage::Finding& f : stage::check_stage(bytes))
    if (f.message.empty() || f.x < -1 || f.x > 8 || f.y < -1 || f.y > 10) fuzz::broken("a finding names no cell");
  stage::TextError error;
  const auto again = stage::from_text(stage::to_text(bytes), &error);
  if (!again || *again != bytes) fuzz::broken("bytes -> text -> bytes changed the file");
  return 0;
}
