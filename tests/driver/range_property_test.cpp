// Nothing out of range passes in silence: in the example route and a few
// generated ones, every value that the record table documents a range for is
// changed, one at a time, to values just outside and far outside it (and
// every position to before the start and past the end of the route); each
// variant must get a diagnostic on the line it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "driver/compile.h"
#include "driver/shown_error.h"
#include "loader/record_names.h"
#include "loader/record_table.h"
#include "support/build_paths.h"
#include "support/route_generator.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

constexpr const char* kLineName = "line.txt";
constexpr const char* kTrainName = "train.txt";

std::vector<std::string> split_crlf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Item starts and ends on a line of plain comma-separated items.
struct ItemSpan {
  size_t begin;
  size_t end;
};
std::vector<ItemSpan> items_of(const std::string& line) {
  std::vector<ItemSpan> out;
  size_t start = 0;
  while (start <= line.size()) {
    size_t comma = line.find(',', start);
    size_t end = comma == std::string::npos ? line.size() : comma;
    size_t b = line.find_first_not_of(" \t", start);
    if (b == std::string::npos || b > end) b = end;
    size_t e = end;
    while (e > b && (line[e - 1] == ' ' || line[e - 1] == '\t')) --e;
    out.push_back({b, e});
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// One value to try in place of an item.
struct Variant {
  bool in_line_file;
  int line;  // 1-based
  size_t item;
  int64_t value;
};

// Values outside what the field documents: just outside and far outside its
// range; for positions, before the start and past the end of the route; a
// negative length.
std::vector<int64_t> outside_values(const RecordField& f, RecordPart part, int32_t length) {
  std::vector<int64_t> values;
  if (f.role != FieldRole::kValue) {
    if (part == RecordPart::kGeneral) return values;
    if (f.role == FieldRole::kLength) return {-100, -100000};
    if (f.role == FieldRole::kPosition) {
      values = {-1, -100000};
      // Stretch values may go on past the end; objects may not.
      if (f.storage.place != Place::kCellsOnward && f.storage.place != Place::kPlanPoints) {
        values.push_back(int64_t{length} + 50);
        values.push_back(int64_t{length} + 100000);
      }
    }
    return values;
  }
  if (f.storage.codec == Codec::kGradient) return {f.min - 1, f.max + 1, f.max + 100000};
  if (f.min != kNoBound) values.insert(values.end(), {f.min - 1, f.min - 100000});
  if (f.max != kNoBound) values.insert(values.end(), {f.max + 1, f.max + 100000});
  return values;
}

// A source's lines after its [generale] item that open a record, with their
// part, row and items.
struct RecordLine {
  int line;  // 1-based
  RecordPart part;
  const RecordRow* row;
  std::string text;
  std::vector<ItemSpan> items;
};
std::vector<RecordLine> record_lines(const std::string& source, bool line_file) {
  std::vector<RecordLine> out;
  RecordPart part = line_file ? RecordPart::kGeneral : RecordPart::kTrain;
  bool started = false;
  std::vector<std::string> lines = split_crlf(source);
  for (size_t n = 0; n < lines.size(); ++n) {
    std::vector<ItemSpan> items = items_of(lines[n]);
    std::string keyword = lines[n].substr(items[0].begin, items[0].end - items[0].begin);
    if (is_general_heading(keyword)) {
      started = true;
      continue;
    }
    if (!started) continue;
    if (line_file && part == RecordPart::kGeneral && is_section_heading(keyword)) {
      part = RecordPart::kLine;
      continue;
    }
    const RecordRow* row = find_record(part, keyword);
    if (row != nullptr) out.push_back({static_cast<int>(n) + 1, part, row, lines[n], items});
  }
  return out;
}

// Every variant of a pair of sources, from their record lines.
std::vector<Variant> variants_of(const std::string& line_text, const std::string& train_text,
                                 int32_t length) {
  std::vector<Variant> out;
  for (bool in_line : {true, false}) {
    for (const RecordLine& rec : record_lines(in_line ? line_text : train_text, in_line)) {
      if (rec.items.size() < rec.row->fields.size() + 1) continue;
      for (size_t i = 0; i < rec.row->fields.size(); ++i) {
        for (int64_t v : outside_values(rec.row->fields[i], rec.part, length)) {
          out.push_back({in_line, rec.line, i + 1, v});
        }
      }
    }
  }
  return out;
}

std::string with_variant(const std::string& text, const Variant& v) {
  std::vector<std::string> lines = split_crlf(text);
  std::string& line = lines[static_cast<size_t>(v.line - 1)];
  ItemSpan span = items_of(line)[v.item];
  line = line.substr(0, span.begin) + std::to_string(v.value) + line.substr(span.end);
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Every located diagnostic of a compile: errors, warnings and the record
// behind a shown error.
std::vector<SourceSpot> diagnostics_of(const std::string& line, const std::string& train) {
  std::vector<SourceSpot> spots;
  CompilerState state;
  state.route_name = "R";
  state.scenario_code = "S";
  CompileRun run;
  run.on_error = [&spots](const RecordedError& e) { spots.push_back(e); };
  run.on_warning = [&spots](const Warning& w) { spots.push_back(w); };
  run.on_fatal = [&spots](const RecordedError& e) { spots.push_back(e); };
  MemorySourceFiles sources(line, train, kLineName, kTrainName);
  try {
    compile_scenario(state, run, true, sources);
  } catch (const RunStopped&) {
  }
  return spots;
}

struct Route {
  std::string name;
  std::string line;
  std::string train;
  int32_t length;
};

std::string read_text(const char* path) {
  return read_file(std::filesystem::path(sc::source_dir()) / path);
}

std::vector<Route> routes() {
  std::vector<Route> out = {{"example", read_text("examples/VALDORA_linea.txt"),
                             read_text("examples/VALDORA_7301-.txt"), 20000}};
  for (uint32_t seed : {1u, 2u}) {
    GeneratedRoute g = generate_route(12000, seed);
    out.push_back({"generated " + std::to_string(seed), g.line, g.train, 12000});
  }
  return out;
}

TEST(RangeProperty, EveryValueOutsideItsRangeIsDiagnosedOnItsLine) {
  size_t total = 0;
  size_t checked = 0;
  for (const Route& r : routes()) {
    // A line the unchanged route is already diagnosed on proves nothing.
    std::vector<SourceSpot> before = diagnostics_of(r.line, r.train);
    if (r.name == "example") {
      EXPECT_TRUE(before.empty()) << "the example route is not silent";
    }
    std::vector<Variant> variants = variants_of(r.line, r.train, r.length);
    EXPECT_GT(variants.size(), 100u) << r.name;
    for (const Variant& v : variants) {
      const char* file = v.in_line_file ? kLineName : kTrainName;
      bool known = false;
      for (const SourceSpot& at : before) known = known || (at.file == file && at.line == v.line);
      if (known) continue;
      ++checked;
      std::string line = v.in_line_file ? with_variant(r.line, v) : r.line;
      std::string train = v.in_line_file ? r.train : with_variant(r.train, v);
      bool on_line = false;
      for (const SourceSpot& at : diagnostics_of(line, train)) {
        on_line = on_line || (at.file == file && at.line == v.line);
      }
      EXPECT_TRUE(on_line) << r.name << ": " << file << ":" << v.line << " item " << v.item << " = "
                           << v.value << " is not diagnosed on its line";
    }
    total += variants.size();
    // Only a few lines of a generated route may be diagnosed already.
    EXPECT_LE(before.size(), 3u) << r.name;
  }
  std::cout << "variants: " << total << ", checked: " << checked << "\n";
}

// The shape of a line changed, one line at a time: its last value dropped
// (a short line), a value added (a long line), a timed station's time set
// before the previous timed station's (a time backwards).
enum class Shape { kShort, kLong, kTimeBackwards };

struct ShapedLine {
  bool in_line_file;
  int line;  // 1-based
  std::string text;
};

std::string with_line(const std::string& source, int line, const std::string& text) {
  std::vector<std::string> lines = split_crlf(source);
  lines[static_cast<size_t>(line - 1)] = text;
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// The record lines of a source with their rows where every field has an
// item of its own, the general keys left out: they are read before the cells
// exist, and their shape is another story.
std::vector<RecordLine> complete_records(const std::string& source, bool line_file) {
  std::vector<RecordLine> out;
  for (RecordLine& rec : record_lines(source, line_file)) {
    if (rec.part != RecordPart::kGeneral && rec.items.size() == rec.row->fields.size() + 1) {
      out.push_back(std::move(rec));
    }
  }
  return out;
}

std::vector<ShapedLine> shaped_lines(const Route& r, Shape shape) {
  std::vector<ShapedLine> out;
  for (bool in_line : {true, false}) {
    std::optional<std::string> previous_time;  // "h, m, s" of the last timed station
    for (const RecordLine& rec : complete_records(in_line ? r.line : r.train, in_line)) {
      const std::string& t = rec.text;
      if (shape == Shape::kShort) {
        // Up to the end of the next-to-last value: the line ends one value early.
        out.push_back({in_line, rec.line, t.substr(0, rec.items[rec.items.size() - 2].end)});
      } else if (shape == Shape::kLong) {
        out.push_back({in_line, rec.line, t + ", 7"});
      } else if (std::string(rec.row->name) == "station") {
        // Items 14 to 16: hours, minutes, seconds.
        int h = std::stoi(t.substr(rec.items[14].begin, rec.items[14].end - rec.items[14].begin));
        int m = std::stoi(t.substr(rec.items[15].begin, rec.items[15].end - rec.items[15].begin));
        int sec = std::stoi(t.substr(rec.items[16].begin, rec.items[16].end - rec.items[16].begin));
        if (h == 0 && m == 0 && sec == 0) continue;
        if (previous_time) {
          // One minute before the timed station before it.
          int before = std::stoi(*previous_time) - 60;
          if (before > 0) {
            std::string moved = t.substr(0, rec.items[14].begin) + std::to_string(before / 3600) +
                                ", " + std::to_string(before / 60 % 60) + ", " +
                                std::to_string(before % 60) + t.substr(rec.items[16].end);
            out.push_back({in_line, rec.line, moved});
          }
        }
        previous_time = std::to_string(h * 3600 + m * 60 + sec);
      }
    }
  }
  return out;
}

// The primary diagnostic of a variant: its first error, or its first
// warning when it has no error; only what the unchanged route does not say.
struct Said {
  SourceSpot at;
  bool error;
};
std::vector<Said> said_of(const std::string& line, const std::string& train) {
  std::vector<Said> out;
  CompilerState state;
  state.route_name = "R";
  state.scenario_code = "S";
  CompileRun run;
  run.on_error = [&out](const RecordedError& e) { out.push_back({e, true}); };
  run.on_warning = [&out](const Warning& w) { out.push_back({w, false}); };
  run.on_fatal = [&out](const RecordedError& e) { out.push_back({e, true}); };
  MemorySourceFiles sources(line, train, kLineName, kTrainName);
  try {
    compile_scenario(state, run, true, sources);
  } catch (const RunStopped&) {
  }
  return out;
}

std::optional<SourceSpot> primary(const std::vector<Said>& said, const std::vector<Said>& before) {
  auto is_new = [&before](const Said& s) {
    return std::ranges::none_of(before, [&s](const Said& b) {
      return b.at.file == s.at.file && b.at.line == s.at.line && b.error == s.error;
    });
  };
  for (bool errors : {true, false}) {
    for (const Said& s : said) {
      if (s.error == errors && is_new(s)) return s.at;
    }
  }
  return std::nullopt;
}

TEST(RangeProperty, AShortLongOrBackwardLineIsDiagnosedFirstOnItsLine) {
  struct Named {
    Shape shape;
    const char* name;
  };
  for (Named shape : {Named{Shape::kShort, "short line"}, Named{Shape::kLong, "long line"},
                      Named{Shape::kTimeBackwards, "time backwards"}}) {
    size_t count = 0;
    for (const Route& r : routes()) {
      std::vector<Said> before = said_of(r.line, r.train);
      for (const ShapedLine& v : shaped_lines(r, shape.shape)) {
        const char* file = v.in_line_file ? kLineName : kTrainName;
        // A line the unchanged route is already diagnosed on proves nothing.
        if (std::ranges::any_of(
                before, [&](const Said& b) { return b.at.file == file && b.at.line == v.line; })) {
          continue;
        }
        std::string line = v.in_line_file ? with_line(r.line, v.line, v.text) : r.line;
        std::string train = v.in_line_file ? r.train : with_line(r.train, v.line, v.text);
        std::optional<SourceSpot> first = primary(said_of(line, train), before);
        ++count;
        ASSERT_TRUE(first) << r.name << ": " << shape.name << " " << file << ":" << v.line
                           << " passes in silence: " << v.text;
        EXPECT_TRUE(first->file == file && first->line == v.line)
            << r.name << ": " << shape.name << " " << file << ":" << v.line << " (" << v.text
            << ") is first diagnosed at " << first->file << ":" << first->line;
      }
    }
    EXPECT_GT(count, 0u) << shape.name;
    std::cout << shape.name << ": " << count << " lines\n";
  }
}

}  // namespace
}  // namespace sc
