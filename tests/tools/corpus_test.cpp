// A corpus of source pairs, from the built-in route with one change each and
// from the fuzzing seeds as they stood when the records were taken (kept in
// tests/tools/corpus_seeds/; the fuzz corpus itself grows and is
// minimised), compiled by the program: the bytes it writes, its
// exit status and its final error (read from the last [E...] tag) must stay
// as tools/corpus_expected.txt records them. `check` must exit the same way
// and write nothing; `--werror` must refuse exactly the runs that warned.
//
// SC_CORPUS_RECORD=1 prints the expected lines instead of checking them; with
// SC_CORPUS_PROGRAM naming an older build, the lines are that build's;
// SC_CORPUS_SHOW=1 adds each run's standard error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>

#include "content/content.h"
#include "driver/write_table.h"
#include "support/build_paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

constexpr const char* kLineName = "C_linea.txt";
constexpr const char* kTrainName = "C_1-.txt";
const char* const kOutputs[] = {"C_1.dat", "C_1.sim", "C_linea.dat"};

struct Pair {
  std::string name;
  std::string line;
  std::string train;
  bool plan = true;
};

// One change to the built-in sources: in the line (or train) file, the first
// `find` becomes `replace`; an empty `find` appends `replace` as a line.
struct Change {
  const char* name;
  bool in_line;
  const char* find;
  const char* replace;
};

const Change kChanges[] = {
    {"built_in", true, "", ""},
    {"signal_on_a_board", false, "", "segnale, 1150, 1, 3, 4, 0, 0, 0, 0,0,0, 0"},
    {"misspelt_gradient", true, "pendenza", "pendnza"},
    {"misspelt_curve", true, "curvad6,  2300", "curvx6,  2300"},
    {"train_without_general", false, "[generale]", "[generalx]"},
    {"extra_values", false, "0,0,0, 115", "0,0,0, 115, 7"},
    {"missing_values", false, "velocita,    5950,    60", "velocita,    5950"},
    {"utf8_station_name", false, "CITTA'", "CITT\xC3\x80"},
    {"gradient_backwards", true, "", "pendenza, 1000, 3"},
    {"gradient_wraps", true, "pendenza,  0,   0", "pendenza,  0,   200"},
    {"speed_backwards", false, "", "velocita, 1000, 50"},
    {"adhesion_backwards", false, "", "aderenza, 5000, 90\r\naderenza, 1000, 80"},
    {"curve_backwards", true, "", "curvad6, 2400, 100"},
    {"signal_near_the_start", false, "", "segnale, 250, 1, 3, 4, 0, 0, 0, 0,0,0, 0"},
    {"station_out_of_order", false, "stazione,    6600", "stazione,    1000"},
    {"bad_number", false, "stazione,   11750", "stazione,   117x0"},
    {"unclosed_quote", false, ", SELMO", ", \"SELMO"},
    {"route_too_long", true, "100000", "1000001"},
    {"line_without_general", true, "[generale]", "[generalx]"},
    {"no_route_length", true, "lunghezza percorso", "lunghezza"},
    {"slowdown_on_a_signal", false, "", "rallentamento, 4500, 30, 100, 1, 0, 0"},
    {"reduction_on_a_board", false, "", "abbattimento, 1200, 30"},
    {"signboard_on_a_board", true, "", "cartello_indicatore, 1150, \"(X)\""},
    {"station_length_off_grid", false, "8,  500", "8,  550"},
    {"curve_without_class", true, "curvad6,  2300", "curvad,  2300"},
    {"repetition_off_grid", true, "ripetizione segnali 4 codici,    0    ,0",
     "ripetizione segnali 4 codici,    10    ,0"},
    {"beyond_the_end", false, "", "velocita, 200000, 50"},
    {"walk_finds_no_room", false, "",
     "rallentamento, 3000, 30, 50, 1, 0, 0\r\nabbattimento, 2800, 60\r\nabbattimento, 2750, "
     "60\r\nabbattimento, 2700, 60"},
    {"header_cell_taken", false, "", "segnale, 0, 1, 3, 4, 0, 0, 0, 0,0,0, 0"},
};

std::string apply(std::string text, const Change& c) {
  if (std::string(c.find).empty())
    return std::string(c.replace).empty() ? text : text + c.replace + "\r\n";
  size_t at = text.find(c.find);
  if (at == std::string::npos) throw std::runtime_error(std::string("no ") + c.find);
  return text.replace(at, std::string(c.find).size(), c.replace);
}

std::vector<Pair> corpus() {
  std::string line = render_table(line_source_table());
  std::string train = render_table(train_source_table());
  std::vector<Pair> pairs;
  for (const Change& c : kChanges) {
    pairs.push_back(
        {c.name, c.in_line ? apply(line, c) : line, c.in_line ? train : apply(train, c)});
  }
  pairs.push_back({"built_in_no_plan", line, train, false});
  pairs.push_back({"empty_train", line, ""});
  pairs.push_back({"empty_line", "", train});
  // The fuzzing seeds: a plan byte, the line source, a NUL, the train source.
  std::filesystem::path seeds =
      std::filesystem::path(sc::source_dir()) / "tests/tools/corpus_seeds";
  std::map<std::string, std::string> sorted;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    sorted[entry.path().filename().string()] = read_file(entry.path());
  }
  for (const auto& [name, bytes] : sorted) {
    if (bytes.empty()) continue;
    std::string rest = bytes.substr(1);
    size_t split = rest.find('\0');
    std::string seed_train = split == std::string::npos ? std::string() : rest.substr(split + 1);
    pairs.push_back({"seed_" + name, rest.substr(0, split), seed_train, (bytes[0] & 1) != 0});
  }
  return pairs;
}

