/*
 * Runs one `stage` command and turns its outcome into an exit code: 0 when it worked, 1 when a
 * file could not be handled or has findings, 2 when the command line does not fit. generate, tune
 * and validate get the whole word list and parse it themselves. check and `encode ... -d` take
 * lists of files, and the remaining verbs share the FILE [-o OUT] form. decode and encode convert
 * completely in memory before they write, so a bad input leaves an existing output file untouched.
 */
#include "cli/stage_commands.h"

#include <filesystem>
#include <iostream>
#include <sstream>

#include "cli/bounded_read.h"
#include "cli/scenario_runner.h"
#include "cli/stage_check.h"
#include "cli/stage_file.h"
#include "cli/stage_generate.h"
#include "cli/stage_tune.h"
#include "cli/stage_validate.h"
#include "engine/atomic_file.h"
#include "engine/sdl/sdl_backend.h"

namespace {

constexpr const char* kStageUsage =
    "usage: tessolvane-cli stage decode FILE.dat [-o FILE.txt]\n"
    "       tessolvane-cli stage encode FILE.txt -o FILE.dat\n"
    "       tessolvane-cli stage encode FILE.txt... -d DIR     (each as DIR/NAME.dat)\n"
    "       tessolvane-cli stage check FILE...\n"
    "       tessolvane-cli stage render FILE -o board.png\n"
    "       tessolvane-cli stage generate TABLE.csv [--seed S] [--only NAME|A-B] (-d DIR | -o FILE.txt)\n"
    "       tessolvane-cli stage tune FILE.txt... [--plays N] [--jobs J] [--seed S]\n"
    "       tessolvane-cli stage validate [--plays N] [--jobs J] [--sample K] [--interval] [--json F] [--plot F]\n"
    "       tessolvane-cli stage edit [FILE] [--port N] [--open]\n";

// FILE [-o OUT]: the input and the output named after -o.
bool split_output(const std::vector<std::string>& args, std::string& input, std::string& output) {
  // Starts at 1 because args[0] is the verb. The input and -o may come in either order, but a
  // second input, a second -o or an -o with nothing after it is refused.
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 >= args.size() || !output.empty()) return false;
      output = args[++i];
    } else if (input.empty()) {
      input = args[i];
    } else {
      return false;
    }
  }
  return !input.empty();
}

int decode(const std::string& input, const std::string& output, std::ostream& out, std::ostream& err) {
  // Whatever the name, decode reads the bytes: a .dat file is the usual input.
  const stage::BoundedRead read = stage::read_bounded(input, stage::kFileSize);
  if (!read.ok) {
    err << read.message << '\n';
    return 1;
  }
  const std::string& bytes = read.data;
  // The reader stops at the limit, so a longer file shows up as too_large and a shorter one by its
  // size. Both must be ruled out before the copy below, which fills a fixed 300-byte array without
  // checking its bounds.
  if (read.too_large || bytes.size() != static_cast<size_t>(stage::kFileSize)) {
    err << input << ": " << read.size << " bytes, not 300\n";
    return 1;
  }
  stage::Bytes b;
  std::copy(bytes.begin(), bytes.end(), b.begin());
  const std::string text = stage::to_text(b);
  if (output.empty()) {
    out << text;
    return 0;
  }
  std::string error;
  if (!write_file_atomically(output, text, &error)) {
    err << error << '\n';
    return 1;
  }
  return 0;
}

int encode(const std::string& input, const std::string& output, std::ostream& err) {
  const stage::BoundedRead read = stage::read_bounded(input, stage::kTextLimit);
  if (!read.ok) {
    err << read.message << '\n';
    return 1;
  }
  if (read.too_large) {
    err << input << ": " << read.size << " bytes, more than a stage text can hold\n";
    return 1;
  }
  stage::TextError error;
  const auto bytes = stage::from_text(read.data, &error);
  if (!bytes) {
    // error.line is 0 when the fault belongs to no single line; the number is then left out,
    // giving "FILE: message" instead of "FILE:12: message".
    err << input << ":" << (error.line > 0 ? std::to_string(error.line) + ":" : "") << " " << error.message << '\n';
    return 1;
  }
  std::string why;
  if (!write_file_atomically(output, bytes->data(), stage::kFileSize, &why)) {
    err << why << '\n';
    return 1;
  }
  return 0;
}

