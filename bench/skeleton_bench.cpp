// Reading a skeleton whose bones form one long chain, each the parent of the
// next: the parents, the slots and the skin's bones are found by name in
// constant time, so the time grows with the bones (about 3 s for 10^6 on the
// build machine, most of it the JSON parse), where a search through the
// bones read so far took twenty minutes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/skeleton_data.h"

namespace {

std::string chain_json(int bones) {
  std::string text = R"({"skeleton":{"spine":"3.8"},"bones":[{"name":"b0"})";
  text.reserve(static_cast<size_t>(bones) * 40);
  for (int i = 1; i < bones; ++i)
    text += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i - 1) + R"("})";
  // The skin names every bone: each one's walk up to the root stops where an earlier walk passed.
  text += R"(],"slots":[{"name":"tip","bone":"b)" + std::to_string(bones - 1) +
          R"("}],"skins":[{"name":"default","bones":[)";
  for (int i = bones - 1; i >= 0; --i) text += (i == bones - 1 ? "\"b" : ",\"b") + std::to_string(i) + "\"";
  text += R"(],"attachments":{}}],"animations":{}})";
  return text;
}

void BM_SkeletonChain(benchmark::State& state) {
  const int bones = static_cast<int>(state.range(0));
  const std::string text = chain_json(bones);
  for (auto _ : state) {
    auto data = engine::parse_skeleton_json(text, 1);
    if (!data || static_cast<int>(data->bones.size()) != bones) state.SkipWithError("the chain did not read");
    engine::SkeletonPose pose;
    engine::set_to_setup_pose(*data, pose);
    benchmark::DoNotOptimize(engine::active_bones(*data, data->find_skin("default")));
  }
  state.SetComplexityN(bones);
}
BENCHMARK(BM_SkeletonChain)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