uint64_t fnv1a(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The final error state: from the last "[E...]" tag, or from the last
// "error N at P m:" line of older builds; "0 -" when none.
std::string final_error(const std::string& err) {
  static const std::regex tag(R"(^[^ ].* \[E(\d+)(?: at (-?\d+) m)?\]$)");
  static const std::regex old(R"(^(?:.*: )?error (\d+)(?: at (-?\d+) m)?: .*$)");
  std::string found = "0 -";
  std::istringstream lines(err);
  std::string l;
  std::smatch m;
  while (std::getline(lines, l)) {
    if (std::regex_match(l, m, tag) || std::regex_match(l, m, old)) {
      found = m[1].str() + " " + (m[2].matched ? m[2].str() : "-");
    }
  }
  return found;
}

struct Outcome {
  std::string summary;  // status, final error, output digests
  std::string err;
  int status = -1;
};

Outcome run(const Pair& p, const std::string& command, const std::vector<std::string>& extra,
            const std::filesystem::path& program, std::vector<std::string>* entries = nullptr) {
  TempDir dir;
  dir.write(kLineName, p.line);
  dir.write(kTrainName, p.train);
  std::vector<std::string> args = {command, kLineName, kTrainName};
  if (!p.plan) args.push_back("--no-plan");
  args.insert(args.end(), extra.begin(), extra.end());
  ProgramRun r = run_program(args, dir.path(), program);
  std::ostringstream s;
  s << r.status << " " << final_error(r.err);
  char hex[20];
  for (const char* out : kOutputs) {
    if (dir.exists(out)) {
      std::snprintf(hex, sizeof hex, "%016llx",
                    static_cast<unsigned long long>(fnv1a(dir.read(out))));
      s << " " << hex;
    } else {
      s << " -";
    }
  }
  if (entries) *entries = dir.entries();
  return {s.str(), r.err, r.status};
}

std::map<std::string, std::string> expected() {
  std::ifstream in(std::filesystem::path(sc::source_dir()) / "tests/tools/corpus_expected.txt");
  std::map<std::string, std::string> lines;
  std::string name, rest;
  while (in >> name && std::getline(in, rest)) lines[name] = rest.substr(1);
  return lines;
}

TEST(Corpus, SameBytesStatusAndFinalErrorAsRecorded) {
  const char* other = std::getenv("SC_CORPUS_PROGRAM");
  std::filesystem::path program = other != nullptr ? other : sc::program_path();
  bool record = std::getenv("SC_CORPUS_RECORD") != nullptr;
  std::map<std::string, std::string> want = expected();
  if (!record) {
    ASSERT_FALSE(want.empty());
  }
  std::vector<Pair> pairs = corpus();
  std::string recorded;  // printed at the end: a child process must not inherit it
  for (const Pair& p : pairs) {
    Outcome compiled = run(p, "compile", {}, program);
    if (record) {
      recorded += p.name + " " + compiled.summary + "\n";
      if (std::getenv("SC_CORPUS_SHOW") != nullptr) recorded += compiled.err;
      continue;
    }
    EXPECT_EQ(compiled.summary, want[p.name]) << p.name << "\n" << compiled.err;
  }
  if (!record) {
    EXPECT_EQ(want.size(), pairs.size());
  }
  std::cout << recorded;
}

TEST(Corpus, CheckExitsLikeCompileAndWritesNothing) {
  for (const Pair& p : corpus()) {
    Outcome compiled = run(p, "compile", {}, sc::program_path());
    std::vector<std::string> entries;
    Outcome checked = run(p, "check", {}, sc::program_path(), &entries);
    EXPECT_EQ(checked.status, compiled.status) << p.name;
    EXPECT_EQ(checked.err, compiled.err) << p.name;
    EXPECT_EQ(entries, (std::vector<std::string>{kTrainName, kLineName})) << p.name;
  }
}

TEST(Corpus, WerrorRefusesExactlyTheRunsThatWarned) {
  int warned = 0;
  for (const Pair& p : corpus()) {
    Outcome compiled = run(p, "compile", {}, sc::program_path());
    bool warning = compiled.err.find(": warning: ") != std::string::npos;
    warned += warning ? 1 : 0;
    Outcome strict = run(p, "compile", {"--werror"}, sc::program_path());
    // A stopped run stops before the refusal could come.
    if (!warning || compiled.status == 1) {
      EXPECT_EQ(strict.summary, compiled.summary) << p.name;
      EXPECT_EQ(strict.err, compiled.err) << p.name;
      continue;
    }
    // The same diagnostics, then the refusal; nothing written.
    EXPECT_EQ(strict.summary, "4 " + final_error(compiled.err) + " - - -") << p.name;
    EXPECT_EQ(strict.err, compiled.err +
                              "scenario-compiler compile: error: warnings are treated as errors "
                              "(--werror): nothing written\n")
        << p.name;
  }
  EXPECT_GT(warned, 10);
}

}  // namespace
}  // namespace sc
