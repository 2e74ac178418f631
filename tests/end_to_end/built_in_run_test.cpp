// The whole one-shot run, as a separate process, with the files decoded from
// their bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "support/build_paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

const std::string kStem = "BRENTAVO RUDUZO - SELMO";
const std::string kCells = kStem + "_40517.dat";
const std::string kStations = kStem + "_40517.sim";
const std::string kPlan = kStem + "_linea.dat";

int le16(const std::string& b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
int32_t le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return static_cast<int32_t>(v);
}

struct Cell {
  int kind, a, b, c, d, time, approach, scenery, speed, gradient, adhesion;
};
Cell cell(const std::string& f, size_t k) {
  size_t o = 15 * k;
  auto u8 = [&](size_t i) { return static_cast<int>(static_cast<uint8_t>(f[o + i])); };
  return {u8(0),  le16(f, o + 1), le16(f, o + 3), le16(f, o + 5), le16(f, o + 7), u8(9),
          u8(10), u8(11),         u8(12),         u8(13),         u8(14)};
}

struct Record {
  int kind;
  int32_t zone_start, zone_end, position;
  std::string name;
  int word_a;
  int32_t time_of_day;
};
std::vector<Record> records(const std::string& f) {
  std::vector<Record> out;
  size_t o = 0;
  while (o + 34 <= f.size()) {
    size_t n = static_cast<uint16_t>(le16(f, o + 14));
    Record r{static_cast<uint8_t>(f[o]), le32(f, o + 1),      le32(f, o + 5),     le32(f, o + 9),
             f.substr(o + 16, n),        le16(f, o + 16 + n), le32(f, o + 30 + n)};
    out.push_back(r);
    o += 34 + n;
  }
  EXPECT_EQ(o, f.size());
  return out;
}

// The check codes, computed here from their definition.
void check_codes(const std::string& joined, int* og, int32_t* st) {
  std::string work;
  for (char ch : joined) work += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  work += "aabbccddeeffgghhiillmmnnoo";
  *og = 0;
  *st = 0;
  for (int i = 0; i < 25; ++i) {
    *og += static_cast<uint8_t>(work[i]);
    *st += static_cast<uint8_t>(work[i]) * (i + 1);
  }
}

class BuiltInRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(sc::program_path(), dir_.path() / "scenario-compiler");
    elsewhere_ = std::make_unique<TempDir>();
  }
  ProgramRun run() {
    return run_program({}, elsewhere_->path(), dir_.path() / "scenario-compiler");
  }
  TempDir dir_;
  std::unique_ptr<TempDir> elsewhere_;
};

TEST_F(BuiltInRun, WritesTheDocumentsAndBinaryFilesBesideTheProgram) {
  ProgramRun r = run();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Attendere\n");
  EXPECT_EQ(r.out, "");
  std::vector<std::string> want = {kStem + "_40517.dat",
                                   kStem + "_40517.sim",
                                   kStem + "_40517_note.txt",
                                   kStem + "_40517_rallentamenti.txt",
                                   kStem + "_40517_scheda_treno.txt",
                                   kStem + "_linea.dat",
                                   "scenario-compiler"};
  EXPECT_EQ(dir_.entries(), want);
  EXPECT_TRUE(elsewhere_->entries().empty());
}

