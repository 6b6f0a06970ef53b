// The host's entry points called in any order with any arrays: texts stay
// terminated inside their buffers, the language stays a table index, the
// queue stays bounded and every message taken is 8 bytes from one call.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/clock.h"
#include "engine/file_utils.h"
#include "fuzz_support.h"
#include "state/globals.h"
#include "state/host_bridge.h"
#include "state/host_entry.h"
#include "state/host_queue.h"
#include "state/save_files.h"

namespace {

// Turns each input into a sequence of host calls and checks the shared globals after every one.
// Globals, queue and stage codes are put in a known state first, then a number from 0 to 8 picks
// each next call and more of the input becomes its arguments. Because the checks run inside the
// loop, a broken rule stops the run right after the call that caused it. The loop ends when the
// input is used up.
template <size_t N>
void check_text(const char (&text)[N], const char* what) {
  // strnlen returns N when no zero byte lies within the array, so an unterminated text is caught
  // without reading past its end.
  if (::strnlen(text, N) >= N) fuzz::broken(what);
}

std::vector<int8_t> bytes(FuzzedDataProvider& in) {
  // The bool picks between short arrays of up to 40 bytes and long ones of up to 6000.
  // ConsumeBytes returns fewer when the input runs out, so an array can also be empty.
  return in.ConsumeBytes<int8_t>(in.ConsumeIntegralInRange<size_t>(0, in.ConsumeBool() ? 40 : 6000));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Fresh globals and no save-file paths: the writes are skipped, and the
  // save-file target covers them.
  engine::clock::set_fixed(1000000);
  set_host_transport(nullptr);
  reset_globals();
  clear_host_messages();
  ex_cProb[0] = kProbCurrent;
  std::fill(ex_cProb + 1, ex_cProb + kStageCount, kProbLocked);

  FuzzedDataProvider in(data, size);
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange<int>(0, 8)) {
      case 0: {
        const auto country = bytes(in), language = bytes(in), version = bytes(in);
        host_entry::setCountryLangVername(country, language, version);
        break;
      }
      case 1:
        host_entry::setChargePrices(bytes(in));
        break;
      case 2:
        host_entry::setGooPlayMessage(bytes(in));
        break;
      case 3:
        host_entry::setGooPlayOppInfo(bytes(in), in.ConsumeIntegral<int32_t>());
        break;
      case 4:
        host_entry::setSelectIdx(in.ConsumeIntegral<int32_t>());
        break;
      case 5: {
        std::vector<int32_t> numbers(in.ConsumeIntegralInRange<size_t>(0, 8));
        for (int32_t& n : numbers) n = in.ConsumeIntegral<int32_t>();
        host_entry::setSavedData(numbers, bytes(in));
        break;
      }
      case 6:
        if (in.ConsumeBool())
          host_entry::setCharge(in.ConsumeIntegral<int32_t>());
        else
          host_entry::setReward(in.ConsumeIntegral<int32_t>());
        break;
      case 7:
        host_entry::alarmExecute();
        break;
      default:
        // Taking messages between the other calls lets the queue shrink as well as grow.
        getMessage();
        break;
    }
    if (ex_cLanguage < 0 || ex_cLanguage > 15) fuzz::broken("the language left the text tables");
    check_text(ex_szPlayer1Flag, "own flag not terminated");
    check_text(ex_szPlayer2Flag, "opponent flag not terminated");
    check_text(ex_cVername, "version name not terminated");
    for (const auto& slot : ex_szChargeMoney) check_text(slot, "price not terminated");
    if (getMessageCount() < 0 || static_cast<size_t>(getMessageCount()) > kHostMessageLimit)
      fuzz::broken("the message queue left its bounds");
  }
  return 0;
}
