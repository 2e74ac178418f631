#include "support/route_generator.h"

#include <gtest/gtest.h>

#include <vector>

#include "driver/compile.h"
#include "loader/source_files.h"
#include "support/seeded_random.h"

namespace sc {
namespace {

struct Compiled {
  CompilerState state;
  CompileRun run;
  std::vector<RecordedError> errors;
};

Compiled compile(const GeneratedRoute& route) {
  Compiled out;
  out.state.route_name = "GENERATA";
  out.state.scenario_code = "1";
  std::vector<RecordedError>* errors = &out.errors;
  out.run.on_error = [errors](const RecordedError& e) { errors->push_back(e); };
  MemorySourceFiles sources(route.line, route.train);
  compile_scenario(out.state, out.run, /*with_plan=*/true, sources);
  out.run.on_error = nullptr;
  return out;
}

int count_kind(const CellArray& cells, CellKind kind) {
  int n = 0;
  for (const TrackCell& c : cells) n += c.kind == kind ? 1 : 0;
  return n;
}

int count_stations(const StationTable& stations) {
  int n = 0;
  for (int r = kFirstStationRecord; r < kFirstSignboardRecord; ++r) {
    n += stations[static_cast<size_t>(r)].kind != 0 ? 1 : 0;  // signboard texts have kind 0
  }
  return n;
}

bool free_from(const CellArray& cells, size_t from, size_t to) {
  for (size_t c = from; c <= to; ++c) {
    if (!cells[c].is_free() && cells[c].kind != kSpeedPoint) return false;
  }
  return true;
}

// The walk's speed points need free cells: before every signal, in the 20
// cells before every slowdown start, inside the slowdown and just past its end.
void expect_room_for_walk(const CellArray& cells) {
  for (size_t c = 0; c < cells.size(); ++c) {
    if (cells[c].kind == kSignal) {
      EXPECT_TRUE(free_from(cells, c - 2, c - 1)) << "signal " << c;
    }
    if (cells[c].kind != kSlowdownStart) continue;
    size_t e = c + 1;
    while (cells[e].kind != kSlowdownEnd) ++e;
    EXPECT_TRUE(free_from(cells, c - 20, c - 1)) << "before slowdown " << c;
    EXPECT_TRUE(free_from(cells, c + 1, e - 1)) << "inside slowdown " << c;
    EXPECT_TRUE(free_from(cells, e + 1, e + 1)) << "after slowdown " << c;
  }
}

bool plain_ascii_crlf(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    auto ch = static_cast<unsigned char>(text[i]);
    if (ch == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    if (ch == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (ch != '\r' && ch != '\n' && (ch < 0x20 || ch > 0x7E)) return false;
  }
  return !text.empty() && text.ends_with("\r\n");
}

TEST(RouteGenerator, SameSeedSameBytesOtherSeedOtherRoute) {
  GeneratedRoute a = generate_route(100000, 7);
  GeneratedRoute b = generate_route(100000, 7);
  GeneratedRoute c = generate_route(100000, 8);
  EXPECT_EQ(a.line, b.line);
  EXPECT_EQ(a.train, b.train);
  EXPECT_NE(a.line, c.line);
  EXPECT_NE(a.train, c.train);
  EXPECT_TRUE(plain_ascii_crlf(a.line));
  EXPECT_TRUE(plain_ascii_crlf(a.train));
}

TEST(RouteGenerator, BuiltInDensityOfTrackLines) {
  for (int32_t km : {100, 1000}) {
    RouteLayout layout = plan_route(km * 1000, 3);
    int32_t per_100 = km / 100;
    EXPECT_EQ(layout.curves.size(), 183u * per_100) << km;
    EXPECT_EQ(layout.gradients.size(), 175u * per_100) << km;
    EXPECT_EQ(layout.speed_limits.size(), 23u * per_100) << km;
  }
}

TEST(RouteGenerator, AnyLengthAndSeedCompilesWithoutError) {
  SeededRandom pick(99);
  for (int i = 0; i < 40; ++i) {
    int32_t length = i < 20 ? pick.between(0, 20000) : pick.between(0, 1000000);
    auto seed = static_cast<uint32_t>(pick.next());
    Compiled out = compile(generate_route(length, seed));
    EXPECT_EQ(out.run.error_code, 0) << length << " m, seed " << seed;
  }
}

struct RouteCase {
  int32_t length;
  int stations, signboards, mountains, signals, slowdowns, boards;
};

class GeneratedRouteCompiles : public ::testing::TestWithParam<RouteCase> {};

TEST_P(GeneratedRouteCompiles, WithoutErrorAndWithTheIntendedCounts) {
  const RouteCase& r = GetParam();
  for (uint32_t seed : {1u, 2u}) {
    Compiled out = compile(generate_route(r.length, seed));
    const CompilerState& s = out.state;
    EXPECT_EQ(out.run.error_code, 0) << r.length << " seed " << seed;
    EXPECT_TRUE(out.errors.empty()) << r.length << " seed " << seed;
    EXPECT_EQ(count_stations(s.stations), r.stations) << r.length;
    EXPECT_EQ(count_kind(s.cells, kSignboard), r.signboards) << r.length;
    EXPECT_EQ(s.mountain_count, r.mountains) << r.length;
    EXPECT_EQ(count_kind(s.cells, kSignal), r.signals) << r.length;
    EXPECT_EQ(count_kind(s.cells, kSlowdownStart), r.slowdowns) << r.length;
    EXPECT_EQ(count_kind(s.cells, kSpeedBoard), r.boards) << r.length;
    expect_room_for_walk(s.cells);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, GeneratedRouteCompiles,
                         ::testing::Values(RouteCase{0, 1, 0, 0, 0, 0, 0},
                                           RouteCase{1000, 1, 10, 5, 0, 0, 0},
                                           RouteCase{10000, 9, 69, 50, 4, 1, 1},
                                           RouteCase{12345, 10, 68, 61, 5, 1, 1},
                                           RouteCase{100000, 36, 42, 80, 39, 5, 10},
                                           RouteCase{1000000, 36, 42, 80, 390, 50, 100}),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                           return std::to_string(info.param.length) + "m";
                         });

}  // namespace
}  // namespace sc
