// The whole-set check: a stage that fails is listed and fails the run unless
// the exceptions file keeps it; a bad exceptions file stops the run.
#include "cli/stage_validate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/file_utils.h"

namespace {

namespace fs = std::filesystem;

struct Validation {
  int status = -1;
  std::string out, err;
};

Validation validate(std::vector<std::string> args) {
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  args.insert(args.begin(), "validate");
  std::ostringstream out, err;
  Validation r;
  r.status = stage::run_validate_command(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The stage numbers of the lines that start with `prefix`.
std::vector<std::string> stages_listed(const std::string& out, const std::string& prefix) {
  std::vector<std::string> stages;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix + "stage ", 0) == 0)
      stages.push_back(line.substr(prefix.size() + 6, line.find(' ', prefix.size() + 6) - prefix.size() - 6));
  return stages;
}

TEST(StageValidate, ListedExceptionsAreReportedButDoNotFailTheRun) {
  // Four plays of the last stage, its file's first use and stage 1: too few
  // plays for a three-star play and a win on the hardest re-use.
  const std::vector<std::string> sample = {"--sample", "2", "--plays", "4", "--jobs", "2"};
  const Validation plain = validate(sample);
  const std::vector<std::string> failing = stages_listed(plain.out, "");
  ASSERT_FALSE(failing.empty()) << plain.out;
  EXPECT_EQ(plain.status, 1);

  const fs::path list = fs::temp_directory_path() / ("tess-exceptions-" + std::to_string(::getpid()));
  {
    std::ofstream file(list);
    file << "# kept on purpose\n";
    for (const std::string& s : failing) file << s << " a reason\n";
  }
  std::vector<std::string> with_list = sample;
  with_list.insert(with_list.end(), {"--exceptions", list.string()});
  const Validation kept = validate(with_list);
  EXPECT_EQ(kept.status, 0) << kept.out;
  EXPECT_EQ(stages_listed(kept.out, "kept: "), failing);
  EXPECT_TRUE(stages_listed(kept.out, "").empty());
  EXPECT_NE(kept.out.find("kept: a reason"), std::string::npos);

  {
    std::ofstream file(list);
    file << "stage 12 is not a number first\n";
  }
  const Validation bad = validate(with_list);
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find(":1: a line starts with a stage number"), std::string::npos) << bad.err;
  fs::remove(list);
}

}  // namespace
