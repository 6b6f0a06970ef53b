// Cloud saves, purchases and rewards from the host with any values, on top of
// a local state of valid values: every field keeps a value valid for it, and
// gold and boosters only ever rise by a credit (never wrap).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

#include "engine/clock.h"
#include "engine/file_utils.h"
#include "fuzz_support.h"
#include "state/globals.h"
#include "state/host_bridge.h"
#include "state/progress.h"
#include "state/save_files.h"

namespace {

void check_valid() {
  for (int i = 0; i < kStageCount; ++i)
    if (ex_cProb[i] < 0 || ex_cProb[i] > kProbLocked) fuzz::broken("a progress code left 0..5");
  if (ex_cInfo[2] < 0 || ex_cInfo[2] > 2) fuzz::broken("the review byte left 0..2");
  if (!((ex_cInfo[3] >= 0 && ex_cInfo[3] <= 10) || ex_cInfo[3] == 100))
    fuzz::broken("the start counter left its range");
  if (ex_cInfo[4] & ~0x11) fuzz::broken("an unknown package bit was set");
  if (ex_nGold < 0) fuzz::broken("gold went negative");
  for (int16_t n : ex_nItem)
    if (n < 0) fuzz::broken("a booster count went negative");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Fresh globals and no save-file paths: the writes are skipped, and the
  // save-file target covers them.
  engine::clock::set_fixed(1000000);
  set_host_transport(nullptr);
  reset_globals();
  ex_cProb[0] = kProbCurrent;
  std::fill(ex_cProb + 1, ex_cProb + kStageCount, kProbLocked);

  FuzzedDataProvider in(data, size);
  // A valid local state: a frontier somewhere, gold and boosters anywhere in range.
  const int frontier = in.ConsumeIntegralInRange<int>(0, kStageCount - 1);
  const uint8_t stars = in.ConsumeIntegral<uint8_t>();
  for (int i = 0; i < kStageCount; ++i)
    ex_cProb[i] = i < frontier    ? static_cast<int8_t>((stars >> (i % 4 * 2)) & 3)
                  : i == frontier ? kProbCurrent
                                  : kProbLocked;
  ex_nGold = in.ConsumeIntegralInRange<int32_t>(0, INT32_MAX);
  for (int16_t& n : ex_nItem) n = in.ConsumeIntegralInRange<int16_t>(0, INT16_MAX);

  // A few host calls per input: each merge walks all 5000 stages.
  for (int call = 0; call < 8 && in.remaining_bytes() > 0; ++call) {
    const int32_t gold_before = ex_nGold;
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: {
        std::vector<int32_t> numbers(7);
        for (int32_t& n : numbers) n = in.ConsumeIntegral<int32_t>();
        std::vector<int8_t> bytes(3 + kStageCount);
        const std::vector<uint8_t> given = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 5003));
        std::copy(given.begin(), given.end(), bytes.begin());
        setSavedData(numbers.data(), 7, bytes.data(), static_cast<int>(bytes.size()));
        break;
      }
      case 1:
        setChargeGold(in.PickValueInArray({5001, 30001, 1, 1000, INT32_MAX, in.ConsumeIntegral<int32_t>()}));
        break;
      case 2:
        setRewardGold(in.ConsumeIntegral<int32_t>());
        break;
      default:
        stageClear(in.ConsumeIntegral<int16_t>(), in.ConsumeIntegralInRange<int8_t>(0, 3));
        break;
    }
    if (ex_nGold < gold_before) fuzz::broken("gold fell");
  }
  // Nothing mends a bad value later, so one look at the end sees them all.
  check_valid();
  return 0;
}
