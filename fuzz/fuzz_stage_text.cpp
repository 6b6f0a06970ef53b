// The text form of a stage: any text is refused with a message or decoded,
// and what decodes encodes back to a text that decodes to the same bytes.
#include <cstdint>
#include <string_view>

#include "cli/stage_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  stage::TextError error;
  const auto bytes = stage::from_text(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!bytes) {
    if (error.message.empty()) fuzz::broken("a refused text has no message");
    return 0;
  }
  const auto again = stage::from_text(stage::to_text(*bytes), &error);
  if (!again || *again != *bytes) fuzz::broken("text -> bytes -> text -> bytes changed the file");
  return 0;
}
