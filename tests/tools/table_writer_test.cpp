/*
 * Checks the text, CSV and JSON table writers on one fixed three-column layout. It covers how each
 * format spells integers, decimals, NaN, infinities, empty fields and awkward text, and checks
 * that CSV text a spreadsheet would evaluate is made inert. It also checks that numbers read back
 * to the same double and that an empty table keeps its header or brackets. Every test goes through
 * table(), which makes a writer, feeds the rows in order and calls finish() after the last one.
 */
#include "tools/table_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace sc {
namespace {

std::string table(OutputFormat format, std::initializer_list<std::initializer_list<Field>> rows) {
  // In the expected text output, n and v are right-aligned to widths 3 and 4. The name column, the
  // one flagged true, is padded on the right to 6. Columns are separated by two spaces.
  const Column columns[] = {{"n", 3}, {"name", 6, true}, {"v", 4}};
  std::ostringstream out;
  auto writer = make_table_writer(format, columns, out);
  for (auto row : rows) writer->row(std::span<const Field>(row.begin(), row.size()));
  writer->finish();
  return out.str();
}

TEST(TableWriter, SpellsValuesAndTextInEachFormat) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // "CAFÉ", a quoted "A,B", a backslash and a line feed, and an unassigned byte.
  auto rows = {
      std::initializer_list<Field>{Field::of(1), Field::of_text("CAF\xC9"), Field::of_number(0.1)},
      {Field::of(-2), Field::of_text("\"A,B\""), Field::empty()},
      {Field::of(3), Field::of_text("x\\y\nz\x81"), Field::of_number(nan)},
      {Field::of(4), Field::empty(), Field::of_number(-inf)},
  };
  std::string text = table(OutputFormat::kText, rows);
  // Text output writes a backslash as a doubled backslash, and writes the line feed and the
  // unassigned byte as \xNN. It stops a row after its last non-empty field, as row -2 shows, and
  // re-encodes the non-ASCII byte as UTF-8.
  EXPECT_EQ(text,
            "  n  name       v\n"
            "  1  CAF\xC3\x89     0.1\n"
            " -2  \"A,B\"\n"
            "  3  x\\\\y\\x0Az\\x81   nan\n"
            "  4          -inf\n");
  std::string csv = table(OutputFormat::kCsv, rows);
  // CSV ends each line with CR LF. A field holding a quote, comma or line feed is quoted, with its
  // inner quotes doubled. An empty field is written as nothing between commas.
  EXPECT_EQ(csv,
            "n,name,v\r\n"
            "1,CAF\xC3\x89,0.1\r\n"
            "-2,\"\"\"A,B\"\"\",\r\n"
            "3,\"x\\y\nz\xC2\x81\",nan\r\n"
            "4,,-inf\r\n");
  std::string json = table(OutputFormat::kJson, rows);
  // JSON writes one object per row, separated by commas. Empty fields become null. NaN and the
  // infinities become strings, since JSON numbers cannot hold them.
  EXPECT_EQ(json,
            "[\n"
            "{\"n\":1,\"name\":\"CAF\xC3\x89\",\"v\":0.1},\n"
            "{\"n\":-2,\"name\":\"\\\"A,B\\\"\",\"v\":null},\n"
            "{\"n\":3,\"name\":\"x\\\\y\\u000Az\\u0081\",\"v\":\"NaN\"},\n"
            "{\"n\":4,\"name\":null,\"v\":\"-Infinity\"}\n"
            "]\n");
}

// A text cell that a spreadsheet would run as a formula goes out inert, with
// a leading quote; numbers, negative ones too, and harmless texts unchanged.
TEST(TableWriter, CsvTextThatWouldRunAsAFormulaIsMadeInert) {
  const struct {
    const char* text;
    const char* cell;
  } cases[] = {
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"+1", "'+1"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tX", "'\tX"},
      {"\rX", "\"'\rX\""},
      {"A=B", "A=B"},
      {" =1", " =1"},
  };
  // A leading =, +, -, @, tab or CR gets an apostrophe, and a CR or quote also forces quoting. A
  // sign or = after a space or mid-text is left as it is, and the -5 and -0.5 number cells get no
  // prefix.
  for (const auto& c : cases) {
    std::string csv = table(OutputFormat::kCsv,
                            {{Field::of(-5), Field::of_text(c.text), Field::of_number(-0.5)}});
    EXPECT_EQ(csv, std::string("n,name,v\r\n-5,") + c.cell + ",-0.5\r\n") << c.text;
  }
}

TEST(TableWriter, NumbersReadBackExactly) {
  // These values need many significant digits. Each one is parsed back with stod and must equal
  // the original double exactly.
  for (double v : {0.009000000000000001, 2301.999991, -1e-300, 1.0 / 3.0}) {
    std::string csv =
        table(OutputFormat::kCsv, {{Field::of(0), Field::empty(), Field::of_number(v)}});
    // v is the text after the last comma; the name field is empty, so no comma can appear inside
    // the text.
    std::string last = csv.substr(csv.rfind(',') + 1);
    EXPECT_EQ(std::stod(last), v) << csv;
  }
}

TEST(TableWriter, EmptyTableIsStillWellFormed) {
  EXPECT_EQ(table(OutputFormat::kJson, {}), "[\n]\n");
  EXPECT_EQ(table(OutputFormat::kCsv, {}), "n,name,v\r\n");
}

}  // namespace
}  // namespace sc
