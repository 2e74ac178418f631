// Rows of a decoded file as aligned text, CSV or JSON. Rows go out one at a
// time, so that a plan of a million metres never sits in memory as text.
#ifndef SC_TOOLS_TABLE_WRITER_H_
#define SC_TOOLS_TABLE_WRITER_H_

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "model/compiler_state.h"
#include "model/plan_points.h"
#include "tools/views/compiled_files.h"

namespace sc {

enum class OutputFormat { kText, kCsv, kJson };

// One value of a row. Text is Windows-1252 as stored; every writer turns it
// into UTF-8. An empty field is blank in text and CSV and null in JSON.
struct Field {
  enum class Type { kEmpty, kInteger, kNumber, kText };
  Type type = Type::kEmpty;
  int64_t integer = 0;
  double number = 0.0;
  std::string_view text;

  static Field of(int64_t v) { return {Type::kInteger, v, 0.0, {}}; }
  static Field of_number(double v) { return {Type::kNumber, 0, v, {}}; }
  static Field of_text(std::string_view v) { return {Type::kText, 0, 0.0, v}; }
  static Field empty() { return {}; }
};

struct Column {
  std::string_view name;
  int width = 0;            // text format: the least width, grown to fit the name
  bool align_left = false;  // text format: names are left-aligned, numbers right
};

class TableWriter {
 public:
  virtual ~TableWriter() = default;
  // Requires: one field per column.
  virtual void row(std::span<const Field> fields) = 0;
  // Ends the table (JSON closes its array).
  virtual void finish() = 0;
};

// The header (text, CSV) or the opening bracket (JSON) is written at once.
std::unique_ptr<TableWriter> make_table_writer(OutputFormat format, std::span<const Column> columns,
                                               std::ostream& out);

// How one view lays out each compiled file: its columns and its rows.
struct FileTables {
  std::span<const Column> cell_columns;
  void (*cells)(const CellArray& cells, TableWriter& table);
  std::span<const Column> station_columns;
  void (*stations)(const StationTable& stations, TableWriter& table);
  std::span<const Column> plan_columns;
  void (*plan)(const PlanPoints& plan, TableWriter& table);
};

// Decodes `bytes` as a file of `kind` and writes it as one table laid out by
// `tables`; writes nothing, with the reason in `err`, when they do not decode.
bool write_file_table(std::string_view bytes, FileKind kind, const FileTables& tables,
                      OutputFormat format, std::ostream& out, std::string* err);

}  // namespace sc

#endif  // SC_TOOLS_TABLE_WRITER_H_
