/*
 * Tests the one-line change descriptions diff_scenarios gives between two compiled scenarios. Each
 * parameterised case starts from the example route's two sources: its base edits go to both sides
 * and its own edits to the new side only. Both sides are then compiled through compiled(), which
 * round-trips the cells, stations and plan through their binary encodings, and the change lines
 * are compared in order. The remaining tests check the plan run's bounds and largest move against
 * a metre-by-metre scan, a plan on one side only, hex escapes in printed lines, and an approach
 * code set directly in the cells.
 */
#include "tools/views/scenario_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "driver/compile.h"
#include "loader/source_files.h"
#include "model/binary_files.h"
#include "support/build_paths.h"
#include "support/temp_dir.h"
#include "tools/views/diff_words.h"

namespace sc {
namespace {

struct Sources {
  std::string line;
  std::string train;
};

// The 20 km example route of examples/, as an author would start from it.
const Sources& example() {
  // Read once on first use and then shared. apply() takes its argument by value, so no case alters
  // these texts.
  static const Sources sources = [] {
    std::filesystem::path dir = std::filesystem::path(sc::source_dir()) / "examples";
    return Sources{read_file(dir / "VALDORA_linea.txt"), read_file(dir / "VALDORA_7301-.txt")};
  }();
  return sources;
}

// The three files a compile of `sources` writes, decoded as diff reads them.
CompiledScenario compiled(const Sources& sources, bool with_plan = true) {
  CompilerState state;
  state.route_name = "VALDORA";
  state.scenario_code = "7301";
  CompileRun run;
  MemorySourceFiles files(sources.line, sources.train);
  compile_scenario(state, run, with_plan, files);
  CompiledScenario out;
  std::string err;
  // Encoding and then decoding means the diff sees what the written files would give back, not the
  // in-memory compiler state.
  EXPECT_TRUE(decode_cells(encode_cells(state.cells), &out.cells, &err)) << err;
  EXPECT_TRUE(decode_stations(encode_stations(state.stations), &out.stations, &err)) << err;
  // Only when the compile built a plan; otherwise out.plan stays unset, which the one-side plan
  // test relies on.
  if (state.plan.started()) {
    PlanPoints plan;
    EXPECT_TRUE(decode_plan(encode_plan(state.plan), &plan, &err)) << err;
    out.plan = std::move(plan);
  }
  return out;
}

// `text` with its one `from` replaced by `to`.
std::string edited(const std::string& text, const std::string& from, const std::string& to) {
  // from must occur exactly once; a second occurrence fails the test. If from is missing, the test
  // fails and the text is returned unchanged.
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from << " is there twice";
  std::string out = text;
  if (at != std::string::npos) out.replace(at, from.size(), to);
  return out;
}

std::vector<std::string> lines_of(const std::vector<Change>& changes) {
  std::vector<std::string> lines;
  for (const Change& c : changes) lines.push_back(c.line);
  return lines;
}

struct Edit {
  bool train;  // which source
  std::string from;
  std::string to;
};

struct DiffCase {
  const char* what;
  std::vector<Edit> edits;  // made to the new side
  std::vector<std::string> lines;
  std::vector<Edit> base = {};  // made to both sides first
};

Sources apply(Sources s, const std::vector<Edit>& edits) {
  for (const Edit& e : edits) {
    // true edits the train source, false the line source; later edits apply to the text earlier
    // ones produced.
    std::string& text = e.train ? s.train : s.line;
    text = edited(text, e.from, e.to);
  }
  return s;
}

// Expected lines come in km order, with cells of 50 m, and signals and slowdown points sit one
// cell past their metre. Worked: a signal at 8100 m is cell 8100 / 50 + 1 = 163, and at 8200 m it
// is cell 165, while a speed reduction at 3000 m is cell 60. A shift of a few cells is reported as
// a move, but a 2 km shift as a removal and an addition.
const DiffCase kCases[] = {
    {"a signal moved 100 m, its approach codes with it",
     {{true, "segnale, 8100,", "segnale, 8200,"}},
     {"km 8.100 signal moved to km 8.200 (cell 163 \u2192 165)"}},
    {"a signal's field, by its name",
     {{true, "segnale, 8100, 1, 3, 4,", "segnale, 8100, 1, 3, 5,"}},
     {"km 8.100 signal: s2 4 \u2192 5"}},
    {"a slowdown's speed in its warning, start and end, with its unit",
     {{true, "rallentamento, 14000, 50,", "rallentamento, 14000, 60,"}},
     {"km 12.800 slowdown warning: speed 50 km/h \u2192 60 km/h",
      "km 14.000 slowdown start: speed 50 km/h \u2192 60 km/h",
      "km 14.500 slowdown end: speed 50 km/h \u2192 60 km/h"}},
    {"a signal moved 2 km is another signal, and the walk's speed point before it goes",
     {{true, "segnale, 12300,", "segnale, 14300,"}},
     {"km 12.300 speed reduction removed: 180 km/h",
      "km 12.300 signal removed: sx=1 s1=4 s2=0 s3=0 rapp=0 dx=0 d1=0 d2=0 d3=0",
      "km 14.300 signal added: sx=1 s1=4 s2=0 s3=0 rapp=0 dx=0 d1=0 d2=0 d3=0"}},
    {"two objects moved together keep their order",
     {{true, "abbattimento, 3050,", "abbattimento, 3150,"},
      {true, "abbattimento, 3000,", "abbattimento, 3100,"}},
     {"km 3.000 speed reduction moved to km 3.100 (cell 60 \u2192 62)",
      "km 3.050 speed reduction moved to km 3.150 (cell 61 \u2192 63)"},
     {{true, "[fine]", "abbattimento, 3000, 90\r\nabbattimento, 3050, 90\r\n[fine]"}}},
    {"a station's time",
     {{true, "7, 56, 0, BORGO PIEVE", "7, 57, 0, BORGO PIEVE"}},
     {"station BORGO PIEVE (km 10.000): time 07:56:00 \u2192 07:57:00"}},
    {"a name stored in Windows-1252 is printed in UTF-8",
     {{true, "8, 9, 0, SAN NICOL\xD2", "8, 10, 0, SAN NICOL\xD2"}},
     {"station SAN NICOL\u00D2 (km 19.800): time 08:09:00 \u2192 08:10:00"},
     {{true, "8, 9, 0, MONTALTO", "8, 9, 0, SAN NICOL\xD2"}}},
    {"a station removed",
     {{true, "stazione, 19800, 2, 400, 1, 0, 0, 1, 1, 0, 2, 1, 1, 1, 8, 9, 0, MONTALTO\r\n", ""}},
     {"km 19.800 station MONTALTO removed: zone km 19.600\u201320.000, time 08:09:00"}},
    {"a station added before others renumbers them, which is no change of theirs",
     {{true, "stazione, 10000,",
       "stazione, 4000, 2, 400, 1, 0, 0, 1, 1, 0, 2, 1, 1, 1, 7, 50, 0, CASELLE\r\nstazione, "
       "10000,"}},
     {"km 4.000 station CASELLE added: zone km 3.800\u20134.200, time 07:50:00"}},
    {"a gradient, as a run",
     {{false, "pendenza, 6000, 18", "pendenza, 6000, 20"}},
     {"km 6.000\u20138.000 gradient +18 \u2192 +20 \u2030"}},
    {"the train and the header",
     {{true, "numero vetture, 6", "numero vetture, 7"}, {true, "sabbia, 150", "sabbia, 120"}},
     {"header: sand 150 \u2192 120", "train: coaches 6 \u2192 7"}},
    {"a slowdown moved: its start, end and warning, and the walk's speed points with them",
     {{true, "rallentamento, 14000,", "rallentamento, 14100,"}},
     {"km 12.800 slowdown warning moved to km 12.900 (cell 257 \u2192 259)",
      "km 13.150 speed reduction moved to km 13.250 (cell 263 \u2192 265)",
      "km 13.500 speed reduction moved to km 13.600 (cell 270 \u2192 272)",
      "km 13.800 speed reduction moved to km 13.900 (cell 276 \u2192 278)",
      "km 14.000 slowdown start moved to km 14.100 (cell 281 \u2192 283)",
      "km 14.450 speed reduction moved to km 14.550 (cell 289 \u2192 291)",
      "km 14.500 slowdown end moved to km 14.600 (cell 291 \u2192 293)"}},
    {"adhesion to the end of the cells, and a mountain span's scenery",
     {{true, "aderenza, 0, 100", "aderenza, 0, 100\r\naderenza, 5000, 90"},
      {false, "montagna, 11000, 11600, 2", "montagna, 11000, 11800, 2"}},
     {"km 5.000\u201326.900 adhesion 100 \u2192 90", "km 11.600\u201311.800 scenery 0 \u2192 2"}},
    {"a signboard by its text",
     {{false, "(CULMINE  )", "(CIMA  )"}},
     {"km 8.950 signboard: text \"(CULMINE  )(Km.11+050)\" \u2192 \"(CIMA  )(Km.11+050)\""}},
    {"a longer route: the train data, and nothing in the old margin",
     {{false, "lunghezza percorso, 20000", "lunghezza percorso, 22000"}},
     {"train: route length 20000 m \u2192 22000 m"}},
    {"a curve: the plan from its end to the route's end",
     {{false, "curvad2, 16000, 800", "curvad2, 16000, 900"}},
     {"km 16.801\u201326.999 plan moves by at most 203.732 m (at km 26.998)"}},
    {"a kilometre post",
     {{false, "progressiva chilometrica uno, 0, 20000, 0",
       "progressiva chilometrica uno, 0, 21000, 0"}},
     {"km 0.000 kilometre post: post 20+000 \u2192 21+000"}},
};

class DiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(DiffCases, TellsEachChangeInOneLine) {
  const DiffCase& c = GetParam();
  // Base edits go to both sides, so before and after differ only by the case's own edits.
  Sources base = apply(example(), c.base);
  CompiledScenario before = compiled(base);
  CompiledScenario after = compiled(apply(base, c.edits));
  EXPECT_EQ(lines_of(diff_scenarios(before, after)), c.lines) << c.what;
}

INSTANTIATE_TEST_SUITE_P(ExampleRoute, DiffCases, ::testing::ValuesIn(kCases));

double distance(const PlanPoints& a, const PlanPoints& b, int32_t m) {
  // Straight-line distance between the same metre on the two plans.
  return std::hypot(a.value(m, kAxisX) - b.value(m, kAxisX),
                    a.value(m, kAxisY) - b.value(m, kAxisY));
}

TEST(ScenarioDiff, ThePlanRunHoldsEveryMetreThatMovedAndItsLargestMove) {
  CompiledScenario before = compiled(example());
  CompiledScenario after =
      compiled(apply(example(), {{false, "curvad2, 16000, 800", "curvad2, 16000, 900"}}));
  std::vector<Change> changes = diff_scenarios(before, after);
  ASSERT_EQ(changes.size(), 1u);
  const Change& run = changes[0];
  const PlanPoints& a = *before.plan;
  const PlanPoints& b = *after.plan;
  double most = 0.0;
  // upper() is inclusive. Every metre that changed must lie in [metre, end_metre), and every metre
  // there must have changed, so the run is exactly the moved span.
  for (int32_t m = 0; m <= a.upper(); ++m) {
    bool moved =
        a.value(m, kAxisX) != b.value(m, kAxisX) || a.value(m, kAxisY) != b.value(m, kAxisY);
    bool inside = m >= *run.metre && m < *run.end_metre;
    EXPECT_EQ(moved, inside) << "metre " << m;
    if (moved) most = std::max(most, distance(a, b, m));
  }
  // most_metres must be the largest distance found, and most_metre a metre where that distance is
  // reached.
  EXPECT_DOUBLE_EQ(*run.most_metres, most);
  EXPECT_DOUBLE_EQ(distance(a, b, *run.most_metre), most);
}

TEST(ScenarioDiff, APlanFileOnOneSideOnly) {
  CompiledScenario with_plan = compiled(example());
  CompiledScenario without = compiled(example(), /*with_plan=*/false);
  // A plan on one side only gives a single line with its metre range, in either direction. Two
  // sides without a plan give no change.
  EXPECT_EQ(lines_of(diff_scenarios(with_plan, without)),
            std::vector<std::string>{"plan removed: metres 0 to 27000"});
  EXPECT_EQ(lines_of(diff_scenarios(without, with_plan)),
            std::vector<std::string>{"plan added: metres 0 to 27000"});
  EXPECT_TRUE(diff_scenarios(without, without).empty());
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

TEST(ScenarioDiff, ControlCharactersInALineShowAsHex) {
  // A C0 control, a C1 control (U+0081, the byte 0x81 of a name) and a backslash.
  EXPECT_EQ(printable_line("A\x01"
                           "B\xC2\x81"
                           "C\\ \u00D2 \u2192"),
            "A\\x01B\\x81C\\\\ \u00D2 \u2192");
}

TEST(ScenarioDiff, MarksAwayFromAnyChangedObjectAreToldPerCell) {
  CompiledScenario before = compiled(example());
  // The copy is edited directly, bypassing compilation, so only this approach code differs. Cell
  // 300 is at 300 * 50 = 15000 m, and with no changed object nearby the mark is reported under its
  // own cell.
  CompiledScenario after = before;
  after.cells[300].approach_code = 81;  // no object near km 15 changed
  EXPECT_EQ(lines_of(diff_scenarios(before, after)),
            std::vector<std::string>{
                "km 15.000 approach code: cell 300 none \u2192 station, 1 cell before the mark"});
}

}  // namespace
}  // namespace sc
