// The difficulty simulator: the same seed gives the same report whatever the
// number of workers, the report has its keys, and a play that cannot end is
// cut at the frame limit and counted, never waited for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/sim_command.h"
#include "engine/file_utils.h"

namespace {

namespace fs = std::filesystem;

// Runs run_sim_command inside the test process and compares what it writes: the table on its
// output stream, and the JSON and log files. The helper sim() adds the two file options, reads
// both files back into strings and deletes their directory, so a test sees one value per run and
// nothing is left on disk. Most tests run the command twice with a single thing changed, then
// compare the strings or parse the JSON. A failed run is reported inside sim(), so the tests do
// not check the status again.
struct SimOutput {
  int status = -1;
  std::string table, json, log;
};

SimOutput sim(std::vector<std::string> args) {
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  // The process id keeps test programs running side by side apart. Calls within one process share
  // the path, which works because each call removes the directory before it returns.
  const fs::path dir = fs::temp_directory_path() / ("tess-sim-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* option : {"--json", "--log"}) {
    args.push_back(option);
    // Adding 2 to the pointer skips the dashes, so "--json" writes to a file called "json", the
    // name read() opens below.
    args.push_back((dir / (option + 2)).string());
  }
  std::ostringstream out, err;
  SimOutput o;
  o.status = run_sim_command(args, out, err);
  o.table = out.str();
  auto read = [&](const char* name) {
    std::ifstream in(dir / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  o.json = read("json");
  o.log = read("log");
  // Both files have to be in memory before this point.
  fs::remove_all(dir);
  // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a function
  // returning void.
  EXPECT_EQ(o.status, 0) << err.str();
  return o;
}

TEST(Sim, TheReportDependsOnTheSeedAndNotOnTheWorkers) {
  const SimOutput one = sim({"1", "6", "--plays", "3", "--seed", "7", "--jobs", "1"});
  const SimOutput three = sim({"1", "6", "--plays", "3", "--seed", "7", "--jobs", "3"});
  EXPECT_EQ(one.table, three.table);
  EXPECT_EQ(one.json, three.json);
  EXPECT_EQ(one.log, three.log);
  const SimOutput other = sim({"1", "6", "--plays", "3", "--seed", "8", "--jobs", "2"});
  EXPECT_NE(one.log, other.log) << "another seed plays other games";

  // The JSON output is one object per line, one for each stage, so it is split into lines before
  // parsing.
  std::istringstream lines(one.json);
  std::string line;
  std::vector<int> stages;
  while (std::getline(lines, line)) {
    // ordered_json keeps the keys in the order they were written; the plain json type would sort
    // them and the order could not be tested.
    const auto j = nlohmann::ordered_json::parse(line);
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    const std::vector<std::string> expected = {"stage",
                                               "plays",
                                               "wins",
                                               "win_rate",
                                               "win_rate_low",
                                               "win_rate_high",
                                               "moves_left_mean",
                                               "moves_left_sd",
                                               "score_mean",
                                               "score_sd",
                                               "stars",
                                               "turns_mean",
                                               "simulated_seconds_mean",
                                               "stuck"};
    // Fatal, because the next line steps expected.size() keys into the list. More keys may follow,
    // such as "file" or "frame_limit".
    ASSERT_GE(keys.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + expected.size()), expected);
    EXPECT_EQ(j["plays"], 3);
    EXPECT_EQ(j["stars"].size(), 4u);
    EXPECT_LE(j["win_rate_low"].get<double>(), j["win_rate"].get<double>());
    EXPECT_GE(j["win_rate_high"].get<double>(), j["win_rate"].get<double>());
    stages.push_back(j["stage"]);
  }
  EXPECT_EQ(stages, (std::vector<int>{1, 6}));
  // Only the first line is parsed, since two objects in a row are not one valid JSON document.
  EXPECT_EQ(nlohmann::json::parse(one.json.substr(0, one.json.find('\n')))["wins"], 3) << "stage 1 is won";
}

TEST(Sim, APlayThatCannotEndIsCutAtTheFrameLimit) {
  const SimOutput cut = sim({"2", "--plays", "2", "--jobs", "2", "--max-frames", "200"});
  const auto j = nlohmann::json::parse(cut.json);
  // Both counters hold plays, not frames: two plays were asked for and both are cut at frame 200.
  EXPECT_EQ(j["stuck"], 2);
  EXPECT_EQ(j["frame_limit"], 2);
  EXPECT_NE(cut.log.find("end frame_limit"), std::string::npos);
}

TEST(Sim, AStageFileIsPlayedAsTheStageNumberGiven) {
  const std::string file = std::string(TESS_SOURCE_DIR) + "/assets/stages/map0001.txt";
  const SimOutput as_file = sim({"--file", file, "--plays", "2", "--jobs", "1"});
  const SimOutput packaged = sim({"1", "--plays", "2", "--jobs", "1"});
  EXPECT_EQ(as_file.log, packaged.log) << "the text source is the packaged stage 1";
  const auto j = nlohmann::json::parse(as_file.json);
  EXPECT_EQ(j["stage"], 1);
  EXPECT_EQ(j["file"], file);
  // Played as a folded stage number it has two moves fewer.
  const SimOutput folded = sim({"1101", "--file", file, "--plays", "1", "--jobs", "1"});
  // With a number ahead of --file the report carries that number, 1101, where the same file alone
  // gave 1.
  EXPECT_EQ(nlohmann::json::parse(folded.json)["stage"], 1101);
}

}  // namespace