TEST_F(BuiltInRun, BinaryFilesHoldTheFixedFacts) {
  ASSERT_EQ(run().status, 0);
  std::string cells = dir_.read(kCells);
  std::string plan = dir_.read(kPlan);
  std::vector<Record> st = records(dir_.read(kStations));
  ASSERT_EQ(cells.size(), 32115u);
  ASSERT_EQ(plan.size(), 2139964u);
  ASSERT_EQ(st.size(), 87u);

  int og;
  int32_t stc;
  check_codes("40517" + kStem, &og, &stc);
  Cell header = cell(cells, 1);
  EXPECT_EQ(header.a, 5121);
  EXPECT_EQ(header.b, og);
  EXPECT_EQ(st[85].name, kStem);
  EXPECT_EQ(st[85].word_a, 610);
  EXPECT_EQ(st[85].time_of_day, stc);
  EXPECT_EQ(st[86].name, "40517");

  const std::string plan_start("\x02\0\0\0\x02\0\0\0\x05\0\0\0\0\0\0\0\0\0", 18);
  const std::string y_start("\x02\0\0\0\x02\0\x01\0\x05\0\0\0\0\0\0\0\0\x40", 18);
  EXPECT_EQ(plan.substr(0, 18), plan_start);
  EXPECT_EQ(plan.substr(1069982, 18), y_start);

  Cell signal = cell(cells, 91);
  EXPECT_EQ(signal.kind, 1);
  EXPECT_EQ(signal.a, 30);
  EXPECT_EQ(signal.b, 40);
  EXPECT_EQ(signal.d, 3);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(cell(cells, 91 - 2 * k).approach, 30 + k);
  Cell board = cell(cells, 24);
  EXPECT_EQ(board.kind, 6);
  EXPECT_EQ(board.a, 1400);
  EXPECT_EQ(board.b, 1500);
  EXPECT_EQ(board.c, 1500);
  EXPECT_EQ(cell(cells, 9).kind, 10);
  EXPECT_EQ(cell(cells, 2002).a, 27);
  EXPECT_EQ(st[1].zone_start, -500);
  EXPECT_EQ(st[27].zone_end, 100150);
  EXPECT_EQ(st[81].zone_end, 100100);
}

TEST_F(BuiltInRun, CellAttributesFollowTheRouteData) {
  ASSERT_EQ(run().status, 0);
  std::string cells = dir_.read(kCells);
  struct Range {
    int first, last, speed;
  };
  const Range speeds[] = {{0, 118, 14},     {119, 150, 12},   {151, 597, 14},   {598, 651, 6},
                          {652, 1024, 15},  {1025, 1048, 6},  {1049, 1074, 15}, {1075, 1102, 6},
                          {1103, 1179, 15}, {1180, 1202, 6},  {1203, 1416, 20}, {1417, 1439, 6},
                          {1440, 1448, 18}, {1449, 1606, 22}, {1607, 1631, 6},  {1632, 1676, 22},
                          {1677, 1749, 19}, {1750, 1890, 24}, {1891, 1915, 6},  {1916, 1975, 24},
                          {1976, 1982, 18}, {1983, 2002, 6},  {2003, 2137, 18}, {2138, 2140, 0}};
  for (const Range& r : speeds) {
    for (int k = r.first; k <= r.last; ++k) ASSERT_EQ(cell(cells, k).speed, r.speed) << k;
  }
  for (int k = 0; k <= 2140; ++k) {
    ASSERT_EQ(cell(cells, k).adhesion, k <= 2137 ? 100 : 0) << k;
  }
  for (int k = 0; k <= 41; ++k) EXPECT_EQ(cell(cells, k).gradient, 100) << k;
  for (int k = 42; k <= 120; ++k) EXPECT_EQ(cell(cells, k).gradient, 120) << k;
  for (int k = 2138; k <= 2140; ++k) EXPECT_EQ(cell(cells, k).gradient, 0) << k;
}

TEST_F(BuiltInRun, TwoRunsGiveByteIdenticalFiles) {
  ASSERT_EQ(run().status, 0);
  std::vector<std::string> first;
  for (const std::string& name : dir_.entries()) first.push_back(dir_.read(name));
  ASSERT_EQ(run().status, 0);
  std::vector<std::string> second;
  for (const std::string& name : dir_.entries()) second.push_back(dir_.read(name));
  EXPECT_EQ(first, second);
}

TEST_F(BuiltInRun, UnwritableOutputStopsAtThatFileKeepingEarlierOnes) {
  std::filesystem::create_directory(dir_.path() / (kStem + "_40517_rallentamenti.txt"));
  ProgramRun r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.last_err_line().find("rallentamenti.txt"), std::string::npos) << r.err;
  EXPECT_TRUE(dir_.exists(kStem + "_40517_note.txt"));
  EXPECT_FALSE(dir_.exists(kStem + "_40517_scheda_treno.txt"));
  EXPECT_FALSE(dir_.exists(kCells));
  // The sources written before the failure stay: nothing read them yet.
  EXPECT_TRUE(dir_.exists(kStem + "_linea.txt"));
  EXPECT_EQ(dir_.entries().size(), 5u);
}

}  // namespace
}  // namespace sc
