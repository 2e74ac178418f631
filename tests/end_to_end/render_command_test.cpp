#include "tools/commands/render_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

#include "model/binary_files.h"
#include "model/cell_geometry.h"
#include "support/build_paths.h"
#include "support/route_generator.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "tools/drawing/route_drawing.h"

#ifdef SC_HAVE_CAIRO
#include <cairo.h>
#endif

namespace sc {
namespace {

constexpr int32_t kLongRoute = 1000000;

void place(TrackCell& c, uint8_t kind, int16_t value) {
  c.kind = kind;
  c.value_a = value;
}

// A 1,000 km route built straight into the model: winding plan, rolling
// gradients, changing line speed, a signal every 1.5 km, a slowdown every
// 50 km and a station every 13 km.
CompilerState long_route() {
  CompilerState s;
  s.cell_upper = (kLongRoute + kRouteMargin) / kCellLength;
  s.plan_upper = kLongRoute + kRouteMargin;
  s.cells.resize(static_cast<size_t>(s.cell_upper) + 1);
  for (int32_t k = 0; k <= s.cell_upper - 3; ++k) {
    TrackCell& c = s.cells[k];
    c.gradient_code = static_cast<uint8_t>(100 + std::lround(12 * std::sin(k / 40.0)));
    c.line_speed = static_cast<uint8_t>((70 + 10 * ((k / 400) % 6)) / 5);
    c.adhesion_code = 100;
  }
  for (int32_t p = 1500; p < kLongRoute; p += 1500) {
    TrackCell& c = s.cells[p / kCellLength + 1];
    place(c, kSignal, 30);
    c.value_b = 40;
    c.value_d = 3;
  }
  for (int32_t p = 20000; p < kLongRoute; p += 50000) {
    place(s.cells[p / kCellLength + 1], kSlowdownStart, 30);
    place(s.cells[p / kCellLength + 21], kSlowdownEnd, 30);
    place(s.cells[p / kCellLength - 30], kSpeedPoint, 180);
  }
  int n = kFirstStationRecord;
  for (int32_t p = 500; p < kLongRoute && n < 77; p += 13000, ++n) {
    StationRecord& r = s.stations[n];
    r.kind = 12;
    r.position = p;
    r.zone_start = p - 300;
    r.zone_end = p + 300;
    r.name = "STAZIONE " + std::to_string(n);
    place(s.cells[r.zone_end / kCellLength - 1], kStationMark, static_cast<int16_t>(n));
  }
  s.stations[kTrainRecord].zone_end = kLongRoute;
  s.stations[kRouteRecord].name = "LUNGA - LINEA";
  s.stations[kScenarioRecord].name = "1000";

  // Every 4,000 m, 600 m bent one way or the other, then straight on.
  s.plan.start(s.plan_upper);
  s.plan.set_start_point(0, 0, 0);
  s.plan.set_start_point(1, 0, 1);
  for (int32_t block = 0; block * 4000 <= s.plan_upper - 2; ++block) {
    int32_t first = std::max(block * 4000, 2);
    int32_t bend_end = std::min(block * 4000 + 599, s.plan_upper - 2);
    int32_t last = std::min(block * 4000 + 3999, s.plan_upper - 2);
    s.plan.extend(first, bend_end, block % 3 == 0 ? 0.001 : -0.0009, true);
    if (bend_end < last) s.plan.extend(bend_end + 1, last, 0.0, false);
  }
  return s;
}

uint32_t be32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return v;
}

struct PixelCounts {
  int marked = 0;        // anything but the white background
  int track_blue = 0;    // the plan's stroke, in the plan panel
  int lower_marked = 0;  // the profiles, in the lower part
};

PixelCounts count_pixels(const std::filesystem::path& png) {
  PixelCounts counts;
#ifdef SC_HAVE_CAIRO
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  const unsigned char* data = cairo_image_surface_get_data(image);
  int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; data && y < cairo_image_surface_get_height(image); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < cairo_image_surface_get_width(image); ++x) {
      uint32_t p = row[x] & 0xFFFFFF;
      int r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (p == 0xFFFFFF) continue;
      ++counts.marked;
      // The plan panel, left of the legend.
      if (y < 560 && x < 1360 && b > 150 && r < 80 && g < 120) ++counts.track_blue;
      if (y > 600) ++counts.lower_marked;
    }
  }
  cairo_surface_destroy(image);
