// The command line of `stage generate`.
#include <charconv>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "cli/bounded_read.h"
#include "cli/stage_generate.h"
#include "engine/atomic_file.h"

namespace stage {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: tessolvane-cli stage generate TABLE.csv [--shapes SHAPES.def] [--seed S] [--only NAME|A-B]\n"
    "                                     (-d DIR | -o FILE.txt)\n"
    "  Writes the stage source of every generated row of the design table (or only the row NAME,\n"
    "  or the stages A..B) into DIR as NAME.txt; rows marked 'keep' are left alone.\n"
    "  SHAPES defaults to shapes.def beside the table.\n";

// The table or the shape library, read through the bounded reader.
bool read_input(const std::string& path, std::string& text, std::ostream& err) {
  // A file over the limit still reads as ok, so too_large is tested separately; otherwise a table
  // that was cut short could be parsed as if it were whole.
  const BoundedRead read = read_bounded(path, kTableLimit);
  if (!read.ok || read.too_large) {
    err << "stage generate: " << (read.ok ? path + ": larger than a design table can be" : read.message) << '\n';
    return false;
  }
  text = read.data;
  return true;
}

struct Options {
  std::string table, shapes, only, dir, output;
  uint64_t seed = 1;
  int low = 0, high = 0;  // --only A-B
};

// Returns false for anything the usage does not cover. An option that lacks its value matches no
// branch, since the table name may not begin with '-', and so ends in the last else.
bool parse(const std::vector<std::string>& args, Options& o) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < args.size();
    if (a == "--shapes" && has_value) {
      o.shapes = args[++i];
    } else if (a == "--seed" && has_value) {
      const std::string& v = args[++i];
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      if (ec != std::errc() || p != v.data() + v.size()) return false;
    } else if (a == "--only" && has_value) {
      o.only = args[++i];
      // "10-14" sets low to 10 and high to 14. A dash always means a range: atoi gives 0 for text
      // that is not a number, so "a-b" is refused. A plain name leaves low at 0, which is how
      // wanted tells the two uses apart.
      const size_t dash = o.only.find('-');
      if (dash != std::string::npos) {
        o.low = std::atoi(o.only.substr(0, dash).c_str());
        o.high = std::atoi(o.only.substr(dash + 1).c_str());
        if (o.low < 1 || o.high < o.low) return false;
      }
    } else if (a == "-d" && has_value) {
      o.dir = args[++i];
    } else if (a == "-o" && has_value) {
      o.output = args[++i];
    } else if (o.table.empty() && a.rfind("-", 0) != 0) {
      o.table = a;
    } else {
      return false;
    }
  }
  // Exactly one of -d and -o must be given; the comparison is true when both or neither are.
  if (o.table.empty() || (o.dir.empty() == o.output.empty())) return false;
  // For design/table.csv this gives design/shapes.def.
  if (o.shapes.empty()) o.shapes = (fs::path(o.table).parent_path() / "shapes.def").string();
  return true;
}

bool wanted(const Options& o, const DesignRow& row) {
  if (o.only.empty()) return true;
  if (o.low > 0) {
    // Files that are not numbered stages give 0, and low is at least 1 here, so a range never
    // selects them.
    const int n = stage_number_of(row.file);
    return n >= o.low && n <= o.high;
  }
  return row.file == o.only;
}

}  // namespace

int run_generate_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  if (!parse(args, o)) {
    err << kUsage;
    return 2;
  }
  std::string table_text, shapes_text, error;
  // Both inputs are read and parsed completely before any output is written, so a fault in either
  // one leaves the folder as it was.
  if (!read_input(o.table, table_text, err) || !read_input(o.shapes, shapes_text, err)) return 1;
  const auto rows = parse_design_table(table_text, &error);
  if (!rows) {
    err << o.table << ": " << error << '\n';
    return 1;
  }
  const auto shapes = parse_shapes(shapes_text, &error);
  if (!shapes) {
    err << o.shapes << ": " << error << '\n';
    return 1;
  }
  int written = 0, status = 0, chosen = 0;
  for (const DesignRow& row : *rows) {
    if (!wanted(o, row)) continue;
    // Counted before the keep test, so --only with the name of a kept row writes nothing but is
    // not reported as a missing row.
    ++chosen;
    if (row.keep) continue;
    const auto made = generate_stage(row, *shapes, o.seed, &error);
    // A row that cannot be generated does not stop the others; the exit code becomes 1 and the run
    // goes on. A failed write, further down, ends the run at once.
    if (!made) {
      err << o.table << ": line " << row.line << ": " << error << '\n';
      status = 1;
      continue;
    }
    const std::string path = o.output.empty() ? (fs::path(o.dir) / (row.file + ".txt")).string() : o.output;
    // Whether -o gets more than one row is known only when a second one is ready to be written.
    // The first row's file is in place by then and stays.
    if (!o.output.empty() && written > 0) {
      err << "stage generate: -o takes one row; use --only NAME\n";
      return 2;
    }
    if (!write_file_atomically(path, made->text, &error)) {
      err << error << '\n';
      return 1;
    }
    ++written;
  }
  out << written << " stage sources written\n";
  // Without --only, a table with no rows to generate is not an error; it just reports 0 sources.
  if (!o.only.empty() && chosen == 0) {
    err << "stage generate: " << o.table << " has no row " << (o.low > 0 ? "for the stages " : "named ") << o.only
        << '\n';
    return 1;
  }
  return status;
}

}  // namespace stage
