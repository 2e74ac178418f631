#include "tools/views/table_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/binary_files.h"
#include "model/windows_1252.h"

namespace sc {
namespace {

void append_integer(std::string& out, int64_t v) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

// The shortest text that reads back as the same double.
void append_number(std::string& out, double v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

// Control characters would break a row on a terminal: they show as \xNN.
void append_text_plain(std::string& out, std::string_view text) {
  for (char ch : text) {
    auto b = static_cast<unsigned char>(ch);
    char16_t cp = code_point_1252(b);
    if (is_control(cp)) {
      out += "\\x";
      append_hex_byte(out, b);
    } else if (ch == '\\') {
      out += "\\\\";
    } else {
      append_utf8(out, cp);
    }
  }
}

// A spreadsheet runs a cell that begins with one of these as a formula.
bool reads_as_formula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

// A text that a spreadsheet would run gets a leading single quote, which
// makes it plain text there.
void append_text_csv(std::string& out, std::string_view text) {
  std::string utf8 = utf8_from_1252(text);
  if (reads_as_formula(utf8)) utf8.insert(0, 1, '\'');
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) {
    out += utf8;
    return;
  }
  out += '"';
  for (char ch : utf8) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

// Plain text and CSV spell a value the same way, but for text.
void append_scalar(std::string& out, const Field& f) {
  if (f.type == Field::Type::kInteger) append_integer(out, f.integer);
  if (f.type == Field::Type::kNumber) append_number(out, f.number);
}

class TextWriter : public TableWriter {
 public:
  TextWriter(std::span<const Column> columns, std::ostream& out) : out_(out) {
    for (const Column& c : columns) {
      columns_.push_back(c);
      columns_.back().width = std::max<int>(c.width, static_cast<int>(c.name.size()));
    }
    std::vector<std::string> names;
    for (const Column& c : columns_) names.emplace_back(c.name);
    write_line(names);
  }

  void row(std::span<const Field> fields) override {
    cells_.resize(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
      cells_[i].clear();
      if (fields[i].type == Field::Type::kText) {
        append_text_plain(cells_[i], fields[i].text);
      } else {
        append_scalar(cells_[i], fields[i]);
      }
    }
    write_line(cells_);
  }

  void finish() override { out_.flush(); }

 private:
  // Widths count characters, not UTF-8 bytes.
  static int display_width(const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char ch) {
      return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }));
  }

  void write_line(const std::vector<std::string>& cells) {
    line_.clear();
    for (size_t i = 0; i < cells.size(); ++i) {
      const Column& c = columns_[i];
      int pad = std::max(0, c.width - display_width(cells[i]));
      bool last = i + 1 == cells.size();
      if (i > 0) line_ += "  ";
      if (!c.align_left) line_.append(static_cast<size_t>(pad), ' ');
      line_ += cells[i];
      if (c.align_left && !last) line_.append(static_cast<size_t>(pad), ' ');
    }
    while (!line_.empty() && line_.back() == ' ') line_.pop_back();
    line_ += '\n';
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
  }

  std::ostream& out_;
  std::vector<Column> columns_;
  std::vector<std::string> cells_;
  std::string line_;
};

class CsvWriter : public TableWriter {
 public:
  CsvWriter(std::span<const Column> columns, std::ostream& out) : out_(out) {
    for (size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) line_ += ',';
      line_ += columns[i].name;
    }
    line_ += "\r\n";
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
  }

  void row(std::span<const Field> fields) override {
    line_.clear();
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) line_ += ',';
      if (fields[i].type == Field::Type::kText) {
        append_text_csv(line_, fields[i].text);
      } else {
        append_scalar(line_, fields[i]);
      }
    }
    line_ += "\r\n";
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
  }

  void finish() override { out_.flush(); }

 private:
  std::ostream& out_;
  std::string line_;
};

// An array of objects, one object a line. The JSON library spells the keys,
// integers, nulls and texts. Two spellings stay as inspect has always written
// them, where the library's dump() would change the bytes: a double in its
// shortest round-trip form (dump() writes 100 as "100.0" and 0.0001 in fixed
// notation rather than "1e-04"), and a control character as \u00XX in upper
// case, C1 controls included (dump() writes "\n" and leaves U+0080 to U+009F
// as they are).
class JsonWriter : public TableWriter {
 public:
  JsonWriter(std::span<const Column> columns, std::ostream& out) : out_(out) {
    for (const Column& c : columns) keys_.push_back(nlohmann::json(c.name).dump() + ':');
    out_ << '[';
  }

  void row(std::span<const Field> fields) override {
    line_.assign(first_ ? "\n{" : ",\n{");
    first_ = false;
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) line_ += ',';
      line_ += keys_[i];
      append_value(fields[i]);
    }
    line_ += '}';
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
  }

  void finish() override {
    out_ << "\n]\n";
    out_.flush();
  }

 private:
  void append_value(const Field& f) {
    switch (f.type) {
      case Field::Type::kEmpty: line_ += nlohmann::json(nullptr).dump(); break;
      case Field::Type::kInteger: line_ += nlohmann::json(f.integer).dump(); break;
      case Field::Type::kNumber:
        // JSON has no NaN or infinity: they go as the strings JavaScript uses.
        if (std::isnan(f.number)) {
          line_ += nlohmann::json("NaN").dump();
        } else if (std::isinf(f.number)) {
          line_ += nlohmann::json(f.number > 0 ? "Infinity" : "-Infinity").dump();
        } else {
          append_number(line_, f.number);
        }
        break;
      case Field::Type::kText:
        if (has_control(f.text)) {
          append_json_string(line_, f.text);
        } else {
          line_ += nlohmann::json(utf8_from_1252(f.text)).dump();
        }
        break;
    }
  }

  static bool has_control(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char ch) {
      return is_control(code_point_1252(static_cast<unsigned char>(ch)));
    });
  }

  std::ostream& out_;
  std::vector<std::string> keys_;
  std::string line_;
  bool first_ = true;
};

}  // namespace

std::unique_ptr<TableWriter> make_table_writer(OutputFormat format, std::span<const Column> columns,
                                               std::ostream& out) {
  switch (format) {
    case OutputFormat::kCsv: return std::make_unique<CsvWriter>(columns, out);
    case OutputFormat::kJson: return std::make_unique<JsonWriter>(columns, out);
    case OutputFormat::kText: break;
  }
  return std::make_unique<TextWriter>(columns, out);
}

namespace {

template <typename Decoded>
bool decode_and_write(std::string_view bytes,
                      bool (*decode)(std::string_view, Decoded*, std::string*),
                      std::span<const Column> columns, void (*write)(const Decoded&, TableWriter&),
                      OutputFormat format, std::ostream& out, std::string* err) {
  Decoded decoded;
  if (!decode(bytes, &decoded, err)) return false;
  auto table = make_table_writer(format, columns, out);
  write(decoded, *table);
  table->finish();
  return true;
}

}  // namespace

bool write_file_table(std::string_view bytes, FileKind kind, const FileTables& tables,
                      OutputFormat format, std::ostream& out, std::string* err) {
  switch (kind) {
    case FileKind::kCells:
      return decode_and_write(bytes, decode_cells, tables.cell_columns, tables.cells, format, out,
                              err);
    case FileKind::kStations:
      return decode_and_write(bytes, decode_stations, tables.station_columns, tables.stations,
                              format, out, err);
    case FileKind::kPlan:
      return decode_and_write(bytes, decode_plan, tables.plan_columns, tables.plan, format, out,
                              err);
  }
  return false;
}

}  // namespace sc