#else
  ADD_FAILURE() << "built without cairo: " << png;
#endif
  return counts;
}

// A PNG of the fixed size whose plan and profiles are drawn, and an SVG of
// the same size that is well-formed XML with a good deal drawn in it.
void expect_pictures(const std::filesystem::path& png, const std::filesystem::path& svg) {
  std::string bytes = read_file(png);
  ASSERT_GE(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(be32(bytes, 16), static_cast<uint32_t>(kPictureWidth));
  EXPECT_EQ(be32(bytes, 20), static_cast<uint32_t>(kPictureHeight));
  PixelCounts counts = count_pixels(png);
  EXPECT_GT(counts.marked, kPictureWidth * kPictureHeight / 20);
  EXPECT_GT(counts.track_blue, 200);
  EXPECT_GT(counts.lower_marked, 20000);

  ProgramRun lint = run_program({"--noout", svg.string()}, svg.parent_path(), "/usr/bin/xmllint");
  EXPECT_EQ(lint.status, 0) << lint.err;
  std::string text = read_file(svg);
  std::smatch root;
  ASSERT_TRUE(std::regex_search(text, root, std::regex("<svg[^>]*>")));
  EXPECT_TRUE(std::regex_search(root.str(), std::regex("width=\"1600(px)?\""))) << root.str();
  EXPECT_TRUE(std::regex_search(root.str(), std::regex("height=\"1000(px)?\""))) << root.str();
  size_t paths = 0;
  for (size_t at = text.find("<path"); at != std::string::npos; at = text.find("<path", at + 1)) {
    ++paths;
  }
  EXPECT_GT(paths, 50u);
}

int render(const std::vector<std::filesystem::path>& files, const std::filesystem::path& out,
           std::string* err_text = nullptr) {
  std::ostringstream err;
  int status = render_files({files, out, {}}, err);
  if (err_text) *err_text = err.str();
  EXPECT_TRUE(status != 0 || err.str().empty()) << err.str();
  return status;
}

TEST(RenderCommand, ThousandKilometreRouteAsPngAndSvg) {
  TempDir dir;
  {
    CompilerState s = long_route();
    write_cell_file(s.cells, dir.path() / "LUNGA_1000.dat");
    write_station_file(s.stations, dir.path() / "LUNGA_1000.sim");
    write_plan_file(s.plan, dir.path() / "LUNGA_linea.dat");
  }
  std::vector<std::filesystem::path> files = {
      dir.path() / "LUNGA_1000.dat", dir.path() / "LUNGA_1000.sim", dir.path() / "LUNGA_linea.dat"};
  ASSERT_EQ(render(files, dir.path() / "route.png"), 0);
  ASSERT_EQ(render(files, dir.path() / "route.svg"), 0);
  expect_pictures(dir.path() / "route.png", dir.path() / "route.svg");
  // Every metre of the plan must not become a point of the SVG.
  EXPECT_LT(read_file(dir.path() / "route.svg").size(), 3'000'000u);
}

TEST(RenderCommand, GeneratedThousandKilometreRouteAsPngAndSvg) {
  TempDir dir;
  GeneratedRoute route = generate_route(kLongRoute, 1);
  dir.write("LUNGA_linea.txt", route.line);
  dir.write("LUNGA_1-.txt", route.train);
  ProgramRun compile = run_program({"compile", "LUNGA_linea.txt", "LUNGA_1-.txt"}, dir.path());
  ASSERT_EQ(compile.status, 0) << compile.err;
  for (const char* out : {"route.png", "route.svg"}) {
    ProgramRun run = run_program(
        {"render", "LUNGA_1.dat", "LUNGA_1.sim", "LUNGA_linea.dat", "--out", out}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
  }
  expect_pictures(dir.path() / "route.png", dir.path() / "route.svg");
}

TEST(RenderCommand, BuiltInRouteAsPngAndSvg) {
  TempDir dir;
  std::filesystem::copy_file(sc::program_path(), dir.path() / "scenario-compiler");
  ASSERT_EQ(run_program({}, dir.path(), dir.path() / "scenario-compiler").status, 0);
  const std::string stem = "BRENTAVO RUDUZO - SELMO";
  for (const char* out : {"route.png", "route.svg"}) {
    ProgramRun run = run_program(
        {"render", stem + "_40517.dat", stem + "_linea.dat", stem + "_40517.sim", "--out", out},
        dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
  }
  expect_pictures(dir.path() / "route.png", dir.path() / "route.svg");
}

// Names that tell nothing and any order: each file is known by its bytes.
TEST(RenderCommand, KnowsEachFileByItsNameOrItsLayoutInAnyOrder) {
  TempDir dir;
  std::filesystem::copy_file(sc::program_path(), dir.path() / "scenario-compiler");
  ASSERT_EQ(run_program({}, dir.path(), dir.path() / "scenario-compiler").status, 0);
  const std::string stem = "BRENTAVO RUDUZO - SELMO";
  std::filesystem::copy_file(dir.path() / (stem + "_40517.dat"), dir.path() / "one");
  std::filesystem::copy_file(dir.path() / (stem + "_40517.sim"), dir.path() / "two");
  std::filesystem::copy_file(dir.path() / (stem + "_linea.dat"), dir.path() / "three");
  ProgramRun named = run_program(
      {"render", stem + "_40517.dat", stem + "_40517.sim", stem + "_linea.dat", "--out", "a.svg"},
      dir.path());
  ASSERT_EQ(named.status, 0) << named.err;
  ProgramRun unnamed = run_program({"render", "three", "two", "one", "--out", "b.svg"}, dir.path());
  ASSERT_EQ(unnamed.status, 0) << unnamed.err;
  EXPECT_EQ(dir.read("b.svg"), dir.read("a.svg"));
}

TEST(RenderCommand, WithoutStationOrPlanFileStillDrawsTheProfiles) {
  TempDir dir;
  CompilerState s = long_route();
  s.cells.resize(2141);
  write_cell_file(s.cells, dir.path() / "R_1.dat");
  ASSERT_EQ(render({dir.path() / "R_1.dat"}, dir.path() / "cells.png"), 0);
  PixelCounts counts = count_pixels(dir.path() / "cells.png");
  EXPECT_EQ(counts.track_blue, 0);
  EXPECT_GT(counts.lower_marked, 20000);
}

TEST(RenderCommand, RefusesWhatItCannotDraw) {
  TempDir dir;
  CompilerState s = long_route();
  s.cells.resize(200);
  write_cell_file(s.cells, dir.path() / "R_1.dat");
  write_station_file(s.stations, dir.path() / "R_1.sim");
  dir.write("R_linea.dat", std::string("\x09\x00", 2));
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  dir.write("notes.txt", "not a compiled file");
  const std::string e = "scenario-compiler render: error: ";
  const Case cases[] = {
      {{"R_1.dat", "--out", "x.jpg"},
       2,
       e + "the output's name must end in .png, .svg or .html: \"x.jpg\"\n"},
      {{"R_1.dat", "R_1.sim", "R_1.sim", "--out", "x.png"},
       2,
       e + "two station files given: \"R_1.sim\" and \"R_1.sim\"\n"},
      {{"R_1.dat", "R_1.dat", "--out", "x.svg"},
       2,
       e + "two cell files given: \"R_1.dat\" and \"R_1.dat\"\n"},
      {{"R_1.sim", "--out", "x.png"},
       2,
       e + "no cell file given (ROUTE_CODE.dat): it is the one file render needs\n"},
      {{"absent.dat", "--out", "x.png"},
       1,
       e + "cannot read \"absent.dat\": No such file or directory\n"},
      {{"R_1.dat", "notes.txt", "--out", "x.png"},
       1,
       e + "cannot tell what \"notes.txt\" is: its name ends in none of .dat, .sim and "
           "_linea.dat, and its bytes fit no cell, station or plan file\n"},
      {{"R_1.dat", "R_linea.dat", "--out", "x.svg"},
       1,
       e + "\"R_linea.dat\" is not a plan file: the element at byte 0 has the tag 9, not 0, 2 "
           "or 5\n"},
      {{"R_1.dat", "--out", "no/such/dir/x.png"}, 1, ""},
      {{"--out", "x.png"}, 2, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"render"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ProgramRun run = run_program(args, dir.path());
    EXPECT_EQ(run.status, c.status) << c.args[0] << " " << run.err;
    if (c.err.empty()) {
      EXPECT_NE(run.err, "") << c.args[0];
    } else {
      EXPECT_EQ(run.err, c.err);
    }
    EXPECT_FALSE(dir.exists("x.png") || dir.exists("x.svg") || dir.exists("x.jpg"));
  }
}

}  // namespace
}  // namespace sc