// Goes through every file even after a failure, and one bad file is enough to make the result 1.
// Findings are the command's product and go to out; a file that cannot be loaded is reported on
// err.
int check(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
  int status = 0;
  for (const std::string& path : files) {
    const stage::Loaded loaded = stage::load(path);
    std::vector<stage::Finding> findings;
    // A wrong size is itself a finding, so it is listed with the others instead of being treated
    // as a load error.
    if (loaded.status == stage::Loaded::Status::wrong_size) {
      findings = stage::check_size(loaded.size);
    } else if (loaded.status != stage::Loaded::Status::ok) {
      err << loaded.message << '\n';
      status = 1;
      continue;
    } else {
      findings = stage::check_stage(loaded.bytes);
    }
    for (const stage::Finding& f : findings) out << path << ": " << f.message << '\n';
    if (findings.empty())
      out << path << ": ok\n";
    else
      status = 1;
  }
  return status;
}

}  // namespace

bool render_stage(const std::string& stage_path, const std::string& png_path, std::string* error) {
  const stage::Loaded loaded = stage::load(stage_path);
  if (loaded.status != stage::Loaded::Status::ok) {
    *error = loaded.message;
    return false;
  }
  // The options carry only a raw pointer to this backend, so it is created before the runner and
  // must outlive it; the screenshot is taken from it too.
  auto backend = engine::SdlBackend::create_offscreen(720, 1280);
  if (!backend) {
    *error = "no off-screen surface to draw on";
    return false;
  }
  std::ostringstream quiet;
  std::ostringstream problems;
  ScenarioOptions options;
  options.backend = backend.get();
  bool drawn = false;
  {
    // The steps are chained with &&, so the first one that fails stops the rest, and the reason is
    // then taken from what was collected in problems.
    ScenarioRunner runner(options, quiet, problems);
    // A stage already cleared shows its board without any tutorial over it.
    drawn = runner.execute("mode stage", "render", 1) && runner.execute("index 0", "render", 2) &&
            runner.execute("progress 3", "render", 3) && runner.use_stage(loaded.bytes) && runner.start();
    // start() can succeed and still leave no game layer, so this case needs its own message.
    if (drawn && !runner.game_layer()) {
      *error = stage_path + ": the game builds no board from this file";
      return false;
    }
    if (drawn) {
      // One frame is run before the surface is saved, so that the picture comes from a frame of
      // the started game.
      runner.run_frames(1);
      drawn = backend->save_screenshot(png_path, error);
    } else {
      *error = problems.str();
    }
  }
  return drawn;
}

int run_stage_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << kStageUsage;
    return 2;
  }
  const std::string& verb = args[0];
  // These verbs have options of their own, which split_output would refuse as extra inputs, so
  // they are handed over before it is called.
  if (verb == "generate") return stage::run_generate_command(args, out, err);
  if (verb == "tune") return stage::run_tune_command(args, out, err);
  if (verb == "validate") return stage::run_validate_command(args, out, err);
  if (verb == "check") {
    if (args.size() < 2) {
      err << kStageUsage;
      return 2;
    }
    return check(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  }
  // The list form is recognised by -d as the last word but one. With `encode a.txt b.txt -d out`
  // there are five words, so i runs over 1 and 2 and writes out/a.dat and out/b.dat. The |= keeps
  // an earlier failure while the later files are still encoded.
  if (verb == "encode" && args.size() >= 3 && args[args.size() - 2] == "-d") {
    int status = 0;
    for (size_t i = 1; i + 2 < args.size(); ++i) {
      const std::string stem = std::filesystem::path(args[i]).stem().string();
      status |= encode(args[i], (std::filesystem::path(args.back()) / (stem + ".dat")).string(), err);
    }
    return status;
  }
  std::string input, output;
  if (!split_output(args, input, output)) {
    err << kStageUsage;
    return 2;
  }
  if (verb == "decode") return decode(input, output, out, err);
  if (verb == "encode") {
    if (output.empty()) {
      err << "stage encode needs -o FILE.dat\n";
      return 2;
    }
    return encode(input, output, err);
  }
  if (verb == "render") {
    if (output.empty()) {
      err << "stage render needs -o FILE.png\n";
      return 2;
    }
    std::string error;
    if (!render_stage(input, output, &error)) {
      err << error << '\n';
      return 1;
    }
    return 0;
  }
  // Reached only by an unknown verb whose other words fit FILE [-o OUT]; otherwise the plain usage
  // was already printed above.
  err << "unknown stage command '" << verb << "'\n" << kStageUsage;
  return 2;
}
